#pragma once
// The in-memory half shared by every store: the current values and the keys changed
// since the last commit. A disk store loads its table into it at open (so gets never
// touch the disk) and implements commit(); flush() hands it only the changed keys.
//
// With the background writer started, flush_async() copies the changed rows and a
// worker thread commits them (the same one transaction as flush(), the same file),
// so the frame never waits on the disk. flush() waits for any commit in flight and
// then commits what is still pending; nothing is counted as saved before its commit
// returned. A failed background commit puts its keys back among the pending ones, so
// the next flush retries them; trouble() tells its cause.
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "engine/prefs/pref_store.h"

namespace tr {

class CachedStore : public PrefStore {
public:
    ~CachedStore() override;

    int32_t get_int(std::string_view key, int32_t def = 0) override;
    int64_t get_long(std::string_view key, int64_t def = 0) override;
    float get_float(std::string_view key, float def = 0) override;
    std::string get_string(std::string_view key, std::string_view def = {}) override;
    std::optional<PrefValue> find(std::string_view key) override;

    void set_int(std::string_view key, int32_t v) override;
    void set_long(std::string_view key, int64_t v) override;
    void set_float(std::string_view key, float v) override;
    void set_string(std::string_view key, std::string_view v) override;
    void set_value(std::string_view key, const PrefValue& v) override;

    bool has(std::string_view key) override;
    void remove(std::string_view key) override;
    bool flush() override;
    bool flush_async() override;
    bool commit_in_flight() const override;
    void hold_commits() override;
    bool release_commits() override;
    std::vector<std::pair<std::string, PrefValue>> entries() override;

    size_t pending_changes() const { return dirty_.size(); }
    // Starts the worker thread of flush_async(); without it flush_async() is flush().
    void start_background_writer();
    // Ends it after the commit in flight (derived stores call it first in their
    // destructor, so the worker never runs on a half-destroyed store).
    void stop_background_writer();

protected:
    using ValueMap = std::map<std::string, PrefValue, std::less<>>;
    // One changed key: its new value, or nullptr when it was deleted.
    struct Change {
        const std::string* key;
        const PrefValue* value;
    };
    // Writes the changes in one all-or-nothing step; false leaves them pending. With
    // the background writer it runs on the worker thread: it may read only its
    // changes and the store's own disk state, never values_.
    virtual bool commit(const std::vector<Change>& changes) = 0;
    // On the main thread after a commit: success, or the failure to report.
    virtual void committed(const std::vector<Change>&, bool /*ok*/) {}

    void load_value(std::string key, PrefValue v);  // fills the table at open; marks nothing
    void mark_changed(std::string_view key);

    ValueMap values_;

private:
    const PrefValue* lookup(std::string_view key, PrefKind kind) const;
    // A batch owns copies of its rows, so the main thread may go on changing values.
    struct Batch {
        std::vector<std::string> keys;
        std::vector<std::optional<PrefValue>> values;
        std::vector<Change> changes() const;
    };
    Batch take_dirty();
    void finish(Batch& batch, bool ok);  // main thread: the result of a commit
    bool collect(bool wait);              // main thread: a finished background commit
    void worker_loop();

    std::set<std::string, std::less<>> dirty_;
    int holds_ = 0;  // open PrefBatch scopes: flushes wait for the last to end

    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<Batch> in_flight_;  // handed to the worker
    bool in_flight_done_ = false;
    bool in_flight_ok_ = false;
    bool stopping_ = false;
    bool last_ok_ = true;
};

}  // namespace tr
