#include "engine/prefs/game_stores.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/prefs/save_files.h"
#include "engine/util/log.h"

namespace tr {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

int64_t file_size(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? int64_t(st.st_size) : -1;
}

// Sets the save and its log aside; returns the save's new name (empty on failure).
std::string set_save_aside(const std::string& db_path, std::string& error) {
    std::string aside = set_file_aside(db_path, error);
    if (aside.empty()) return aside;
    for (const char* side : {"-wal", "-shm"}) {
        const std::string p = db_path + side;
        if (!exists(p)) continue;
        // A log that cannot follow stays: the next open sees it does not belong to
        // the save put in place and sets it aside itself. The index is only a cache.
        if (::rename(p.c_str(), (aside + side).c_str()) != 0 && std::string_view(side) == "-shm") ::unlink(p.c_str());
    }
    return aside;
}

// Puts the newest copy that still opens in place of a save that was set aside.
bool restore_generation(const std::string& db_path, const StoreKey& key, std::string& restored) {
    for (const std::string& copy : EncryptedStore::good_generations(db_path)) {
        std::string error;
        const std::string tmp = db_path + ".restore";
        ::unlink(tmp.c_str());
        std::error_code ec;
        std::filesystem::copy_file(copy, tmp, ec);
        if (ec) continue;
        ::chmod(tmp.c_str(), 0600);
        auto probe = EncryptedStore::open(tmp, key, error);
        bool ok = probe && probe->unreadable_rows() == 0;
        probe.reset();
        ::unlink((tmp + "-wal").c_str());
        ::unlink((tmp + "-shm").c_str());
        if (ok && ::rename(tmp.c_str(), db_path.c_str()) == 0) {
            sync_parent_dir(db_path);
            restored = copy;
            return true;
        }
        ::unlink(tmp.c_str());
        log_warning("the spare copy " + copy + " of the save does not open either (" + error + ")");
    }
    return false;
}

}  // namespace

GameStores open_game_stores(const std::string& data_dir_in, OpenStoresOptions opt) {
    GameStores out;
    if (data_dir_in.empty()) {
        out.error = "no data folder given";
        return out;
    }
    const std::string data_dir = absolute_path(data_dir_in);
    const std::string db_path = data_dir + "/" + kSaveDbFile;
    const std::string key_path = data_dir + "/" + kSaveKeyFile;

    if (opt.create && !make_private_dir(data_dir, out.error)) return out;
    if (!opt.create && !exists(key_path) && !exists(db_path)) {
        out.no_save = true;
        out.error = "no save in " + data_dir;
        return out;
    }
    if (opt.lock) {
        // Before any file of the save is opened: a second game touches nothing.
        switch (out.lock.acquire(data_dir, out.error)) {
            case DataFolderLock::Result::Held: break;
            case DataFolderLock::Result::Busy: out.trouble = SaveTrouble::InUse; return out;
            case DataFolderLock::Result::Error: out.trouble = out.lock.trouble(); return out;
        }
    }

    // The save is looked for before its key: a first start links the key into place
    // before it makes the save, so a save seen here always has its key by now, even
    // while another first start is under way (the other order could see the key
    // missing and the save just made).
    const bool has_db = exists(db_path);
    const bool has_key = exists(key_path);
    if (!has_key && has_db) {
        out.error = "the save " + db_path + " exists but its key file " + key_path +
                    " is missing; restore the key file, or move the save away to start over";
        return out;
    }
    if (!has_key && !opt.create) {
        out.no_save = true;
        out.error = "no save in " + data_dir;
        return out;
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

    // An empty save beside a key made earlier is what a damaged file looks like, not
    // a first start (that makes the key in this same open). Only the holder of the
    // lock (or a reader, which never makes a save) can tell: elsewhere a start in
    // progress leaves the file empty for a moment.
    const bool empty_save =
        (opt.lock || !opt.create) && !out.key_created && file_size(db_path) == 0 && file_size(db_path + "-wal") <= 0;
    if (empty_save) {
        out.trouble = SaveTrouble::Damaged;
        out.error = "cannot open the save " + db_path + ": the file is empty (it is damaged)";
    } else {
        out.secure = EncryptedStore::open(db_path, key, out.error, {.trouble = &out.trouble});
        if (out.secure) out.notice = out.secure->notice();
    }
    if (out.secure && out.secure->stored_rows() > 0 && out.secure->unreadable_rows() == out.secure->stored_rows()) {
        // Not one box opens: the key is not this save's (or the log is some other
        // database's). Nothing is replaced, and the log is not folded in.
        out.secure->close_untouched();
        out.secure.reset();
        out.trouble = SaveTrouble::Damaged;
        out.wrong_key = true;
        out.error = "the key file " + key_path + " does not open the save " + db_path +
                    " (not one saved value passes its check); put back the key file that belongs to this save";
        return out;
    }
    if (!out.secure && out.trouble == SaveTrouble::Damaged && opt.recover) {
        std::string why;
        std::string aside = set_save_aside(db_path, why);
        if (aside.empty()) {
            out.error += "; " + why;
            return out;
        }
        std::string restored;
        const std::string damaged = out.error;
        if (restore_generation(db_path, key, restored))
            out.notice = "the save could not be read and was set aside as " + aside +
                         "; the last good copy of it (" + restored + ") was put back";
        else
            out.notice = "the save could not be read and was set aside as " + aside +
                         "; no good copy of it was left, so a new game starts";
        log_warning(damaged);
        log_warning(out.notice);
        out.error.clear();
        out.trouble = SaveTrouble::None;
        out.secure = EncryptedStore::open(db_path, key, out.error, {.trouble = &out.trouble});
        if (out.secure && !out.secure->notice().empty()) out.notice += "; " + out.secure->notice();
    }
    if (!out.secure) return out;
    if (opt.open_plain) {
        const std::string legacy = data_dir + "/" + kLegacyDbFile;
        out.plain = PlainStore::open(legacy, out.error);
        if (!out.plain && out.secure->get_int("Security_Data", 0) != 0) {
            // The move finished long ago: a damaged leftover cannot hold anything new.
            std::string why;
            std::string aside = set_file_aside(legacy, why);
            if (!aside.empty()) {
                log_warning("the old save " + legacy + " left after the move cannot be read (" + out.error +
                            "); it was set aside as " + aside);
                out.error.clear();
                out.plain = PlainStore::open(legacy, out.error);
            } else {
                out.error += "; " + why;
            }
        }
        if (!out.plain) out.secure.reset();
    }
    return out;
}

}  // namespace tr
