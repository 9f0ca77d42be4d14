#pragma once
// A store that lives in memory only: tests and tools. flush() keeps nothing and
// returns true; commits() counts the flushes that had changes to write, and
// committed_keys() names the keys of each, so a test can tell what went to disk together.
#include "engine/prefs/cached_store.h"

namespace tr {

class MemoryStore final : public CachedStore {
public:
    int commits() const { return commits_; }
    const std::vector<std::vector<std::string>>& committed_keys() const { return committed_keys_; }

protected:
    bool commit(const std::vector<Change>& changes) override;

private:
    int commits_ = 0;
    std::vector<std::vector<std::string>> committed_keys_;
};

}  // namespace tr
