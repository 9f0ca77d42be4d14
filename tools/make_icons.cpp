// Paints the desktop icon from the game's own art at every size a desktop looks
// for, as OUT_DIR/hicolor/<N>x<N>/apps/<app id>.png.
//
//   tr_make_icons OUT_DIR [SIZE...]        sizes default to 16 32 48 64 128 256 512
//
// Exits 1 when the icon sprite is not painted by the art module (a placeholder
// must never be installed) or when a file cannot be written; 2 on a bad argument.
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "render/art/art.h"

namespace {

constexpr std::string_view kAppId = "io.timberlinerush.TimberlineRush";
constexpr std::string_view kIconSprite = "app_icon";
constexpr int kMinSize = 8, kMaxSize = 1024;

// Paints the sprite scaled to fit a size x size square, centred, on transparency.
bool write_icon(const tr::art::SpriteSize& natural, int size, const std::filesystem::path& file) {
    const float scale = float(size) / float(std::max(natural.w, natural.h));
    cairo_surface_t* art = tr::art::paint(kIconSprite, scale);
    cairo_surface_t* square = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(square);
    const int aw = cairo_image_surface_get_width(art), ah = cairo_image_surface_get_height(art);
    cairo_set_source_surface(cr, art, (size - std::min(aw, size)) / 2.0, (size - std::min(ah, size)) / 2.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(square, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(square);
    cairo_surface_destroy(art);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]).starts_with("-")) {
        std::fprintf(stderr, "usage: tr_make_icons OUT_DIR [SIZE...]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        int v = 0;
        const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
        if (ec != std::errc() || end != arg.data() + arg.size() || v < kMinSize || v > kMaxSize) {
            std::fprintf(stderr, "tr_make_icons: size \"%s\" is not a whole number from %d to %d\n",
                         argv[i], kMinSize, kMaxSize);
            return 2;
        }
        sizes.push_back(v);
    }
    if (sizes.empty()) sizes = {16, 32, 48, 64, 128, 256, 512};

    const auto natural = tr::art::size_of(kIconSprite);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        std::fprintf(stderr, "tr_make_icons: the art module does not paint \"%.*s\"\n",
                     int(kIconSprite.size()), kIconSprite.data());
        return 1;
    }
    for (int size : sizes) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / "hicolor" / dim / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::filesystem::path file = dir / (std::string(kAppId) + ".png");
        if (ec || !write_icon(*natural, size, file)) {
            std::fprintf(stderr, "tr_make_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
