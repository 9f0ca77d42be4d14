/*
 * Exercises the on-disk sprite store through the TextureCache that uses it: one store and cache
 * paint sprites into a temporary folder, then fresh ones over the same folder show what is read
 * back, rejected or discarded. The counters tell a disk load from a paint, and comparing texels
 * confirms the picture itself. A write may finish after sprite() returns, so the tests call
 * wait_for_writes() before they expect a file.
 */
#include "render/draw/sprite_disk_cache.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "render/art/art.h"
#include "render/draw/texture_cache.h"

namespace tr::render {
namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart. Declare it before any store, so
// that the folder is removed only after the stores are destroyed.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tr_sprites_" + std::to_string(::getpid()));
    TempDir() { fs::remove_all(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Compares row by row, w * 4 bytes each, because strides may differ and padding is not picture.
// Both surfaces must have four-byte pixels.
bool same_texels(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    for (int y = 0; y < h; ++y)
        if (std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                        cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b), size_t(w) * 4) != 0)
            return false;
    return true;
}

std::vector<fs::path> files_under(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

// A second run reads what the first painted: same texels, same natural size, no paint.
TEST(SpriteDiskCache, SecondRunReadsTheSpritesTheFirstPainted) {
    TempDir dir;
    std::vector<std::string> names = art::all_names();
    ASSERT_GE(names.size(), 2u);
    cairo_surface_t* painted = nullptr;
    float units_w = 0;
    {
        SpriteDiskCache store(dir.path.string(), "v1-art");
        TextureCache cache(1.5f);
        cache.set_sprite_store(&store);
        const TextureInfo* info = cache.info(cache.sprite(names[0]));
        // The extra reference keeps the painted surface alive after this cache is gone, for the
        // comparison below.
        painted = cairo_surface_reference(info->surface);
        units_w = info->units_w;
        cache.sprite(names[1]);
        cache.sprite("no-such-sprite");  // the placeholder is not kept
        store.wait_for_writes();
        EXPECT_EQ(store.stats().writes, 2u);
        EXPECT_EQ(cache.stats().sprite_paints, 3u);
    }
    SpriteDiskCache store(dir.path.string(), "v1-art");
    // The scale and the build string must equal the first run's, or the lookup would miss.
    TextureCache cache(1.5f);
    cache.set_sprite_store(&store);
    const TextureInfo* info = cache.info(cache.sprite(names[0]));
    EXPECT_EQ(cache.stats().sprite_paints, 0u);
    EXPECT_EQ(cache.stats().sprite_cache_loads, 1u);
    EXPECT_TRUE(same_texels(info->surface, painted));
    EXPECT_EQ(info->units_w, units_w);
    cairo_surface_destroy(painted);

    // Another pixel scale is another picture.
    cache.set_pixel_scale(2.f);
    cache.sprite(names[0]);
    EXPECT_EQ(cache.stats().sprite_paints, 1u);
}

// A damaged file (a flipped texel, a cut tail, a foreign file under the name) is
// ignored, removed and painted again; a store of another build ignores and removes the
// old build's folder.
TEST(SpriteDiskCache, DamagedOrStaleFilesAreIgnoredAndRebuilt) {
    TempDir dir;
    std::string name = art::all_names().front();
    {
        SpriteDiskCache store(dir.path.string(), "v1");
        TextureCache cache;
        cache.set_sprite_store(&store);
        cache.sprite(name);
        store.wait_for_writes();
    }
    std::vector<fs::path> files = files_under(dir.path);
    ASSERT_EQ(files.size(), 1u);
    const fs::path file = files[0];
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Truncating matters: a shorter variant would otherwise keep the tail of the longer file
    // before it.
    auto damage = [&](std::string bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    std::string flipped = good;
    // One bit changes and the length stays the same, so a size check alone would not notice.
    flipped[flipped.size() / 2] ^= 0x40;
    for (const std::string& bad : {flipped, good.substr(0, good.size() - 7), std::string("not a picture"), good + "x"}) {
        damage(bad);
        // A new store each round starts its counters at zero, so the rejection counted is this
        // round's.
        SpriteDiskCache store(dir.path.string(), "v1");
        float w = 0, h = 0;
        EXPECT_EQ(store.load(name, 1.f, w, h), nullptr);
        EXPECT_EQ(store.stats().rejected, 1u);
        EXPECT_FALSE(fs::exists(file)) << "a damaged file is removed";
        TextureCache cache;
        cache.set_sprite_store(&store);
        cache.sprite(name);
        EXPECT_EQ(cache.stats().sprite_paints, 1u);
        store.wait_for_writes();
        EXPECT_TRUE(fs::exists(file)) << "and written anew";
    }

    // A pipe or a link in an entry's place: not waited on, not followed, painted again.
    const fs::path outside = dir.path.parent_path() / ("tr_sprites_outside_" + std::to_string(::getpid()));
    // The link's target holds valid bytes, so a store that followed the link would load a picture
    // instead of returning null.
    std::ofstream(outside) << good;
    for (int kind = 0; kind < 2; ++kind) {
        fs::remove(file);
        // Opening a pipe for reading normally blocks until a writer appears, so a careless load
        // would hang here.
        if (kind == 0) ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        else fs::create_symlink(outside, file);
        SpriteDiskCache store(dir.path.string(), "v1");
        float w = 0, h = 0;
        EXPECT_EQ(store.load(name, 1.f, w, h), nullptr) << kind;
        TextureCache cache;
        cache.set_sprite_store(&store);
        cache.sprite(name);
        store.wait_for_writes();
        // symlink_status looks at the entry itself; a plain status would follow a link and report
        // its target as a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << kind << ": written anew as a file of its own";
        EXPECT_EQ(fs::file_size(outside), good.size());
    }
    // This file lies beside the temporary folder, so TempDir does not remove it.
    fs::remove(outside);

    SpriteDiskCache other(dir.path.string(), "v2", /*max_bytes=*/100);
    other.wait_for_writes();
    float w = 0, h = 0;
    EXPECT_EQ(other.load(name, 1.f, w, h), nullptr);
    // A picture of another build counts as a miss, not as a rejected file.
    EXPECT_EQ(other.stats().misses, 1u);
    EXPECT_TRUE(files_under(dir.path).empty()) << "the old build's pictures are gone";
    TextureCache cache;
    cache.set_sprite_store(&other);
    cache.sprite(name);
    other.wait_for_writes();
    EXPECT_TRUE(files_under(dir.path).empty()) << "nothing is written past the size limit";
}

}  // namespace
}  // namespace tr::render
