/*
 * Checks when TextureCache paints, renders or reuses a picture, read from its counters. Sprites
 * are looked up by name and keep their id; texts live in slots that the caller creates, fills and
 * releases. An entry's generation changes when its picture does, which tells a backend to upload
 * again. A new pixel scale takes effect at the next lookup, so the tests look up again before they
 * measure.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include "render/art/art.h"
#include "render/draw/texture_cache.h"
#include "render/text/text.h"

namespace tr::render {
namespace {

std::string some_known_sprite(size_t i = 0) {
    std::vector<std::string> names = art::all_names();
    // With too few sprites known, the fallback still gives different names for different indices:
    // 0 becomes "item1", 1 becomes "item2".
    return i < names.size() ? names[i] : "item" + std::to_string(i + 1);
}

TEST(TextureCache, SpritesArePaintedOnceAndKeptByName) {
    TextureCache cache;
    std::string name = some_known_sprite();
    uint32_t a = cache.sprite(name);
    uint32_t b = cache.sprite(std::string_view(name));
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.stats().sprite_paints, 1u);
    ASSERT_NE(cache.info(a), nullptr);
    EXPECT_GT(cache.info(a)->width, 0);
    EXPECT_NE(cache.sprite(some_known_sprite(1)), a);
    EXPECT_EQ(cache.stats().sprite_paints, 2u);
    // Id 0 and the id limit itself lie outside the valid ids, and asking for them gives null.
    EXPECT_EQ(cache.info(0), nullptr);
    EXPECT_EQ(cache.info(cache.id_limit()), nullptr);
}

TEST(TextureCache, TextSlotRerendersOnlyWhenItsStyleChanges) {
    TextureCache cache;
    uint32_t slot = cache.new_text_slot();
    EXPECT_EQ(cache.info(slot), nullptr);  // nothing to draw before the first text
    // The letters matter: a label made only of number characters is composed from glyphs and would
    // not count in text_renders.
    TextStyle style{.text = "Wood 12"};
    EXPECT_EQ(cache.text(slot, style), slot);
    uint32_t gen = cache.info(slot)->generation;
    for (int frame = 0; frame < 5; ++frame) cache.text(slot, style);
    EXPECT_EQ(cache.stats().text_renders, 1u);
    EXPECT_EQ(cache.info(slot)->generation, gen);

    style.rgba = 0xff0000ff;  // any field counts, not only the text
    cache.text(slot, style);
    EXPECT_EQ(cache.stats().text_renders, 2u);
    EXPECT_NE(cache.info(slot)->generation, gen);

    // Two labels with the same text keep separate slots but share one rendering,
    // also when a label comes back to a text shown a moment ago.
    uint32_t other = cache.new_text_slot();
    // The style is still the red "Wood 12" that the first slot shows, so this is a reuse and the
    // render count stays at 2.
    cache.text(other, style);
    EXPECT_NE(other, slot);
    EXPECT_EQ(cache.stats().text_renders, 2u);
    EXPECT_EQ(cache.stats().text_reuses, 1u);
    EXPECT_EQ(cache.info(other)->width, cache.info(slot)->width);
    style.text = "Lv.7";
    cache.text(other, style);
    style.text = "Wood 12";
    // "Lv.7" was the third render; going back to the red "Wood 12" finds the remembered picture
    // and adds none.
    cache.text(other, style);
    EXPECT_EQ(cache.stats().text_renders, 3u);
    // A new pixel scale renders afresh: the remembered texts have the old texel size.
    cache.set_pixel_scale(2);
    cache.text(other, {.text = "Lv.7"});
    EXPECT_EQ(cache.stats().text_renders, 4u);
    cache.release_text_slot(slot);
    EXPECT_NE(cache.info(other), nullptr) << "a shared rendering outlives the slot that made it";
}

TEST(TextureCache, ReleasedSlotIsReusedWithAFreshGeneration) {
    TextureCache cache;
    uint32_t slot = cache.new_text_slot();
    cache.text(slot, {.text = "old"});
    // Copied as a number, since the slot's info is gone once it is released.
    uint32_t old_gen = cache.info(slot)->generation;
    cache.release_text_slot(slot);
    EXPECT_EQ(cache.info(slot), nullptr);
    uint32_t again = cache.new_text_slot();
    cache.text(again, {.text = "old"});  // same text: the slot is new, the rendering shared
    ASSERT_NE(cache.info(again), nullptr);
    EXPECT_NE(cache.info(again)->generation, old_gen) << "backends must upload the new slot";
    EXPECT_EQ(cache.stats().text_renders, 1u);
    EXPECT_EQ(cache.stats().text_reuses, 1u);
}

TEST(TextureCache, PixelScaleChangeRepaintsOnNextLookup) {
    TextureCache cache(1.0f);
    std::string name = some_known_sprite();
    uint32_t sprite = cache.sprite(name);
    uint32_t slot = cache.new_text_slot();
    TextStyle style{.text = "Lv.5"};
    cache.text(slot, style);
    // Sizes are copied out now because the same ids describe the repainted pictures after the
    // scale change.
    int sprite_w = cache.info(sprite)->width, text_w = cache.info(slot)->width;
    float units = cache.info(sprite)->units_w;

    cache.set_pixel_scale(2.0f);
    EXPECT_EQ(cache.sprite(name), sprite);
    cache.text(slot, style);
    EXPECT_NEAR(cache.info(sprite)->width, 2 * sprite_w, 1);
    EXPECT_NEAR(cache.info(slot)->width, 2 * text_w, 3);
    // Only the texel count doubles; the size in canvas units stays, so layouts do not move.
    EXPECT_EQ(cache.info(sprite)->units_w, units);
    EXPECT_EQ(cache.stats().sprite_paints, 2u);
    EXPECT_EQ(cache.stats().text_renders, 2u);

    cache.repaint_texts();  // a language switch: texts only
    cache.sprite(name);
    // The style is unchanged, yet the count rises to 3: repaint_texts also makes the cache forget
    // remembered renderings, otherwise this would be a reuse.
    cache.text(slot, style);
    EXPECT_EQ(cache.stats().sprite_paints, 2u);
    EXPECT_EQ(cache.stats().text_renders, 3u);
}

}  // namespace
}  // namespace tr::render
