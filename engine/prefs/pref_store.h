#pragma once
// The key-value preference store every saved value goes through: typed values
// (int, long, float, string) under string keys, read with a default, written to
// memory and committed to disk by flush(). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tr {

// The numbers are part of the files on disk: never renumber.
enum class PrefKind : uint8_t { Int = 0, Long = 1, Float = 2, String = 3 };

// Why the last flush (or an open) failed. The texts of each kind (save_files.h) are
// the ones the player reads: they name the real cause and never invite deleting an
// intact save.
enum class SaveTrouble : uint8_t { None, ReadOnly, Full, IoError, Damaged, InUse, NoAccess, Other };

struct PrefValue {
    PrefKind kind = PrefKind::Int;
    int64_t i = 0;  // Int and Long
    float f = 0;    // Float
    std::string s;  // String
};

bool same_value(const PrefValue& a, const PrefValue& b);  // kind and value; floats bit for bit
const char* kind_name(PrefKind kind);                     // "int", "long", "float", "string"
std::optional<PrefKind> parse_kind(std::string_view name);

class PrefStore {
public:
    virtual ~PrefStore() = default;

    // A key that is absent, or stored with another kind, reads as def.
    virtual int32_t get_int(std::string_view key, int32_t def = 0) = 0;
    virtual int64_t get_long(std::string_view key, int64_t def = 0) = 0;
    virtual float get_float(std::string_view key, float def = 0) = 0;
    virtual std::string get_string(std::string_view key, std::string_view def = {}) = 0;
    virtual std::optional<PrefValue> find(std::string_view key) = 0;  // any kind

    // A set that leaves the value as it was marks nothing for the next flush.
    virtual void set_int(std::string_view key, int32_t v) = 0;
    virtual void set_long(std::string_view key, int64_t v) = 0;
    virtual void set_float(std::string_view key, float v) = 0;
    virtual void set_string(std::string_view key, std::string_view v) = 0;
    virtual void set_value(std::string_view key, const PrefValue& v) = 0;

    virtual bool has(std::string_view key) = 0;
    virtual void remove(std::string_view key) = 0;  // "delete"; absent keys are fine
    // Commits every change since the last successful flush at once. False (and
    // logged) on an I/O failure; the changes stay pending for the next flush.
    virtual bool flush() = 0;
    // Starts committing the changes without waiting for the disk (stores without a
    // background writer commit at once). False when the last commit known to have
    // ended failed; the changes of a failed commit are retried by the next flush.
    virtual bool flush_async() { return flush(); }
    virtual bool commit_in_flight() const { return false; }  // a background commit has not ended yet
    // The cause of the last failed flush; None once a flush has succeeded again.
    virtual SaveTrouble trouble() const { return SaveTrouble::None; }
    virtual std::vector<std::pair<std::string, PrefValue>> entries() = 0;  // sorted by key
    // Keeps the store as it stands after its last commit as a verified spare copy,
    // before something replaces it whole (an import). Stores without files have none
    // to keep and succeed.
    virtual bool keep_spare_copy(std::string& error) {
        (void)error;
        return true;
    }

    // Held commits (see PrefBatch): while at least one hold lasts, flush() and
    // flush_async() commit nothing and return whether the last commit succeeded; the
    // end of the outermost hold commits everything changed meanwhile at once.
    // Stores without holds commit at every flush as before.
    virtual void hold_commits() {}
    virtual bool release_commits() { return flush(); }  // the end of a hold: the commit's result
};

// Several changes that must reach the disk together or not at all (a reward's parts
// and the mark that it was paid): every flush asked for while the batch lives is
// held, and one commit at its end writes them all. Batches nest; only the outermost
// commits. A null store holds nothing.
class PrefBatch {
public:
    explicit PrefBatch(PrefStore* store) : store_(store) {
        if (store_) store_->hold_commits();
    }
    ~PrefBatch() { commit(); }
    PrefBatch(const PrefBatch&) = delete;
    PrefBatch& operator=(const PrefBatch&) = delete;
    // Ends the batch now: false when its commit failed (the changes stay pending for
    // the next flush). A second call does nothing and returns true.
    bool commit() {
        PrefStore* s = std::exchange(store_, nullptr);
        return s ? s->release_commits() : true;
    }

private:
    PrefStore* store_;
};

}  // namespace tr
