#include "engine/prefs/encrypted_store.h"

#include <sodium.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <filesystem>
#include <cstring>
#include <optional>

#include "engine/prefs/save_files.h"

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

// The save's own record beside its rows: a random id made with the file and a
// generation counted up by every commit, in the same transaction as the rows. A
// write-ahead log that would turn the id into another one, or the generation back,
// does not belong to this file and is refused.
constexpr const char* kMetaTable =
    "CREATE TABLE IF NOT EXISTS save_meta ("
    " id INTEGER PRIMARY KEY CHECK (id = 1), store_id BLOB NOT NULL, generation INTEGER NOT NULL);";

struct MetaRecord {
    bool present = false;
    std::vector<unsigned char> store_id;
    int64_t generation = 0;
};

bool same_record_file(const MetaRecord& a, const MetaRecord& b) { return a.store_id == b.store_id; }

MetaRecord read_meta(sqlite3* db) {
    MetaRecord m;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT store_id, generation FROM save_meta WHERE id = 1", -1, &st, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        m.present = true;
        auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, 0));
        int n = sqlite3_column_bytes(st, 0);
        if (p && n > 0) m.store_id.assign(p, p + n);
        m.generation = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    return m;
}

// The record as the main file alone holds it, without its write-ahead log: the file
// is read into memory and opened there (marked as a rollback-journal file, since a
// memory database has no log).
MetaRecord read_main_file_meta(const std::string& path) {
    MetaRecord m;
    std::string why;
    int fd = open_private_file(path, O_RDONLY, why);
    if (fd < 0) return m;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 512 || st.st_size > (int64_t(64) << 20)) {
        ::close(fd);
        return m;
    }
    const size_t size = size_t(st.st_size);
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(size));
    size_t got = 0;
    while (image && got < size) {
        ssize_t r = ::pread(fd, image + got, size - got, off_t(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    ::close(fd);
    if (!image || got != size) {
        sqlite3_free(image);
        return m;
    }
    image[18] = image[19] = 1;
    sqlite3* mem = nullptr;
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_deserialize(mem, "main", image, sqlite3_int64(size), sqlite3_int64(size),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
        m = read_meta(mem);
    } else {
        sqlite3_free(image);  // not taken by deserialize
    }
    sqlite3_close(mem);
    return m;
}

std::string hex_id(const std::vector<unsigned char>& id) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : id) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// SQLite reads a file whose first page is all zeros (what a crash of the file system
// can leave of a save) as an empty database and would start a new game in it: a
// file with any bytes must begin as a database does.
bool empty_or_database(const std::string& path) {
    std::string why;
    int fd = open_private_file(path, O_RDONLY, why);
    if (fd < 0) return true;  // missing, or refused with its own message when opened
    static const char kMagic[16] = "SQLite format 3";
    char head[16] = {};
    ssize_t got = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    return got == 0 || (got == ssize_t(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0);
}

int64_t table_count(SqliteDb& db) {
    std::string error;
    SqliteStatement q = db.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table'", error);
    return q && q.step() == SQLITE_ROW ? q.column_int64(0) : 0;
}

bool has_table(SqliteDb& db, const char* name) {
    std::string error;
    SqliteStatement q = db.prepare("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1", error);
    if (!q) return false;
    q.bind_text(1, name);
    return q.step() == SQLITE_ROW && q.column_int64(0) > 0;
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
        // Whatever log the file has stays beside it, never copied into it.
        store->db_.keep_log_on_close();
        SaveTrouble t = store->open_trouble_;
        if (t == SaveTrouble::None) t = trouble_from_sqlite(store->db_.last_code(), store->db_.last_errno());
        if (t == SaveTrouble::None) t = SaveTrouble::Other;
        if (opt.trouble) *opt.trouble = t;
        error = "cannot open the save " + path + ": " + trouble_text(t) + " (" + why + ")";
        return nullptr;
    }
    return store;
}

EncryptedStore::~EncryptedStore() { stop_background_writer(); }

bool EncryptedStore::prepare(const std::string& path, const EncryptedStoreOptions& opt, std::string& error) {
    path_ = path;
    if (!regular_or_absent(path, error) || !regular_or_absent(path + "-wal", error) ||
        !regular_or_absent(path + "-shm", error)) {
        open_trouble_ = SaveTrouble::Other;
        return false;
    }
    struct stat wal {};
    const bool had_log = ::lstat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
    // What the main file says about itself before its log is applied.
    const MetaRecord main_meta = had_log ? read_main_file_meta(path) : MetaRecord{};
    if (!had_log && !empty_or_database(path)) {
        open_trouble_ = SaveTrouble::Damaged;
        error = "the file is not a database (it does not begin as one)";
        return false;
    }
    if (opt.read_only) return prepare_read_only(path, had_log, error);

    {
        // Made here, owner-only, before SQLite sees it: its log files take its mode.
        std::string why;
        int err = 0;
        int fd = open_private_file(path, O_RDONLY | O_CREAT, why, &err);
        if (fd < 0) {
            open_trouble_ = trouble_from_open(err);
            error = why;
            return false;
        }
        ::close(fd);
    }
    if (!db_.open(path, true, opt.busy_timeout_ms, error)) return false;
    if (!exec_retrying("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", opt, error)) return false;
    if (had_log) {
        // The log was applied: it must belong to this file and not be older than it,
        // and the whole database must pass SQLite's own check.
        MetaRecord now = read_meta(db_.handle());
        std::string refused;
        if (main_meta.present && (!now.present || !same_record_file(main_meta, now)))
            refused = "its write-ahead log belongs to another database";
        else if (main_meta.present && now.generation < main_meta.generation)
            refused = "its write-ahead log is older than the save (generation " + std::to_string(now.generation) +
                      " < " + std::to_string(main_meta.generation) + ")";
        else {
            std::string check_error;
            SqliteStatement check = db_.prepare("PRAGMA quick_check", check_error);
            if (!check || check.step() != SQLITE_ROW || check.column_text(0) != "ok")
                refused = "the save with its write-ahead log fails the database check";
        }
        if (!refused.empty()) {
            db_.keep_log_on_close();
            db_.close();
            std::string aside_error;
            std::string aside = set_file_aside(path + "-wal", aside_error);
            ::unlink((path + "-shm").c_str());
            if (aside.empty()) {
                open_trouble_ = SaveTrouble::Damaged;
                error = refused + "; " + aside_error;
                return false;
            }
            notice_ = "the save " + path + " was kept as last written: " + refused + ", so it was set aside as " +
                      aside;
            log_warning(notice_);
            if (!db_.open(path, true, opt.busy_timeout_ms, error)) return false;
            if (!exec_retrying("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", opt, error)) return false;
        }
    }
    // The schema is checked and made under the write lock, so a start racing this
    // one sees either no tables (a file just made) or all of them.
    if (!exec_retrying("BEGIN IMMEDIATE", opt, error)) return false;
    if (!has_table(db_, "prefs") && table_count(db_) > 0) {
        // A database with tables but without the save's is not a save (or has lost
        // it): never turn it into a fresh one.
        db_.rollback();
        open_trouble_ = SaveTrouble::Damaged;
        error = "the file holds no saved progress";
        return false;
    }
    if (!db_.exec("CREATE TABLE IF NOT EXISTS prefs ("
                  " key_hash BLOB PRIMARY KEY NOT NULL, nonce BLOB NOT NULL, box BLOB NOT NULL"
                  ") WITHOUT ROWID;",
                  error) ||
        !db_.exec(kMetaTable, error)) {
        db_.rollback();
        return false;
    }
    {
        // A new file, or one made before the record existed, gets its id now.
        unsigned char id[16];
        randombytes_buf(id, sizeof id);
        SqliteStatement ins =
            db_.prepare("INSERT OR IGNORE INTO save_meta (id, store_id, generation) VALUES (1, ?1, 0)", error);
        bool ok = bool(ins);
        if (ok) {
            ins.bind_blob(1, {id, sizeof id});
            ok = ins.run();
            if (!ok) {
                db_.note_code(ins.last_code());
                error = db_.last_error();
            }
        }
        if (!ok || !db_.exec("COMMIT", error)) {
            db_.rollback();
            return false;
        }
    }
    MetaRecord meta = read_meta(db_.handle());
    generation_ = meta.generation;
    store_id_ = hex_id(meta.store_id);
    upsert_ = db_.prepare("INSERT INTO prefs (key_hash, nonce, box) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key_hash) DO UPDATE SET nonce = excluded.nonce, box = excluded.box",
                          error);
    if (!upsert_) return false;
    erase_ = db_.prepare("DELETE FROM prefs WHERE key_hash = ?1", error);
    if (!erase_) return false;
    bump_ = db_.prepare("UPDATE save_meta SET generation = generation + 1 WHERE id = 1", error);
    return bool(bump_);
}

bool EncryptedStore::prepare_read_only(const std::string& path, bool had_log, std::string& error) {
    std::string why;
    int err = 0;
    int fd = open_private_file(path, O_RDONLY, why, &err);
    if (fd < 0) {
        open_trouble_ = trouble_from_open(err);
        error = why;
        return false;
    }
    ::close(fd);
    // SQLite opens lazily: the first read tells whether the file can be read this way.
    auto readable = [&] {
        std::string ignored;
        return db_.exec("SELECT count(*) FROM sqlite_schema", ignored);
    };
    if (!db_.open_read_only(path, false, error) || !readable()) {
        // A log needs its shared index, which a disk that cannot be written may not
        // give; without a log the main file alone is the whole save.
        if (had_log) {
            error = db_.is_open() ? db_.last_error() : error;
            return false;
        }
        if (!db_.open_read_only(path, true, error) || !readable()) {
            if (db_.is_open()) error = db_.last_error();
            return false;
        }
    }
    if (!has_table(db_, "prefs")) {
        open_trouble_ = table_count(db_) > 0 ? SaveTrouble::Damaged : SaveTrouble::None;
        if (open_trouble_ == SaveTrouble::None) {
            // An empty file: nothing was ever saved in it.
            read_only_ = true;
            return true;
        }
        error = "the file holds no saved progress";
        return false;
    }
    MetaRecord meta = read_meta(db_.handle());
    generation_ = meta.generation;
    store_id_ = hex_id(meta.store_id);
    read_only_ = true;
    return true;
}

// Two starts making the same new file can meet where SQLite answers "locked" at
// once instead of waiting (the switch to the write-ahead log): wait and try again
// for as long as a write would wait.
bool EncryptedStore::exec_retrying(const char* sql, const EncryptedStoreOptions& opt, std::string& error) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(opt.busy_timeout_ms);
    for (;;) {
        if (db_.exec(sql, error)) return true;
        const int code = db_.last_code() & 0xff;
        if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= until) return false;
        ::usleep(5000);
    }
}

bool EncryptedStore::load(std::string& error) {
    if (read_only_ && !has_table(db_, "prefs")) return true;
    SqliteStatement rows = db_.prepare("SELECT key_hash, nonce, box FROM prefs", error);
    if (!rows) return false;
    std::vector<unsigned char> plain;
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        ++rows_;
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
            if (!hash.empty()) std::memcpy(h.data(), hash.data(), std::min(hash.size(), kHashBytes));
            unreadable_.insert(h);
            std::string id = hash.empty() ? std::string("with an empty key") : hex_prefix(hash);
            Log::once(LogLevel::Warning, "prefs.unreadable." + path_ + "." + id,
                      "a saved value in " + path_ + " (row " + id +
                          ") failed its integrity check and is read as absent");
            continue;
        }
        load_value(std::move(name), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        db_.note_code(rc);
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
        commit_code_ = db_.last_code();
        commit_errno_ = db_.last_errno();
        commit_error_ = error;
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
            if (!ok) db_.note_code(erase_.last_code());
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
            if (!ok) db_.note_code(upsert_.last_code());
        }
        if (!ok) break;
    }
    if (ok) {
        ok = bump_.run();
        if (!ok) db_.note_code(bump_.last_code());
    }
    if (ok) ok = db_.exec("COMMIT", error);
    else error = db_.last_error();
    if (!ok) {
        db_.rollback();
        commit_code_ = db_.last_code();
        commit_errno_ = db_.last_errno();
        commit_error_ = error;
        return false;
    }
    generation_.fetch_add(1);
    // A spare copy now and then; the commit itself is done whatever happens to it.
    spare_error_.clear();
    if (spare_every_.count() > 0) {
        const auto now = std::chrono::steady_clock::now();
        if (!spare_made_ || now - last_spare_ >= spare_every_) {
            spare_made_ = true;
            last_spare_ = now;
            keep_good_generation(spare_error_);
        }
    }
    return true;
}

// On the main thread: what the player and the log hear about a commit. A failure is
// logged when it starts and when its cause changes, not at every retry.
void EncryptedStore::committed(const std::vector<Change>& changes, bool ok) {
    if (!ok) {
        SaveTrouble t = trouble_from_sqlite(commit_code_, commit_errno_);
        if (t == SaveTrouble::None) t = SaveTrouble::Other;
        if (t != trouble_)
            log_error("saving progress to " + path_ + " failed: " + trouble_text(t) + " (" + commit_error_ +
                      "); the game keeps trying");
        trouble_ = t;
        return;
    }
    if (trouble_ != SaveTrouble::None) log_info("saving progress to " + path_ + " works again");
    trouble_ = SaveTrouble::None;
    if (!spare_error_.empty())
        Log::once(LogLevel::Warning, "prefs.generation." + path_,
                  "a spare copy of the save could not be made: " + spare_error_ + " (the save itself is fine)");
    if (!unreadable_.empty())
        for (const Change& c : changes) unreadable_.erase(hash_key(*c.key));
}

void EncryptedStore::keep_spare_copies(std::chrono::seconds every) { spare_every_ = every; }

void EncryptedStore::close_untouched() {
    stop_background_writer();
    db_.keep_log_on_close();
    db_.close();
}

// The copy must pass SQLite's check and hold exactly the rows of the save, byte for
// byte (so every box that opens in the save opens in the copy). Reads the disk, never
// the values in memory, so the background writer can run it.
bool EncryptedStore::verify_copy(const std::string& copy, std::string& error) {
    SqliteDb check;
    if (!check.open(copy, false, 0, error)) return false;
    SqliteStatement q = check.prepare("PRAGMA quick_check", error);
    if (!q || q.step() != SQLITE_ROW || q.column_text(0) != "ok") {
        error = "the copy fails the database check";
        return false;
    }
    const char* sql = "SELECT key_hash, nonce, box FROM prefs ORDER BY key_hash";
    SqliteStatement theirs = check.prepare(sql, error);
    SqliteStatement ours = db_.prepare(sql, error);
    if (!theirs || !ours) return false;
    for (;;) {
        int a = ours.step(), b = theirs.step();
        if (a == SQLITE_DONE && b == SQLITE_DONE) return true;
        if (a != SQLITE_ROW || b != SQLITE_ROW) {
            error = a == SQLITE_ROW || b == SQLITE_ROW ? "the copy holds another number of rows than the save"
                                                       : check.last_error();
            return false;
        }
        for (int col = 0; col < 3; ++col) {
            auto x = ours.column_blob(col), y = theirs.column_blob(col);
            if (x.size() != y.size() || (!x.empty() && std::memcmp(x.data(), y.data(), x.size()) != 0)) {
                error = "the copy holds another row than the save";
                return false;
            }
        }
    }
}

std::string EncryptedStore::file_id(const std::string& path) { return hex_id(read_main_file_meta(path).store_id); }

// "<save>.good-<32 hex digits>-<generation>", or "<save>.good-<generation>" as older
// versions named them (their file id is then read from the copy itself).
std::vector<EncryptedStore::Spare> EncryptedStore::spares(const std::string& path) {
    std::vector<Spare> found;
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".good-";
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(p.parent_path(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view rest = std::string_view(name).substr(prefix.size());
        Spare sp;
        const size_t dash = rest.find('-');
        if (dash == 32 && std::all_of(rest.begin(), rest.begin() + 32, [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            })) {
            sp.store_id = std::string(rest.substr(0, 32));
            rest.remove_prefix(33);
        } else if (dash != std::string_view::npos) {
            continue;
        }
        auto [ptr, err] = std::from_chars(rest.data(), rest.data() + rest.size(), sp.generation);
        if (err != std::errc() || ptr != rest.data() + rest.size() || rest.empty()) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        sp.path = it->path().string();
        sp.modified = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        if (sp.store_id.empty()) sp.store_id = file_id(sp.path);
        found.push_back(std::move(sp));
    }
    return found;
}

std::vector<std::string> EncryptedStore::good_generations(const std::string& path, const std::string& store_id) {
    std::vector<Spare> found = spares(path);
    std::sort(found.begin(), found.end(), [&](const Spare& a, const Spare& b) {
        const bool a_ours = !store_id.empty() && a.store_id == store_id;
        const bool b_ours = !store_id.empty() && b.store_id == store_id;
        if (a_ours != b_ours) return a_ours;
        if (a_ours) return a.generation > b.generation;
        if (a.modified != b.modified) return a.modified > b.modified;
        return a.generation > b.generation;
    });
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(f.path);
    return out;
}

bool EncryptedStore::keep_good_generation(std::string& error) {
    const std::string dest =
        path_ + ".good-" + (store_id_.empty() ? "" : store_id_ + "-") + std::to_string(generation_.load());
    const std::string tmp = dest + ".tmp";
    // Left by a copy that was killed; ours alone while the game holds the folder.
    ::unlink(tmp.c_str());
    ::unlink((tmp + "-journal").c_str());
    bool ok = false;
    {
        std::string why;
        int fd = open_private_file(tmp, O_WRONLY | O_CREAT | O_EXCL, why);  // made 0600, never through a link
        if (fd < 0) {
            error = why;
            return false;
        }
        ::close(fd);
        sqlite3* out = nullptr;
        if (sqlite3_open_v2(tmp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
            sqlite3_backup* b = sqlite3_backup_init(out, "main", db_.handle(), "main");
            if (b) {
                int rc = sqlite3_backup_step(b, -1);
                sqlite3_backup_finish(b);
                ok = rc == SQLITE_DONE;
            }
            // The copy is a plain one-file database: no log to carry along.
            ok = ok && sqlite3_exec(out, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!ok) error = sqlite3_errmsg(out);
        } else {
            error = out ? sqlite3_errmsg(out) : "cannot open the copy";
        }
        sqlite3_close_v2(out);
    }
    if (ok) {
        int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) error = "cannot sync the copy";
    }
    ok = ok && verify_copy(tmp, error);
    if (ok && ::rename(tmp.c_str(), dest.c_str()) != 0) {
        error = std::string("cannot name the copy: ") + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    sync_parent_dir(dest);
    // Only this save's own copies are counted: another game's never push them out.
    std::vector<Spare> kept;
    for (Spare& sp : spares(path_))
        if (sp.store_id == store_id_) kept.push_back(std::move(sp));
    std::sort(kept.begin(), kept.end(), [](const Spare& a, const Spare& b) { return a.generation > b.generation; });
    for (size_t n = kKeptGenerations; n < kept.size(); ++n) ::unlink(kept[n].path.c_str());
    return true;
}

}  // namespace tr
