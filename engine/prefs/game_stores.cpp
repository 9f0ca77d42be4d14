#include "engine/prefs/game_stores.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace tr {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

GameStores open_game_stores(const std::string& data_dir, OpenStoresOptions opt) {
    GameStores out;
    if (data_dir.empty()) {
        out.error = "no data folder given";
        return out;
    }
    const std::string db_path = data_dir + "/" + kSaveDbFile;
    const std::string key_path = data_dir + "/" + kSaveKeyFile;

    const bool has_key = exists(key_path);
    if (!has_key && exists(db_path)) {
        out.error = "the save " + db_path + " exists but its key file " + key_path +
                    " is missing; restore the key file, or move the save away to start over";
        return out;
    }
    if (!has_key && !opt.create) {
        out.no_save = true;
        out.error = "no save in " + data_dir;
        return out;
    }
    if (opt.create) {
        std::error_code ec;
        std::filesystem::create_directories(data_dir, ec);
        if (ec) {
            out.error = "cannot create the data folder " + data_dir + ": " + ec.message();
            return out;
        }
    }

    StoreKey key;
    if (opt.create) {
        if (!load_or_create_store_key(key_path, key, out.key_created, out.error)) return out;
    } else if (!crypto_ready()) {
        out.error = "the cryptography library could not be initialised";
        return out;
    } else if (!read_store_key(key_path, key, out.error)) {
        return out;
    }

    out.secure = EncryptedStore::open(db_path, key, out.error);
    if (!out.secure) return out;
    if (opt.open_plain) {
        out.plain = PlainStore::open(data_dir + "/" + kLegacyDbFile, out.error);
        if (!out.plain) out.secure.reset();
    }
    return out;
}

}  // namespace tr
