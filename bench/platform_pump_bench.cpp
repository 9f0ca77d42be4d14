// What the platform costs the frame: the pump every frame runs with nothing due (the
// common case; budget well under 1 us, no allocation), and one rewarded-ad answer
// travelling from the request to its callbacks.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "platform/scripted_platform.h"

namespace {

using namespace tr;

void BM_PlatformPumpIdleDesktop(benchmark::State& state) {
    char tmpl[] = "/tmp/tr-bench-platform-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Log::set_min_level(LogLevel::Error);
    Settings settings;
    {
        auto p = make_desktop_platform({.data_dir = dir, .settings = &settings});
        for (auto _ : state) p->pump(1.0 / 30);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PlatformPumpIdleDesktop);

void BM_PlatformRewardedAdRoundTrip(benchmark::State& state) {
    auto p = make_scripted_platform();
    int rewarded = 0;
    for (auto _ : state) {
        p->ads().show_rewarded({.rewarded = [&] { ++rewarded; }});
        p->pump(1.0 / 30);
    }
    state.counters["rewarded"] = rewarded;
}
BENCHMARK(BM_PlatformRewardedAdRoundTrip);

}  // namespace
