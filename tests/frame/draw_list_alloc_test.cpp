// The draw-list builder allocates nothing in a steady frame: the wood counter, the
// gauge texts and the hit numbers change every frame while the fever, the Auto run
// and the bird go on, and all of it is served from kept pictures and buffers.
#include <gtest/gtest.h>

#include <atomic>

#include "render/draw/draw_list.h"
#include "render/draw/draw_list_builder.h"
#include "render/draw/texture_cache.h"
#include "tests/frame/boosted_game.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TR_HAVE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TR_HAVE_ASAN 1
#endif
#ifdef TR_HAVE_ASAN
// The sanitizer runtime's allocation hooks (declared by hand: its headers are not
// always installed).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace tr::test {
namespace {

// Every heap allocation of the process (C and C++) while counting is on.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

#ifdef TR_HAVE_ASAN
void on_malloc(const volatile void*, size_t) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void on_free(const volatile void*) {}
bool install_counter() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(&on_malloc, &on_free) != 0;
    return installed;
}
#else
bool install_counter() { return false; }
#endif

TEST(DrawListBuilder, SteadyFramesAllocateNothingWhileEveryBoostRuns) {
    if (!install_counter()) GTEST_SKIP() << "needs the sanitizer build's allocation hooks (scripts/test)";
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "top tree, top axe" : "first tree");
        BoostedGame g;
        ASSERT_TRUE(g.ready());
        render::TextureCache cache;
        render::DrawListBuilder builder(cache, g.world);
        render::DrawList list;
        g.start_every_boost(late);
        // Ten seconds: every pool, picture and buffer reaches its steady size.
        for (int i = 0; i < 300; ++i) {
            g.engine.begin_frame(BoostedGame::kFrame);
            builder.build(list);
            g.engine.end_frame();
        }
        ASSERT_TRUE(g.every_boost_runs());
        uint64_t composes = cache.stats().text_composes;
        long worst = 0;
        for (int i = 0; i < 150; ++i) {
            g.engine.begin_frame(BoostedGame::kFrame);
            g_allocations = 0;
            g_counting = true;
            builder.build(list);
            g_counting = false;
            worst = std::max(worst, g_allocations.load());
            g.engine.end_frame();
        }
        EXPECT_EQ(worst, 0) << "allocations in the worst steady frame";
        EXPECT_GT(cache.stats().text_composes, composes + 150) << "texts changed every frame";
    }
}

}  // namespace
}  // namespace tr::test
