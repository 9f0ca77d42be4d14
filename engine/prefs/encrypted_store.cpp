#include "engine/prefs/encrypted_store.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cstring>
#include <optional>

#include "engine/util/log.h"

namespace tr {
namespace {

// Subkeys of the master key, one per use, so the row keys reveal nothing about the
// sealing key. The context and ids are part of the file format: never change them.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "TRsave01";
constexpr uint64_t kHashSubkeyId = 1;
constexpr uint64_t kBoxSubkeyId = 2;
constexpr unsigned char kBoxFormat = 1;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;

static_assert(crypto_kdf_KEYBYTES == StoreKey::kBytes);
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == StoreKey::kBytes);

void put_u32(std::string& out, uint32_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(char((v >> (8 * b)) & 0xff));
}

void put_u64(std::string& out, uint64_t v) {
    for (int b = 0; b < 8; ++b) out.push_back(char((v >> (8 * b)) & 0xff));
}

uint64_t get_le(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int b = bytes - 1; b >= 0; --b) v = (v << 8) | p[b];
    return v;
}

// Plain text of a box: format, kind, name length (u32), name, then the value:
// 8 bytes for int and long, the 4 bytes of the float, or the string's bytes.
std::string encode_box(std::string_view name, const PrefValue& v) {
    std::string out;
    out.reserve(6 + name.size() + 8 + v.s.size());
    out.push_back(char(kBoxFormat));
    out.push_back(char(v.kind));
    put_u32(out, uint32_t(name.size()));
    out.append(name);
    switch (v.kind) {
        case PrefKind::Int:
        case PrefKind::Long: put_u64(out, uint64_t(v.i)); break;
        case PrefKind::Float: {
            uint32_t bits;
            std::memcpy(&bits, &v.f, sizeof bits);
            put_u32(out, bits);
            break;
        }
        case PrefKind::String: out.append(v.s); break;
    }
    return out;
}

bool decode_box(const std::vector<unsigned char>& in, std::string& name, PrefValue& v) {
    if (in.size() < 6 || in[0] != kBoxFormat || in[1] > uint8_t(PrefKind::String)) return false;
    v = PrefValue{.kind = PrefKind(in[1])};
    uint64_t name_len = get_le(&in[2], 4);
    if (name_len > in.size() - 6) return false;
    name.assign(reinterpret_cast<const char*>(&in[6]), size_t(name_len));
    const unsigned char* rest = in.data() + 6 + name_len;
    size_t rest_len = in.size() - 6 - size_t(name_len);
    switch (v.kind) {
        case PrefKind::Int:
        case PrefKind::Long: {
            if (rest_len != 8) return false;
            v.i = int64_t(get_le(rest, 8));
            if (v.kind == PrefKind::Int && int64_t(int32_t(v.i)) != v.i) return false;
            return true;
        }
        case PrefKind::Float: {
            if (rest_len != 4) return false;
            uint32_t bits = uint32_t(get_le(rest, 4));
            std::memcpy(&v.f, &bits, sizeof bits);
            return true;
        }
        case PrefKind::String: v.s.assign(reinterpret_cast<const char*>(rest), rest_len); return true;
    }
    return false;
}

std::string hex_prefix(std::span<const unsigned char> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

}  // namespace

std::unique_ptr<EncryptedStore> EncryptedStore::open(const std::string& path, const StoreKey& key,
                                                     std::string& error, EncryptedStoreOptions opt) {
    if (!crypto_ready()) {
        error = "the cryptography library could not be initialised";
        return nullptr;
    }
    std::unique_ptr<EncryptedStore> store(new EncryptedStore());
    crypto_kdf_derive_from_key(store->hash_key_.bytes.data(), StoreKey::kBytes, kHashSubkeyId, kKdfContext,
                               key.bytes.data());
    crypto_kdf_derive_from_key(store->box_key_.bytes.data(), StoreKey::kBytes, kBoxSubkeyId, kKdfContext,
                               key.bytes.data());
    std::string why;
    if (!store->prepare(path, opt, why) || !store->load(why)) {
        error = "cannot open the save " + path + " (" + why + "); it may be damaged";
        return nullptr;
    }
    return store;
}

EncryptedStore::~EncryptedStore() = default;

bool EncryptedStore::prepare(const std::string& path, const EncryptedStoreOptions& opt, std::string& error) {
    path_ = path;
    if (!db_.open(path, true, opt.busy_timeout_ms, error)) return false;
    if (!db_.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                  "CREATE TABLE IF NOT EXISTS prefs ("
                  " key_hash BLOB PRIMARY KEY NOT NULL, nonce BLOB NOT NULL, box BLOB NOT NULL"
                  ") WITHOUT ROWID;",
                  error))
        return false;
    upsert_ = db_.prepare("INSERT INTO prefs (key_hash, nonce, box) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key_hash) DO UPDATE SET nonce = excluded.nonce, box = excluded.box",
                          error);
    if (!upsert_) return false;
    erase_ = db_.prepare("DELETE FROM prefs WHERE key_hash = ?1", error);
    return bool(erase_);
}

bool EncryptedStore::load(std::string& error) {
    SqliteStatement rows = db_.prepare("SELECT key_hash, nonce, box FROM prefs", error);
    if (!rows) return false;
    std::vector<unsigned char> plain;
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        auto hash = rows.column_blob(0);
        auto nonce = rows.column_blob(1);
        auto box = rows.column_blob(2);
        bool ok = hash.size() == kHashBytes && nonce.size() == kNonceBytes &&
                  box.size() >= crypto_aead_xchacha20poly1305_ietf_ABYTES;
        std::string name;
        PrefValue value;
        if (ok) {
            plain.resize(box.size() - crypto_aead_xchacha20poly1305_ietf_ABYTES);
            unsigned long long plain_len = 0;
            ok = crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plain_len, nullptr, box.data(),
                                                            box.size(), hash.data(), hash.size(), nonce.data(),
                                                            box_key_.bytes.data()) == 0;
            plain.resize(size_t(plain_len));
            // The seal already binds the box to its row; the name check also catches a
            // box sealed for one name and stored under another's hash by a buggy writer.
            ok = ok && decode_box(plain, name, value);
            ok = ok && std::memcmp(hash_key(name).data(), hash.data(), kHashBytes) == 0;
            sodium_memzero(plain.data(), plain.size());
        }
        if (!ok) {
            KeyHash h{};
            std::memcpy(h.data(), hash.data(), std::min(hash.size(), kHashBytes));
            unreadable_.insert(h);
            std::string id = hex_prefix(hash);
            Log::once(LogLevel::Warning, "prefs.unreadable." + path_ + "." + id,
                      "a saved value in " + path_ + " (row " + id +
                          ") failed its integrity check and is read as absent");
            continue;
        }
        load_value(std::move(name), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        error = db_.last_error();
        return false;
    }
    return true;
}

EncryptedStore::KeyHash EncryptedStore::hash_key(std::string_view name) const {
    KeyHash h;
    crypto_generichash(h.data(), h.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       hash_key_.bytes.data(), hash_key_.bytes.size());
    return h;
}

bool EncryptedStore::has_unreadable_row(std::string_view key) const {
    return !unreadable_.empty() && unreadable_.count(hash_key(key)) != 0;
}

void EncryptedStore::remove(std::string_view key) {
    CachedStore::remove(key);
    // A row whose box failed to open is still on disk under this key's hash.
    if (has_unreadable_row(key)) mark_changed(key);
}

bool EncryptedStore::commit(const std::vector<Change>& changes) {
    std::string error;
    if (!db_.exec("BEGIN IMMEDIATE", error)) {
        log_error("saving progress to " + path_ + " failed: " + error);
        return false;
    }
    // One draw of the system's random source for every nonce of this commit.
    std::vector<unsigned char> nonces(changes.size() * kNonceBytes);
    randombytes_buf(nonces.data(), nonces.size());
    std::vector<unsigned char> sealed;
    bool ok = true;
    for (size_t n = 0; n < changes.size(); ++n) {
        const Change& c = changes[n];
        KeyHash h = hash_key(*c.key);
        if (!c.value) {
            erase_.bind_blob(1, h);
            ok = erase_.run();
        } else {
            std::string plain = encode_box(*c.key, *c.value);
            const unsigned char* nonce = &nonces[n * kNonceBytes];
            sealed.resize(plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
            unsigned long long sealed_len = 0;
            crypto_aead_xchacha20poly1305_ietf_encrypt(
                sealed.data(), &sealed_len, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                h.data(), h.size(), nullptr, nonce, box_key_.bytes.data());
            sodium_memzero(plain.data(), plain.size());
            upsert_.bind_blob(1, h);
            upsert_.bind_blob(2, {nonce, kNonceBytes});
            upsert_.bind_blob(3, {sealed.data(), size_t(sealed_len)});
            ok = upsert_.run();
        }
        if (!ok) break;
    }
    if (ok) ok = db_.exec("COMMIT", error);
    else error = db_.last_error();
    if (!ok) {
        std::string ignored;
        db_.exec("ROLLBACK", ignored);
        log_error("saving progress to " + path_ + " failed: " + error);
        return false;
    }
    if (!unreadable_.empty())
        for (const Change& c : changes) unreadable_.erase(hash_key(*c.key));
    return true;
}

}  // namespace tr
