// libFuzzer target: the save store against any file. The first byte chooses:
//   even: the rest of the input is the whole save.db (beside a valid key file);
//   odd:  the rest is the plain text of one box, sealed under the right key and
//         stored in an otherwise valid save, so the box decoder sees any text.
// Opening never crashes, never hangs and never leaves the store half-open: it either
// fails with a message or gives a store that reads, writes and commits.
#include <sodium.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/game_stores.h"
#include "engine/util/log.h"

namespace {

// The folder of this fuzzing process, made once with a fixed key.
const std::string& folder() {
    static const std::string dir = [] {
        std::string tmpl = std::filesystem::temp_directory_path().string() + "/tr-store-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl.data());
        std::string d = made ? made : "/tmp";
        tr::Log::set_stderr(false);
        auto stores = tr::open_game_stores(d, {.open_plain = false});  // makes the key and an empty save
        return d;
    }();
    return dir;
}

tr::StoreKey master_key() {
    tr::StoreKey k;
    std::string error;
    tr::read_store_key(folder() + "/save.key", k, error);
    return k;
}

void clear_save() {
    for (const char* f : {"/save.db", "/save.db-wal", "/save.db-shm"}) ::unlink((folder() + f).c_str());
}

// One row sealed as the store seals it (the row key is the keyed hash of the name,
// the box the XChaCha20-Poly1305 seal with the row key as associated data).
void write_sealed_row(const uint8_t* plain, size_t size) {
    static const char ctx[crypto_kdf_CONTEXTBYTES + 1] = "TRsave01";
    const tr::StoreKey key = master_key();
    unsigned char hash_key[32], box_key[32], hash[32], nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES] = {};
    crypto_kdf_derive_from_key(hash_key, sizeof hash_key, 1, ctx, key.bytes.data());
    crypto_kdf_derive_from_key(box_key, sizeof box_key, 2, ctx, key.bytes.data());
    const std::string name = "fuzzed";
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(name.data()), name.size(), hash_key,
                       sizeof hash_key);
    std::string sealed(size + crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long sealed_len = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(sealed.data()), &sealed_len, plain,
                                               size, hash, sizeof hash, nullptr, nonce, box_key);
    sqlite3* db = nullptr;
    sqlite3_open((folder() + "/save.db").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key_hash BLOB PRIMARY KEY NOT NULL, nonce BLOB NOT NULL, box BLOB NOT NULL)"
                 " WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, hash, sizeof hash, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 2, nonce, sizeof nonce, SQLITE_TRANSIENT);
    sqlite3_bind_blob(st, 3, sealed.data(), int(sealed_len), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || sodium_init() < 0) return 0;
    clear_save();
    if (data[0] % 2 == 0) {
        std::ofstream(folder() + "/save.db", std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    } else {
        write_sealed_row(data + 1, size - 1);
    }
    auto stores = tr::open_game_stores(folder(), {.open_plain = false});
    if (!stores.ok()) {
        if (stores.error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    tr::EncryptedStore& s = *stores.secure;
    for (auto& [k, v] : s.entries()) (void)s.find(k);
    s.set_int("after", 1);
    if (s.flush() && s.get_int("after") != 1) __builtin_trap();
    return 0;
}
