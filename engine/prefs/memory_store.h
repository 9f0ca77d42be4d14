#pragma once
// A store that lives in memory only: tests and tools. flush() keeps nothing and
// returns true; commits() counts the flushes that had changes to write.
#include "engine/prefs/cached_store.h"

namespace tr {

class MemoryStore final : public CachedStore {
public:
    int commits() const { return commits_; }

protected:
    bool commit(const std::vector<Change>& changes) override;

private:
    int commits_ = 0;
};

}  // namespace tr
