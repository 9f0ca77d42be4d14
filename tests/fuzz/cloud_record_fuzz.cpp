// libFuzzer target: the cloud-string reader must accept or refuse any bytes without
// reading out of bounds; a refused record must leave the store exactly as it was, and
// an accepted one must build again into a record the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs/memory_store.h"
#include "engine/util/log.h"
#include "services/cloud_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tr::Log::set_stderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tr::MemoryStore store;
    store.set_string("Point", "42");
    store.set_int("iDiaPoint", 7);
    store.set_float("iEnemyLevel", 3);
    store.flush();
    const auto before = store.entries();
    tr::cloud::LoadResult r = tr::cloud::load_record(store, text, 47000, false);
    if (!r.ok) {
        const auto after = store.entries();
        if (after.size() != before.size()) std::abort();
        for (size_t i = 0; i < after.size(); ++i)
            if (after[i].first != before[i].first || !tr::same_value(after[i].second, before[i].second)) std::abort();
        return 0;
    }
    tr::MemoryStore again;
    if (!tr::cloud::load_record(again, tr::cloud::build_record(store, 47000), 47000, false).ok) std::abort();
    return 0;
}
