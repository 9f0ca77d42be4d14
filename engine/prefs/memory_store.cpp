/*
 * Records each commit's keys as copies and drops the values, keeping commits_ equal to
 * committed_keys_.size().
 */
#include "engine/prefs/memory_store.h"

namespace tr {

bool MemoryStore::commit(const std::vector<Change>& changes) {
    ++commits_;
    auto& keys = committed_keys_.emplace_back();
    for (const Change& c : changes) keys.push_back(*c.key);
    return true;
}

}  // namespace tr
