#pragma once
// The encrypting store that holds all progress. One SQLite table of rows
// (key hash, nonce, box): the key hash is a keyed BLAKE2b hash of the key name and the
// box an XChaCha20-Poly1305 seal of (kind, key name, value) with the key hash as
// associated data, so a value cannot be read, edited or moved to another key's row
// without the master key, and a dump can still list every key.
//
// The whole table is read into memory at open; gets never touch the disk. Writes
// stay in memory until flush(), which commits only the changed rows in one
// transaction (WAL journal, synchronous FULL): a crash or power cut keeps the last
// completed flush whole. A box that fails to open is logged once and read as absent;
// its row stays until a set or delete of that key replaces it.
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/cached_store.h"
#include "engine/prefs/sqlite_db.h"
#include "engine/prefs/store_key.h"

namespace tr {

struct EncryptedStoreOptions {
    // How long a flush waits for another process (the inspector) to finish writing.
    int busy_timeout_ms = 2000;
};

class EncryptedStore final : public CachedStore {
public:
    // Opens or creates the database file at path. nullptr with a message in error
    // when the file cannot be opened, is not a database, or is damaged.
    static std::unique_ptr<EncryptedStore> open(const std::string& path, const StoreKey& key,
                                                std::string& error, EncryptedStoreOptions opt = {});
    ~EncryptedStore() override;

    void remove(std::string_view key) override;
    size_t unreadable_rows() const { return unreadable_.size(); }  // boxes that failed to open at load
    bool has_unreadable_row(std::string_view key) const;            // remove(key) would clear it

protected:
    bool commit(const std::vector<Change>& changes) override;

private:
    EncryptedStore() = default;
    bool prepare(const std::string& path, const EncryptedStoreOptions& opt, std::string& error);
    bool load(std::string& error);

    static constexpr size_t kHashBytes = 32;
    using KeyHash = std::array<unsigned char, kHashBytes>;
    KeyHash hash_key(std::string_view name) const;

    std::string path_;
    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    StoreKey hash_key_;  // derived from the master key: names -> row keys
    StoreKey box_key_;   // derived from the master key: seals the boxes
    std::set<KeyHash> unreadable_;
};

}  // namespace tr
