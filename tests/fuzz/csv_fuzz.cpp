// libFuzzer target: the CSV reader and the localisation table built on it must accept
// or refuse any bytes without reading out of bounds, and every lookup must stay safe.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/util/csv.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tr::Log::set_stderr(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tr::CsvResult r = tr::parse_csv(text, {.max_bytes = 1 << 20, .max_fields_per_row = 256});
    if (r.ok && !r.rows.empty() && !r.rows[0].empty()) {
        tr::Localization loc;
        if (loc.load_text(text)) {
            for (int code = 0; code <= tr::kLanguageCount + 1; ++code) {
                loc.set_language(code);
                (void)loc.get(r.rows[0][0]);
            }
        }
    }
    return 0;
}
