#include "engine/prefs/cached_store.h"

#include <cassert>

namespace tr {

const PrefValue* CachedStore::lookup(std::string_view key, PrefKind kind) const {
    auto it = values_.find(key);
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

bool CachedStore::flush() {
    if (dirty_.empty()) return true;
    std::vector<Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        changes.push_back({&key, it == values_.end() ? nullptr : &it->second});
    }
    if (!commit(changes)) return false;
    dirty_.clear();
    return true;
}

std::vector<std::pair<std::string, PrefValue>> CachedStore::entries() {
    return {values_.begin(), values_.end()};
}

void CachedStore::load_value(std::string key, PrefValue v) { values_.insert_or_assign(std::move(key), std::move(v)); }

void CachedStore::mark_changed(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

}  // namespace tr
