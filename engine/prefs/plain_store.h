#pragma once
// The unencrypted store older versions of the game saved to: one SQLite table of
// (key, kind, value) with typed values. The game only reads it, moves its keys into
// the encrypting store and deletes them (see migrate.h). Like the encrypting store it
// is read whole at open and writes stay in memory until flush(). A missing file is an
// empty store; the file is made at the first flush that has something to write.
#include <memory>
#include <string>

#include "engine/prefs/cached_store.h"
#include "engine/prefs/sqlite_db.h"

namespace tr {

class PlainStore final : public CachedStore {
public:
    // nullptr with a message in error when the file exists but cannot be read.
    static std::unique_ptr<PlainStore> open(const std::string& path, std::string& error);
    ~PlainStore() override;

protected:
    bool commit(const std::vector<Change>& changes) override;

private:
    PlainStore() = default;
    bool connect(bool create, std::string& error);
    bool load(std::string& error);

    std::string path_;
    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
};

}  // namespace tr
