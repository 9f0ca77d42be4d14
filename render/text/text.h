#pragma once
// Label texts drawn with pango: every language of the game through fontconfig's
// fallback ("Noto Sans" bold first; Hangul, Kana and Hanzi fall back to Noto Sans
// CJK), the UI kit's colour tags, an optional outline under the fill.
#include <cstdint>
#include <string>
#include <string_view>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tr::render {

struct TextStyle {
    std::string text;               // may hold colour tags; invalid UTF-8 is repaired
    float size = 28;                // em size in canvas units
    uint32_t rgba = 0xffffffff;     // colour of untagged text, 0xRRGGBBAA
    enum Align { Left, Center, Right } align = Center;
    float max_width = 0;            // canvas units; 0 = no wrap. Lines break at word
                                    // boundaries only (between characters in Chinese and Japanese)
    // Fitting: the text must stay inside fit_w x fit_h (canvas units, 0 = unbounded);
    // when it does not, its size shrinks towards min_size (0 = never shrinks).
    float fit_w = 0, fit_h = 0, min_size = 0;
    bool bold = true;
    float outline = 0;              // stroke width each side of the glyphs, canvas units
    uint32_t outline_rgba = 0x2b1d14ff;
    bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
    float units_w = 0, units_h = 0;  // size of the returned surface in canvas units
    int unknown_glyphs = 0;          // glyphs no installed font has (drawn as boxes)
    // The laid-out text itself (without the surface's padding), canvas units.
    float size = 0;                  // font size drawn at, after fitting
    float text_w = 0, text_h = 0;    // logical size of the lines
    float box_w = 0;                 // width the lines are aligned in (max_width when wrapping)
    int lines = 0;
    bool fits = true;                // inside fit_w x fit_h (always true without a fit box)
    bool broke_word = false;         // a line starts inside a word
};

// A new ARGB32 surface (caller owns it) holding the text at pixel_scale texels per
// canvas unit. Lines are aligned inside the widest line, or inside max_width when
// it wraps (the surface is then max_width wide); the surface is padded evenly so
// that its centre is the centre of the text box. An empty text is a 1 x 1
// transparent surface with a size of 0 x 0 units.
cairo_surface_t* render_text(const TextStyle& style, float pixel_scale, float* units_w,
                             float* units_h);
cairo_surface_t* render_text(const TextStyle& style, float pixel_scale, TextMetrics& metrics);

// Lays the text out (with fitting) without drawing it: what render_text would draw.
void measure_text(const TextStyle& style, float pixel_scale, TextMetrics& metrics);

// One line of text for a painted picture, added to cr's current path (nothing is
// filled): the labels' fonts with the same per-character fallback, bold, `size` in
// cr's user units, shrunk to no wider than max_w (0 = never shrinks), its ink centred
// on cx and its baseline at `baseline`. `lang` ("zh-tw", "zh-cn", "ja"; "" = none)
// picks the regional Han forms; the labels' language never changes a picture.
// The painter strokes and fills the path.
struct PathText {
    double size = 0;                            // size drawn at, after shrinking
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;      // ink extents in user units (y down)
    int unknown_glyphs = 0;                     // glyphs no installed font has
};
PathText text_path(cairo_t* cr, std::string_view text, double cx, double baseline, double size, double max_w,
                   std::string_view lang = {});

// The language of the texts ("ko", "ja", "zh-cn", "zh-tw", "ru", "vi", ...): picks the
// regional glyph forms of Han characters that several languages share. Texts
// rendered afterwards use it ("" = the process locale); textures already made keep
// their look until TextureCache::repaint_texts().
void set_text_language(std::string_view code);

}  // namespace tr::render
