#pragma once
// The two stores of one data folder, opened the same way by the game and by the
// `prefs` inspector. Files in the data folder:
//   save.key   the encrypting store's 32-byte master key (mode 0600, made at first start)
//   save.db    the encrypting store (SQLite, WAL: save.db-wal and save.db-shm beside it)
//   legacy.db  the plain store of older versions; absent on a fresh install
//   save.lock  the single-game lock (see save_files.h)
//   save.db.good-ID-N      the last verified good copies of the save (ID: the save's own
//                          file id, N: its generation; older versions wrote save.db.good-N)
//   save.db.broken-TIME    a save (or log) that could not be read, kept aside
//   old-game-TIME/         a lost save's copies that none opened, kept with their key
//                          before a new game started with a new key
#include <memory>
#include <string>

#include "engine/prefs/encrypted_store.h"
#include "engine/prefs/plain_store.h"
#include "engine/prefs/save_files.h"

namespace tr {

inline constexpr const char* kSaveDbFile = "save.db";
inline constexpr const char* kSaveKeyFile = "save.key";
inline constexpr const char* kLegacyDbFile = "legacy.db";

struct OpenStoresOptions {
    bool create = true;      // make the folder, key and database when missing
    bool open_plain = true;  // also open the plain store
    // Take the folder's single-game lock first; a folder held by another game is
    // refused (trouble InUse) before any file of the save is opened.
    bool lock = false;
    // A damaged save is set aside as save.db.broken-TIME and the newest good copy
    // put back (else a new game starts); a missing save beside its spare copies is
    // put back the same way; notice tells the player what happened. Off, a damaged
    // save is only reported (the inspector never moves files).
    bool recover = false;
};

struct GameStores {
    DataFolderLock lock;  // held when asked for; first, so it is let go after the stores close
    std::unique_ptr<EncryptedStore> secure;
    std::unique_ptr<PlainStore> plain;  // null when not asked for or on error
    bool key_created = false;           // this open made a new master key (a fresh install)
    bool no_save = false;               // create was off and the folder holds no save yet
    bool wrong_key = false;             // the key file does not open the save
    SaveTrouble trouble = SaveTrouble::None;  // the cause when secure is null
    std::string error;                  // why secure (or plain) is null
    std::string notice;                 // what the open repaired, for the player to read
    bool ok() const { return secure != nullptr; }
};

// Never crashes on damaged files: a failure comes back as ok() == false with a
// message naming the file. A database whose key file is missing is such a failure,
// never a reason to make a new key (that would make the existing save unreadable).
GameStores open_game_stores(const std::string& data_dir, OpenStoresOptions opt = {});

}  // namespace tr
