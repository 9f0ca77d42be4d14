#pragma once
// Number labels without pango: the wood counter, timers and hit numbers change every
// frame, and laying out and stroking their outline anew each time costs far more than
// the rest of the frame. Their few glyphs (digits, separators, signs) are rendered
// once per font look (size, weight, colour, outline) at four sub-pixel positions and
// kept; a changed text is composed from them by copying pixels, outlines first and
// fills over them, as the full text renderer paints them.
#include <cstdint>
#include <memory>
#include <string_view>

#include "render/text/text.h"

typedef struct _cairo_surface cairo_surface_t;

namespace tr::render {

struct ComposedText {
    int width = 0, height = 0;  // texels of the text (the surface may be larger)
};

class GlyphCache {
public:
    GlyphCache();
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // True when the style is one the cache draws like render_text: only glyphs of
    // number labels in one colour (a colour tag around the whole text is fine),
    // nothing else in the style that changes the look.
    // A fit box is honoured: a number wider than its box shrinks as render_text
    // shrinks it.
    static bool handles(const TextStyle& style);

    // Composes the text into `surface`, which is reused when it is large enough and
    // otherwise replaced by a new one (the caller then owns both the old and the new
    // surface). Texels outside the returned size are transparent. False when the
    // text cannot be composed here (it would wrap, or the style is not handled):
    // render it with render_text instead.
    bool compose(const TextStyle& style, float pixel_scale, cairo_surface_t*& surface, ComposedText& out);

    void clear();                // forget every glyph (after a pixel scale change)
    size_t glyph_pictures() const;  // glyph renders kept, for tests and benchmarks

private:
    float fitted_size(const TextStyle& style, std::string_view text, float pixel_scale);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tr::render
