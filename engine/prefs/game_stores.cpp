#include "engine/prefs/game_stores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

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

void remove_sqlite_sides(const std::string& path) {
    for (const char* side : {"-wal", "-shm", "-journal"}) ::unlink((path + side).c_str());
}

struct Restored {
    std::string copy;                 // the spare put back; empty when none opened
    std::vector<std::string> failed;  // spares that did not open (left in place)
};

// Puts the newest spare that still opens in the place of a save that is gone (set
// aside, or missing). The save's own copies (store_id) are tried first.
Restored restore_generation(const std::string& db_path, const StoreKey& key, const std::string& store_id) {
    Restored out;
    const std::string tmp = db_path + ".restore";
    for (const std::string& copy : EncryptedStore::good_generations(db_path, store_id)) {
        std::string error;
        ::unlink(tmp.c_str());
        remove_sqlite_sides(tmp);
        bool ok = copy_regular_file(copy, tmp, error);
        if (ok) {
            auto probe = EncryptedStore::open(tmp, key, error);
            ok = probe && probe->unreadable_rows() == 0;
            if (probe && !ok) error = "some of its values do not open with the key";
        }
        remove_sqlite_sides(tmp);  // the probe's log was folded into the copy on close
        if (ok && ::rename(tmp.c_str(), db_path.c_str()) == 0) {
            sync_parent_dir(db_path);
            out.copy = copy;
            return out;
        }
        ::unlink(tmp.c_str());
        log_warning("the spare copy " + copy + " of the save does not open either (" + error + ")");
        out.failed.push_back(copy);
    }
    return out;
}

// Spares that did not open are moved out of the way, so they never outrank the copies
// of the save that was put back.
void set_spares_aside(const std::vector<std::string>& failed) {
    for (const std::string& copy : failed) {
        std::string why;
        std::string aside = set_file_aside(copy, why);
        if (aside.empty()) log_warning(why);
    }
}

// When no spare opens, the old game's files go together into a folder of their own
// (its key with them, so they can still be read), and a new game starts with a new
// key: its copies can then never be confused with the old game's.
std::string set_old_game_aside(const std::string& data_dir, const std::vector<std::string>& files, std::string& error) {
    const std::string stamp = utc_stamp();
    std::string folder;
    for (int n = 0; n < 100 && folder.empty(); ++n) {
        std::string name = data_dir + "/old-game-" + stamp + (n ? "-" + std::to_string(n) : "");
        if (::mkdir(name.c_str(), 0700) == 0) folder = name;
        else if (errno != EEXIST) break;
    }
    if (folder.empty()) {
        error = "cannot make a folder for the old game's files in " + data_dir + ": " + std::strerror(errno);
        return {};
    }
    for (const std::string& f : files) {
        if (!exists(f)) continue;
        const std::string to = folder + "/" + std::filesystem::path(f).filename().string();
        if (::rename(f.c_str(), to.c_str()) != 0) {
            error = "cannot move " + f + " into " + folder + ": " + std::strerror(errno);
            return {};
        }
    }
    sync_parent_dir(folder + "/x");
    sync_parent_dir(folder);
    return folder;
}

// Files a killed start or copy can leave behind: a spare copy being made (and its
// journal), a copy being put back. Only the holder of the folder's lock removes them.
void remove_leftovers(const std::string& data_dir) {
    const std::string spare = std::string(kSaveDbFile) + ".good-";
    const std::string restore = std::string(kSaveDbFile) + ".restore";
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(data_dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool leftover = (name.starts_with(spare) && (name.ends_with(".tmp") || name.ends_with(".tmp-journal"))) ||
                              name == restore || name == restore + "-wal" || name == restore + "-shm" ||
                              name == restore + "-journal";
        struct stat st {};
        if (!leftover || ::lstat(it->path().c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    if (removed > 0)
        log_info("removed " + std::to_string(removed) + " file(s) left in " + data_dir +
                 " by a spare copy that was interrupted");
}

}  // namespace

GameStores open_game_stores(const std::string& data_dir_in, OpenStoresOptions opt) {
    GameStores out;
    if (data_dir_in.empty()) {
        out.error = "no data folder given";
        return out;
    }
    std::string link_note;
    const std::string data_dir = follow_folder_link(absolute_path(data_dir_in), &link_note);
    if (!link_note.empty()) log_info(link_note);
    const std::string db_path = data_dir + "/" + kSaveDbFile;
    const std::string key_path = data_dir + "/" + kSaveKeyFile;

    if (opt.create && !make_private_dir(data_dir, out.error)) {
        out.trouble = trouble_from_errno(errno);
        return out;
    }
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
        if (opt.create) remove_leftovers(data_dir);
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
    if ((!has_key || !has_db) && !opt.create) {
        out.no_save = true;  // a reader never makes a save
        out.error = "no save in " + data_dir;
        return out;
    }
    if (!crypto_ready()) {
        out.error = "the cryptography library could not be initialised";
        return out;
    }

    // A save that is gone while its key and spare copies are still there was lost:
    // its newest good copy is put back. Only the game does that (the inspector never
    // moves files, and must not start a new save beside the old copies).
    const bool has_spares = !EncryptedStore::spares(db_path).empty();
    if (has_key && !has_db && has_spares) {
        if (!opt.recover) {
            out.error = "the save " + db_path +
                        " is missing but spare copies of it are there; start the game once to put the newest back";
            return out;
        }
        StoreKey old_key;
        if (!read_store_key(key_path, old_key, out.error)) return out;
        Restored r = restore_generation(db_path, old_key, {});
        if (!r.copy.empty()) {
            set_spares_aside(r.failed);
            out.notice = "the save was missing; its last good copy (" + r.copy + ") was put back";
        } else {
            std::vector<std::string> old_files = r.failed;
            old_files.push_back(key_path);
            std::string why;
            std::string folder = set_old_game_aside(data_dir, old_files, why);
            if (folder.empty()) {
                out.error = "the save " + db_path + " is missing and none of its spare copies opens; " + why;
                return out;
            }
            out.notice = "the save was missing and none of its spare copies opens; they were kept with their key in " +
                         folder + ", and a new game starts";
        }
        log_warning(out.notice);
    }

    StoreKey key;
    if (opt.create) {
        if (!load_or_create_store_key(key_path, key, out.key_created, out.error)) {
            out.trouble = trouble_from_errno(errno);
            return out;
        }
    } else if (!read_store_key(key_path, key, out.error)) {
        return out;
    }

    // An empty save beside a key made earlier is either a first start that was
    // stopped before its first save (nothing was ever saved, so nothing is lost) or a
    // save that lost its contents, which its spare copies tell. Only the holder of the
    // lock (or a reader, which never makes a save) can tell: elsewhere a start in
    // progress leaves the file empty for a moment.
    const bool empty_save =
        (opt.lock || !opt.create) && !out.key_created && file_size(db_path) == 0 && file_size(db_path + "-wal") <= 0;
    if (empty_save && has_spares) {
        out.trouble = SaveTrouble::Damaged;
        out.error = "cannot open the save " + db_path + ": the file is empty (it is damaged)";
    } else {
        if (empty_save) log_info("the save " + db_path + " is empty: an earlier first start stopped before its first save");
        out.secure = EncryptedStore::open(db_path, key, out.error, {.trouble = &out.trouble});
        if (!out.secure && !opt.create &&
            (out.trouble == SaveTrouble::ReadOnly || out.trouble == SaveTrouble::Full ||
             out.trouble == SaveTrouble::NoAccess || out.trouble == SaveTrouble::IoError)) {
            // A reader on a disk that cannot be written still reads what is there.
            std::string why;
            SaveTrouble t = SaveTrouble::None;
            out.secure = EncryptedStore::open(db_path, key, why, {.trouble = &t, .read_only = true});
            if (out.secure) {
                out.error.clear();
                out.trouble = SaveTrouble::None;
            }
        }
        if (out.secure) out.notice += (out.notice.empty() ? "" : "; ") + out.secure->notice();
        if (out.notice == "; ") out.notice.clear();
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
        const std::string damaged_id = EncryptedStore::file_id(db_path);
        std::string why;
        std::string aside = set_save_aside(db_path, why);
        if (aside.empty()) {
            out.error += "; " + why;
            return out;
        }
        const std::string damaged = out.error;
        Restored r = restore_generation(db_path, key, damaged_id);
        if (!r.copy.empty()) {
            set_spares_aside(r.failed);
            out.notice = "the save could not be read and was set aside as " + aside +
                         "; the last good copy of it (" + r.copy + ") was put back";
        } else if (!r.failed.empty()) {
            std::vector<std::string> old_files = r.failed;
            for (const char* side : {"", "-wal", "-shm"}) old_files.push_back(aside + side);
            old_files.push_back(key_path);
            std::string folder = set_old_game_aside(data_dir, old_files, why);
            if (folder.empty()) {
                out.error += "; " + why;
                return out;
            }
            out.notice = "the save could not be read and none of its spare copies opens; they were kept with their key in " +
                         folder + ", and a new game starts";
            if (!load_or_create_store_key(key_path, key, out.key_created, out.error)) return out;
        } else {
            out.notice = "the save could not be read and was set aside as " + aside +
                         "; no good copy of it was left, so a new game starts";
        }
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
