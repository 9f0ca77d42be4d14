// libFuzzer target: a settings text of any bytes merges over the defaults or is
// refused; getters never throw, whatever types the text holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/util/log.h"
#include "engine/util/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        tr::Log::set_stderr(false);
        return true;
    }();
    (void)quiet;
    tr::Settings s;
    s.merge_text(R"({"version":"4.70.00","event_mode":0,"HideForNotAvailable":false,
                     "coupon_codes":["A"],"ads":{"banner":"b"}})",
                 "defaults");
    s.merge_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)s.get_string("version");
    (void)s.get_int("event_mode");
    (void)s.get_bool("HideForNotAvailable");
    (void)s.get_double("event_mode");
    (void)s.get_string_list("coupon_codes");
    (void)s.get_string("ads.banner");
    (void)s.get_string("ads.banner.deeper");
    return 0;
}
