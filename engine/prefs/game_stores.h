#pragma once
// The two stores of one data folder, opened the same way by the game and by the
// `prefs` inspector. Files in the data folder:
//   save.key   the encrypting store's 32-byte master key (mode 0600, made at first start)
//   save.db    the encrypting store (SQLite, WAL: save.db-wal and save.db-shm beside it)
//   legacy.db  the plain store of older versions; absent on a fresh install
#include <memory>
#include <string>

#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/plain_store.h"

namespace tr {

inline constexpr const char* kSaveDbFile = "save.db";
inline constexpr const char* kSaveKeyFile = "save.key";
inline constexpr const char* kLegacyDbFile = "legacy.db";

struct OpenStoresOptions {
    bool create = true;      // make the folder, key and database when missing
    bool open_plain = true;  // also open the plain store
};

struct GameStores {
    std::unique_ptr<EncryptedStore> secure;
    std::unique_ptr<PlainStore> plain;  // null when not asked for or on error
    bool key_created = false;           // this open made a new master key (a fresh install)
    bool no_save = false;               // create was off and the folder holds no save yet
    std::string error;                  // why secure (or plain) is null
    bool ok() const { return secure != nullptr; }
};

// Never crashes on damaged files: a failure comes back as ok() == false with a
// message naming the file. A database whose key file is missing is such a failure,
// never a reason to make a new key (that would make the existing save unreadable).
GameStores open_game_stores(const std::string& data_dir, OpenStoresOptions opt = {});

}  // namespace tr
