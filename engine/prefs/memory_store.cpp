/*
 * Counts each commit and reports success, since the changes need no disk.
 */
#include "engine/prefs/memory_store.h"

namespace tr {

bool MemoryStore::commit(const std::vector<Change>&) {
    ++commits_;
    return true;
}

}  // namespace tr
