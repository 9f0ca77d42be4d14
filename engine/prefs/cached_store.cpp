/*
 * Keeps the values in a map and passes only changed keys to the derived class's commit(). A setter
 * marks a key dirty when its value differs; take_dirty() copies the dirty rows into a batch,
 * commit() writes it, and finish() records the result or makes the keys dirty again. flush() does
 * this on the calling thread, while flush_async() hands the batch to the worker if one was
 * started. The mutex covers the handover between the threads; the values and dirty keys are used
 * without it, on the main thread alone.
 */
#include "engine/prefs/cached_store.h"

#include <cassert>

namespace tr {

const PrefValue* CachedStore::lookup(std::string_view key, PrefKind kind) const {
    auto it = values_.find(key);
    // A key stored with another kind counts as missing: after set_long(), get_int() on that key
    // gives its default.
    if (it == values_.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

int32_t CachedStore::get_int(std::string_view key, int32_t def) {
    const PrefValue* v = lookup(key, PrefKind::Int);
    return v ? static_cast<int32_t>(v->i) : def;
}

int64_t CachedStore::get_long(std::string_view key, int64_t def) {
    const PrefValue* v = lookup(key, PrefKind::Long);
    return v ? v->i : def;
}

float CachedStore::get_float(std::string_view key, float def) {
    const PrefValue* v = lookup(key, PrefKind::Float);
    return v ? v->f : def;
}

std::string CachedStore::get_string(std::string_view key, std::string_view def) {
    const PrefValue* v = lookup(key, PrefKind::String);
    return v ? v->s : std::string(def);
}

std::optional<PrefValue> CachedStore::find(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void CachedStore::set_int(std::string_view key, int32_t v) {
    set_value(key, PrefValue{.kind = PrefKind::Int, .i = v});
}

void CachedStore::set_long(std::string_view key, int64_t v) {
    set_value(key, PrefValue{.kind = PrefKind::Long, .i = v});
}

void CachedStore::set_float(std::string_view key, float v) {
    set_value(key, PrefValue{.kind = PrefKind::Float, .f = v});
}

void CachedStore::set_string(std::string_view key, std::string_view v) {
    set_value(key, PrefValue{.kind = PrefKind::String, .s = std::string(v)});
}

void CachedStore::set_value(std::string_view key, const PrefValue& v) {
    assert((v.kind != PrefKind::Int || v.i == int32_t(v.i)) && "an int value must fit in 32 bits");
    // Only the field that belongs to the kind is copied, so leftovers in the caller's other fields
    // never reach the map or the comparison below.
    PrefValue clean{.kind = v.kind};
    switch (v.kind) {
        case PrefKind::Int: clean.i = static_cast<int32_t>(v.i); break;
        case PrefKind::Long: clean.i = v.i; break;
        case PrefKind::Float: clean.f = v.f; break;
        case PrefKind::String: clean.s = v.s; break;
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (same_value(it->second, clean)) return;
        it->second = std::move(clean);
    } else {
        values_.emplace(std::string(key), std::move(clean));
    }
    mark_changed(key);
}

bool CachedStore::has(std::string_view key) { return values_.find(key) != values_.end(); }

void CachedStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    mark_changed(key);
}

CachedStore::~CachedStore() { stop_background_writer(); }

// The result points into this batch's own vectors, so the batch must outlive it and stay unchanged
// while it is used.
std::vector<CachedStore::Change> CachedStore::Batch::changes() const {
    std::vector<Change> out;
    out.reserve(keys.size());
    for (size_t n = 0; n < keys.size(); ++n) out.push_back({&keys[n], values[n] ? &*values[n] : nullptr});
    return out;
}

CachedStore::Batch CachedStore::take_dirty() {
    Batch b;
    b.keys.reserve(dirty_.size());
    b.values.reserve(dirty_.size());
    // Values are read now, so several sets between commits become one row: 1, then 2, then 3
    // commits just 3. A key no longer in values_ is passed on as a deletion.
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        b.keys.push_back(key);
        b.values.push_back(it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second));
    }
    dirty_.clear();
    return b;
}

void CachedStore::finish(Batch& batch, bool ok) {
    last_ok_ = ok;
    // A failed batch goes back among the pending keys; values_ holds what they should
    // become (a key changed again meanwhile is pending already).
    if (!ok)
        for (std::string& key : batch.keys) mark_changed(key);
    committed(batch.changes(), ok);
}

bool CachedStore::collect(bool wait) {
    std::unique_lock lock(mutex_);
    if (!in_flight_) return true;
    if (wait) done_.wait(lock, [this] { return in_flight_done_; });
    if (!in_flight_done_) return true;
    Batch b = std::move(*in_flight_);
    bool ok = in_flight_ok_;
    in_flight_.reset();
    in_flight_done_ = false;
    // Released before finish(), because committed() can be overridden and a call from it to
    // commit_in_flight() would lock the same mutex again.
    lock.unlock();
    finish(b, ok);
    return ok;
}

bool CachedStore::flush() {
    if (holds_ > 0) return last_ok_;  // the batch's end commits it with the rest
    // Waiting first keeps two commits from overlapping and an older batch from landing after a
    // newer one. If that batch failed, its keys are pending again, so the commit below retries
    // them and its result is returned.
    bool earlier = collect(true);
    if (dirty_.empty()) return earlier;
    Batch b = take_dirty();
    bool ok = commit(b.changes());
    finish(b, ok);
    return ok;
}

bool CachedStore::flush_async() {
    if (holds_ > 0) return last_ok_;
    if (!worker_.joinable()) return flush();
    bool earlier = collect(false);
    if (commit_in_flight() || dirty_.empty()) return earlier && last_ok_;
    {
        std::lock_guard lock(mutex_);
        in_flight_ = take_dirty();
        in_flight_done_ = false;
    }
    wake_.notify_one();
    return earlier && last_ok_;
}

void CachedStore::hold_commits() { ++holds_; }

bool CachedStore::release_commits() {
    assert(holds_ > 0 && "a hold ends that never began");
    // Holds nest: with two open, the first release leaves one and returns the last result, and the
    // second reaches flush().
    if (holds_ > 0 && --holds_ > 0) return last_ok_;
    return flush();
}

bool CachedStore::commit_in_flight() const {
    std::lock_guard lock(mutex_);
    return in_flight_.has_value() && !in_flight_done_;
}

void CachedStore::start_background_writer() {
    if (worker_.joinable()) return;
    stopping_ = false;
    worker_ = std::thread([this] { worker_loop(); });
}

void CachedStore::stop_background_writer() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    collect(false);  // the worker finishes the batch it took before it stops
}

void CachedStore::worker_loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (in_flight_ && !in_flight_done_); });
        // Tested before stopping_, so a batch handed over just before the stop is still committed
        // before the thread ends.
        if (in_flight_ && !in_flight_done_) {
            std::vector<Change> changes = in_flight_->changes();
            // commit() runs unlocked so the main thread can go on polling without waiting for the
            // write. The pointers in changes stay good because in_flight_ is left alone until
            // in_flight_done_ is set.
            lock.unlock();
            bool ok = commit(changes);
            lock.lock();
            in_flight_ok_ = ok;
            in_flight_done_ = true;
            done_.notify_all();
            continue;
        }
        if (stopping_) return;
    }
}

std::vector<std::pair<std::string, PrefValue>> CachedStore::entries() {
    return {values_.begin(), values_.end()};
}

void CachedStore::load_value(std::string key, PrefValue v) { values_.insert_or_assign(std::move(key), std::move(v)); }

void CachedStore::mark_changed(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

}  // namespace tr
