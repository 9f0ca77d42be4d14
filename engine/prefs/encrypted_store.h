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
// its row stays until a set or delete of that key replaces it. Beside the rows the
// file keeps its own id and a generation counted up by every commit (save_meta).
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/cached_store.h"
#include "engine/prefs/sqlite_db.h"
#include "engine/prefs/store_key.h"

namespace tr {

struct EncryptedStoreOptions {
    // How long a flush waits for another process (the inspector) to finish writing.
    int busy_timeout_ms = 2000;
    SaveTrouble* trouble = nullptr;  // set to the cause when open fails
    // Only reads an existing file: nothing is made, repaired or written, so it works on
    // a disk that is read-only or full (the inspector's fallback). flush() then fails.
    bool read_only = false;
};

class EncryptedStore final : public CachedStore {
public:
    // Opens or creates the database file at path (absolute). nullptr with a message
    // naming the cause in error when the file cannot be opened (read-only, disk
    // full, I/O error), is not a save, or is damaged. A write-ahead log that does not
    // belong to the file (another save's, or an older one of this save) is set aside
    // and the file is opened as last written; notice() then tells what happened.
    static std::unique_ptr<EncryptedStore> open(const std::string& path, const StoreKey& key,
                                                std::string& error, EncryptedStoreOptions opt = {});
    ~EncryptedStore() override;

    void remove(std::string_view key) override;
    size_t unreadable_rows() const { return unreadable_.size(); }  // boxes that failed to open at load
    size_t stored_rows() const { return rows_; }                    // rows found at load, readable or not
    int64_t generation() const { return generation_.load(); }       // commits made to this file
    SaveTrouble trouble() const override { return trouble_; }
    const std::string& notice() const { return notice_; }           // what the open had to repair
    const std::string& path() const { return path_; }
    bool has_unreadable_row(std::string_view key) const;            // remove(key) would clear it

    // Copies the file as it stands after the last commit to
    // "<path>.good-<file id>-<generation>", reads the copy back and checks that every
    // row opens with the same value, and keeps the newest kKeptGenerations good copies
    // of this file id (copies of another save are never counted or removed). False
    // (logged) when the copy could not be made or verified; the save is never touched.
    static constexpr int kKeptGenerations = 3;
    bool keep_good_generation(std::string& error);
    bool keep_spare_copy(std::string& error) override { return keep_good_generation(error); }
    // Closes the file without copying its write-ahead log into it, for a save that is
    // refused after it was opened (its rows do not open with this key).
    void close_untouched();
    // Makes such a copy after a commit when the last one is at least this old (0: never).
    void keep_spare_copies(std::chrono::seconds every);
    // One spare copy beside a save: only a regular file is one (a link or anything
    // else under such a name is never read).
    struct Spare {
        std::string path;
        std::string store_id;  // the file id of the save it copies (hex); empty when unknown
        int64_t generation = 0;
        int64_t modified = 0;  // nanoseconds since the epoch
    };
    static std::vector<Spare> spares(const std::string& path);
    // The copies in the order they are tried when the save must be put back: those of
    // the file id given (the damaged save's, when it can still be read) newest first,
    // then the others, most recently written first.
    static std::vector<std::string> good_generations(const std::string& path, const std::string& store_id = {});
    // The file id the main file at path holds (hex), without its log; empty when unreadable.
    static std::string file_id(const std::string& path);
    const std::string& store_id() const { return store_id_; }
    bool read_only() const { return read_only_; }

protected:
    bool commit(const std::vector<Change>& changes) override;
    void committed(const std::vector<Change>& changes, bool ok) override;

private:
    EncryptedStore() = default;
    bool prepare(const std::string& path, const EncryptedStoreOptions& opt, std::string& error);
    bool prepare_read_only(const std::string& path, bool had_log, std::string& error);
    bool load(std::string& error);
    bool exec_retrying(const char* sql, const EncryptedStoreOptions& opt, std::string& error);
    bool verify_copy(const std::string& copy, std::string& error);

    static constexpr size_t kHashBytes = 32;
    using KeyHash = std::array<unsigned char, kHashBytes>;
    KeyHash hash_key(std::string_view name) const;

    std::string path_;
    std::string store_id_;
    bool read_only_ = false;
    SqliteDb db_;
    SqliteStatement upsert_;
    SqliteStatement erase_;
    SqliteStatement bump_;
    std::atomic<int64_t> generation_{0};
    // Written by the commit (possibly on the background writer), read in committed().
    int commit_code_ = 0;
    int commit_errno_ = 0;
    std::string commit_error_;
    std::string spare_error_;
    std::chrono::seconds spare_every_{0};
    std::chrono::steady_clock::time_point last_spare_{};
    bool spare_made_ = false;  // the first good commit always makes one
    size_t rows_ = 0;
    SaveTrouble trouble_ = SaveTrouble::None;
    SaveTrouble open_trouble_ = SaveTrouble::None;
    std::string notice_;
    StoreKey hash_key_;  // derived from the master key: names -> row keys
    StoreKey box_key_;   // derived from the master key: seals the boxes
    std::set<KeyHash> unreadable_;
};

}  // namespace tr
