// The cost of fitting a label to its box: the wood counter at the largest value a
// save holds, drawn at its full size (no box), fitted to the top bar's plate (it
// shrinks), and a short number that fits at once (one layout, as before fitting).
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "render/text/text.h"

namespace {

using tr::render::TextStyle;

void render_once(benchmark::State& state, const TextStyle& style) {
    for (auto _ : state) {
        tr::render::TextMetrics m;
        cairo_surface_t* s = tr::render::render_text(style, 1.5f, m);
        benchmark::DoNotOptimize(m.size);
        cairo_surface_destroy(s);
    }
}

void BM_TextBigNumberNoBox(benchmark::State& state) {
    render_once(state, TextStyle{.text = "9,223,372,036,854,775,807", .size = 32, .align = TextStyle::Left});
}
BENCHMARK(BM_TextBigNumberNoBox)->Unit(benchmark::kMicrosecond);

void BM_TextBigNumberShrunkToPlate(benchmark::State& state) {
    render_once(state, TextStyle{.text = "9,223,372,036,854,775,807", .size = 32, .align = TextStyle::Left,
                                 .fit_w = 252, .fit_h = 50, .min_size = 12});
}
BENCHMARK(BM_TextBigNumberShrunkToPlate)->Unit(benchmark::kMicrosecond);

void BM_TextSmallNumberFitsAtOnce(benchmark::State& state) {
    render_once(state, TextStyle{.text = "12,345", .size = 32, .align = TextStyle::Left, .fit_w = 252, .fit_h = 50,
                                 .min_size = 12});
}
BENCHMARK(BM_TextSmallNumberFitsAtOnce)->Unit(benchmark::kMicrosecond);

void BM_TextWrappedSkillInfoFitted(benchmark::State& state) {
    render_once(state, TextStyle{.text = "Ein Vogel pickt für dich am Baum. Je höher die Stufe, desto schneller pickt er.",
                                 .size = 22, .max_width = 370, .fit_w = 370, .fit_h = 62, .min_size = 11});
}
BENCHMARK(BM_TextWrappedSkillInfoFitted)->Unit(benchmark::kMicrosecond);

}  // namespace
