/*
 * Loads a SQLite table of typed values into the cached store and writes batches of changes back.
 * open() connects to an existing file and hands its readable rows to the cache. With no file, the
 * store starts empty and unconnected, and commit() connects on the first write. Both routes share
 * connect(), which prepares the table and the two statements that commit() reuses.
 */
#include "engine/prefs/plain_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "engine/prefs/save_files.h"
#include "engine/util/log.h"

namespace tr {

std::unique_ptr<PlainStore> PlainStore::open(const std::string& path, std::string& error) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<PlainStore> store(new PlainStore());
    store->path_ = path;
    std::string why;
    if (!regular_or_absent(path, why)) {
        error = "cannot open the old save " + path + ": " + why;
        return nullptr;
    }
    struct stat st {};
    // The store returned here has no open database; path_ is already set so that commit() can
    // create the file later.
    if (::lstat(path.c_str(), &st) != 0) return store;  // no old save: nothing to migrate
    if (!store->connect(false, why) || !store->load(why)) {
        error = "cannot open the old save " + path + " (" + why + "); it may be damaged";
        return nullptr;
    }
    return store;
}

PlainStore::~PlainStore() = default;

// Opens the database, makes sure the table exists, then prepares the statements. The order
// matters: SQLite refuses to prepare a statement that names a missing table.
bool PlainStore::connect(bool create, std::string& error) {
    if (!db_.open(path_, create, 2000, error)) return false;
    if (!db_.exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                  "CREATE TABLE IF NOT EXISTS prefs ("
                  " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value"
                  ") WITHOUT ROWID;",
                  error))
        return false;
    upsert_ = db_.prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                          error);
    if (!upsert_) return false;
    erase_ = db_.prepare("DELETE FROM prefs WHERE key = ?1", error);
    return bool(erase_);
}

// Reads every row once. A row with a bad kind or type is logged and skipped, so one bad value does
// not cost the player the others; an error while stepping fails the whole load.
bool PlainStore::load(std::string& error) {
    SqliteStatement rows = db_.prepare("SELECT key, kind, value FROM prefs", error);
    if (!rows) return false;
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        std::string key(rows.column_text(0));
        int64_t kind = rows.column_int64(1);
        int type = rows.column_type(2);
        PrefValue v;
        bool ok = true;
        switch (kind) {
            case int64_t(PrefKind::Int):
            case int64_t(PrefKind::Long):
                v.kind = PrefKind(kind);
                v.i = rows.column_int64(2);
                // An Int must survive the trip through 32 bits: 3000000000 would come back as
                // -1294967296, so that row is rejected, while the same number stored as Long is
                // accepted.
                ok = type == SQLITE_INTEGER && (v.kind == PrefKind::Long || int64_t(int32_t(v.i)) == v.i);
                break;
            case int64_t(PrefKind::Float):
                v.kind = PrefKind::Float;
                v.f = float(rows.column_double(2));
                // A whole number stored as an SQLite integer is accepted as a float too.
                ok = type == SQLITE_FLOAT || type == SQLITE_INTEGER;
                break;
            case int64_t(PrefKind::String):
                v.kind = PrefKind::String;
                v.s = std::string(rows.column_text(2));
                ok = type == SQLITE_TEXT;
                break;
            default: ok = false;
        }
        if (!ok) {
            Log::once(LogLevel::Warning, "prefs.plain.bad." + path_ + "." + key,
                      "the old save " + path_ + " holds an unreadable value for \"" + key + "\"; it is ignored");
            continue;
        }
        load_value(std::move(key), std::move(v));
    }
    // The loop also ends on an error, and only SQLITE_DONE proves that all rows were seen; without
    // this check a partly read save would pass as complete.
    if (rc != SQLITE_DONE) {
        error = db_.last_error();
        return false;
    }
    return true;
}

// Writes the batch in one transaction, so the file gets all of the changes or none. False tells
// the caller that nothing was committed.
bool PlainStore::commit(const std::vector<Change>& changes) {
    std::string error;
    if (!db_.is_open() && !connect(true, error)) {
        log_error("writing the old save " + path_ + " failed: " + error);
        return false;
    }
    // IMMEDIATE takes the write lock at the start, so a busy database shows up here and not
    // halfway through the batch.
    if (!db_.exec("BEGIN IMMEDIATE", error)) {
        log_error("writing the old save " + path_ + " failed: " + error);
        return false;
    }
    bool ok = true;
    for (const Change& c : changes) {
        // A change without a value is a removal.
        if (!c.value) {
            erase_.bind_text(1, *c.key);
            ok = erase_.run();
        } else {
            upsert_.bind_text(1, *c.key);
            upsert_.bind_int64(2, int64_t(c.value->kind));
            switch (c.value->kind) {
                case PrefKind::Int:
                case PrefKind::Long: upsert_.bind_int64(3, c.value->i); break;
                case PrefKind::Float: upsert_.bind_double(3, double(c.value->f)); break;
                case PrefKind::String: upsert_.bind_text(3, c.value->s); break;
            }
            ok = upsert_.run();
        }
        if (!ok) break;
    }
    if (ok) ok = db_.exec("COMMIT", error);
    else error = db_.last_error();
    if (!ok) {
        // The rollback gets its own string so that its outcome cannot replace the error that is
        // about to be logged.
        std::string ignored;
        db_.exec("ROLLBACK", ignored);
        log_error("writing the old save " + path_ + " failed: " + error);
        return false;
    }
    return true;
}

}  // namespace tr
