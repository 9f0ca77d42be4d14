#include "render/text/glyph_cache.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "render/text/colour_tags.h"

namespace tr::render {
namespace {

// The glyphs of number labels, as UTF-8: digits, grouping and decimal marks, signs,
// the exponent form's "E", and what timers, ratios and multipliers use.
constexpr std::array<std::string_view, 22> kGlyphs = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".",
                                                      ",", "+", "-", "%", ":", "/", "x", " ", "E", "\xC3\x97",
                                                      "\xE2\x80\xAF"};
constexpr int kTimes = 20;       // "×"
constexpr int kNarrowSpace = 21;  // the French and Russian thousands mark
constexpr int kPhases = 4;           // sub-pixel pen positions per texel
constexpr size_t kMaxFonts = 48;     // font looks kept before all are dropped
constexpr int kMaxTexels = 8192;     // as render_text: a label never needs more

// The glyph starting at byte i of text and its length in bytes; -1 for any other
// character.
int next_glyph(std::string_view text, size_t i, size_t& len) {
    static const std::array<int8_t, 128> table = [] {
        std::array<int8_t, 128> t{};
        t.fill(-1);
        for (size_t g = 0; g < kGlyphs.size(); ++g)
            if (kGlyphs[g].size() == 1) t[size_t(uint8_t(kGlyphs[g][0]))] = int8_t(g);
        return t;
    }();
    auto c = uint8_t(text[i]);
    len = 1;
    if (c < 128) return table[c];
    if (text.substr(i, 2) == kGlyphs[kTimes]) {
        len = 2;
        return kTimes;
    }
    if (text.substr(i, 3) == kGlyphs[kNarrowSpace]) {
        len = 3;
        return kNarrowSpace;
    }
    return -1;
}

// Calls f(glyph index) for each glyph of a text that is all number glyphs.
template <typename F>
void for_each_glyph(std::string_view text, F&& f) {
    size_t len = 1;
    for (size_t i = 0; i < text.size(); i += len) f(next_glyph(text, i, len));
}

// The text without its colour tags and its one colour: false when the tags give it
// more than one colour (the full renderer draws those).
bool single_colour(std::string_view text, uint32_t base_rgba, TaggedText& tagged, std::string_view& plain,
                   uint32_t& rgba) {
    if (text.find('[') == std::string_view::npos) {
        plain = text;
        rgba = base_rgba;
        return true;
    }
    parse_colour_tags(text, base_rgba, tagged);
    if (tagged.spans.size() != 1) return false;
    plain = tagged.text;
    rgba = tagged.spans[0].rgba;
    return true;
}

void set_source(cairo_t* cr, uint32_t rgba) {
    cairo_set_source_rgba(cr, ((rgba >> 24) & 0xff) / 255.0, ((rgba >> 16) & 0xff) / 255.0,
                          ((rgba >> 8) & 0xff) / 255.0, (rgba & 0xff) / 255.0);
}

// Premultiplied ARGB texels of one layer of a glyph, cut to its ink; x0, y0 place its
// top-left relative to the pen (whole texels) and the top of the line.
struct Layer {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint32_t> texels;
};

struct Glyph {
    bool ready = false;
    Layer outline, fill;
};

struct FontKey {
    float px = 0;          // em size in texels
    bool bold = true;
    uint32_t rgba = 0;
    float outline_px = 0;  // texels each side
    uint32_t outline_rgba = 0;
    bool operator==(const FontKey&) const = default;
};

struct Font {
    FontKey key;
    double line_h = 0;                       // texels, as pango's logical line box
    std::array<double, kGlyphs.size()> advance{};  // texels; < 0 = not measured yet
    std::array<std::array<Glyph, kPhases>, kGlyphs.size()> glyphs;
};

// Copies the ink of an ARGB32 surface into a layer.
Layer cut(cairo_surface_t* s, int origin_x, int origin_y) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    Layer l;
    if (x1 < 0) return l;
    l.x0 = x0 - origin_x;
    l.y0 = y0 - origin_y;
    l.w = x1 - x0 + 1;
    l.h = y1 - y0 + 1;
    l.texels.resize(size_t(l.w) * size_t(l.h));
    for (int y = 0; y < l.h; ++y)
        std::memcpy(&l.texels[size_t(y) * size_t(l.w)], data + (y0 + y) * stride + x0 * 4, size_t(l.w) * 4);
    return l;
}

// Source over destination, both premultiplied.
void blend(const Layer& l, unsigned char* data, int stride, int x, int y) {
    for (int row = 0; row < l.h; ++row) {
        const uint32_t* src = &l.texels[size_t(row) * size_t(l.w)];
        auto* dst = reinterpret_cast<uint32_t*>(data + (y + row) * stride) + x;
        for (int i = 0; i < l.w; ++i) {
            uint32_t s = src[i], a = s >> 24;
            if (a == 0) continue;
            if (a == 255 || dst[i] == 0) {
                dst[i] = s;
                continue;
            }
            uint32_t d = dst[i], k = 255 - a;
            // (d * k + 127) / 255 on two channels at a time.
            uint32_t rb = (d & 0x00ff00ffu) * k + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            uint32_t ag = ((d >> 8) & 0x00ff00ffu) * k + 0x00800080u;
            ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
            dst[i] = s + (rb | ag);
        }
    }
}

}  // namespace

struct GlyphCache::Impl {
    PangoFontMap* font_map = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    PangoFontDescription* font = nullptr;
    std::vector<std::unique_ptr<Font>> fonts;
    size_t pictures = 0;
    struct Placed {
        const Glyph* glyph;
        int pen_x;  // whole texels from the box's left edge
    };
    std::vector<Placed> placed;

    // Advances and line height of every glyph at a reference size, per weight.
    static constexpr double kReferencePx = 64;
    struct Reference {
        bool ready = false;
        double line_h = 0;
        std::array<double, kGlyphs.size()> advance{};
    };
    std::array<Reference, 2> references;
    Reference& reference(bool bold) {
        Reference& r = references[bold ? 1 : 0];
        if (r.ready) return r;
        r.ready = true;
        FontKey k{float(kReferencePx), bold, 0, 0, 0};
        PangoRectangle logical;
        for (size_t gi = 0; gi < kGlyphs.size(); ++gi) {
            set_font(k, kGlyphs[gi].data(), int(kGlyphs[gi].size()));
            pango_layout_get_extents(layout, nullptr, &logical);
            r.advance[gi] = double(logical.width) / PANGO_SCALE;
        }
        r.line_h = double(logical.height) / PANGO_SCALE;
        return r;
    }

    // The same font setup as the label renderer, so glyphs look the same.
    Impl() {
        font_map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(font_map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        layout = pango_layout_new(context);
        font = pango_font_description_new();
        pango_font_description_set_family_static(font, "Noto Sans");
        placed.reserve(64);
    }
    ~Impl() {
        pango_font_description_free(font);
        g_object_unref(layout);
        g_object_unref(context);
        g_object_unref(font_map);
    }

    void set_font(const FontKey& k, const char* text, int len) {
        pango_font_description_set_weight(font, k.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(font, double(k.px) * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_text(layout, text, len);
        pango_layout_set_attributes(layout, nullptr);
        pango_layout_set_width(layout, -1);
    }

    Font& font_for(const FontKey& k) {
        for (auto& f : fonts)
            if (f->key == k) return *f;
        if (fonts.size() >= kMaxFonts) {
            fonts.clear();
            pictures = 0;
        }
        auto f = std::make_unique<Font>();
        f->key = k;
        f->advance.fill(-1);
        set_font(k, "0", 1);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        f->line_h = double(logical.height) / PANGO_SCALE;
        fonts.push_back(std::move(f));
        // Every glyph at every phase now: a look's later texts then never render.
        Font& made = *fonts.back();
        for (int gi = 0; gi < int(kGlyphs.size()); ++gi)
            for (int phase = 0; phase < kPhases; ++phase) glyph(made, gi, phase);
        return made;
    }

    double advance(Font& f, int gi) {
        if (f.advance[size_t(gi)] >= 0) return f.advance[size_t(gi)];
        set_font(f.key, kGlyphs[size_t(gi)].data(), int(kGlyphs[size_t(gi)].size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        f.advance[size_t(gi)] = double(logical.width) / PANGO_SCALE;
        return f.advance[size_t(gi)];
    }

    const Glyph& glyph(Font& f, int gi, int phase) {
        Glyph& g = f.glyphs[size_t(gi)][size_t(phase)];
        if (g.ready) return g;
        g.ready = true;
        const FontKey& k = f.key;
        int pad = int(std::ceil(k.outline_px)) + int(std::ceil(k.px * 0.25f)) + 2;
        int w = int(std::ceil(advance(f, gi))) + 2 * pad + 1, h = int(std::ceil(f.line_h)) + 2 * pad;
        set_font(k, kGlyphs[size_t(gi)].data(), int(kGlyphs[size_t(gi)].size()));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        double ox = pad + double(phase) / kPhases;
        if (k.outline_px > 0) {
            cairo_move_to(cr, ox, pad);
            pango_cairo_layout_path(cr, layout);
            set_source(cr, k.outline_rgba);
            cairo_set_line_width(cr, 2 * double(k.outline_px));
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            g.outline = cut(s, pad, pad);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_move_to(cr, ox, pad);
        set_source(cr, k.rgba);
        pango_cairo_show_layout(cr, layout);
        cairo_destroy(cr);
        g.fill = cut(s, pad, pad);
        cairo_surface_destroy(s);
        ++pictures;
        return g;
    }
};

GlyphCache::GlyphCache() : impl_(std::make_unique<Impl>()) {}
GlyphCache::~GlyphCache() = default;

namespace {

// The text to compose and its fill colour: the label's text without its colour tags
// when the whole of it has one colour and every character is a number glyph; false
// otherwise, or when any other part of the style (present or added later) is not at
// its default. Buffers are kept between calls, so the check allocates nothing.
bool number_text(const TextStyle& style, std::string_view& plain, uint32_t& rgba) {
    if (style.text.empty() || style.text.size() > 64) return false;
    thread_local TaggedText tagged;
    if (!single_colour(style.text, style.rgba, tagged, plain, rgba) || plain.empty() || plain.size() > 48) return false;
    bool all = true;
    for_each_glyph(plain, [&](int gi) { all = all && gi >= 0; });
    if (!all) return false;
    thread_local TextStyle probe;
    TextStyle fresh;
    fresh.text = std::move(probe.text);
    probe = std::move(fresh);
    probe.text.assign(style.text);
    probe.size = style.size;
    probe.rgba = style.rgba;
    probe.align = style.align;
    probe.max_width = style.max_width;
    probe.fit_w = style.fit_w;
    probe.fit_h = style.fit_h;
    probe.min_size = style.min_size;
    probe.bold = style.bold;
    probe.outline = style.outline;
    probe.outline_rgba = style.outline_rgba;
    return probe == style;
}

}  // namespace

bool GlyphCache::handles(const TextStyle& style) {
    std::string_view plain;
    uint32_t rgba;
    return number_text(style, plain, rgba);
}

// The size a boxed label is drawn at, as the label renderer fits it: the full size
// when the line fits the box, else the largest size down to min_size that does. The
// glyphs' unhinted advances grow in proportion to the size, so one measure at a
// reference size answers for every size; the result is rounded down to a twentieth
// of a unit (as fine as the renderer's own search) so that a counter that outgrows
// its box makes few new looks.
float GlyphCache::fitted_size(const TextStyle& style, std::string_view text, float pixel_scale) {
    float size = style.size;
    bool boxed = style.fit_w > 0 || style.fit_h > 0;
    if (!boxed || !(style.min_size > 0) || style.min_size >= size) return size;
    Impl& d = *impl_;
    Impl::Reference& ref = d.reference(style.bold);
    double k = double(size) * pixel_scale / Impl::kReferencePx;
    double w = 0;
    for_each_glyph(text, [&](int gi) { w += ref.advance[size_t(gi)]; });
    w *= k;
    double h = ref.line_h * k;
    // Fits at full size with the renderer's quarter texel of slack; otherwise aimed
    // straight at the box, as the renderer aims.
    bool fits = !(style.fit_w > 0 && w > double(style.fit_w) * pixel_scale + 0.25) &&
                !(style.fit_h > 0 && h > double(style.fit_h) * pixel_scale + 0.25);
    if (fits) return size;
    double limit = 1;
    if (style.fit_w > 0 && w > 0) limit = std::min(limit, double(style.fit_w) * pixel_scale / w);
    if (style.fit_h > 0 && h > 0) limit = std::min(limit, double(style.fit_h) * pixel_scale / h);
    float shrunk = float(std::floor(double(size) * limit * 20) / 20);
    return std::max(style.min_size, shrunk);
}

bool GlyphCache::compose(const TextStyle& style, float pixel_scale, cairo_surface_t*& surface, ComposedText& out) {
    std::string_view text;
    uint32_t rgba = 0;
    if (!number_text(style, text, rgba)) return false;
    if (!(pixel_scale > 0)) pixel_scale = 1;
    Impl& d = *impl_;
    FontKey key{float(std::clamp(double(fitted_size(style, text, pixel_scale)) * pixel_scale, 1.0, 2048.0)),
                style.bold, rgba, std::max(0.f, style.outline * pixel_scale), style.outline_rgba};
    Font& f = d.font_for(key);

    // The pen in texels; each glyph is drawn at the sub-pixel phase nearest its pen.
    d.placed.clear();
    double pen = 0;
    for_each_glyph(text, [&](int gi) {
        double whole = std::floor(pen);
        int phase = int(std::lround((pen - whole) * kPhases));
        if (phase == kPhases) {
            phase = 0;
            whole += 1;
        }
        d.placed.push_back({&d.glyph(f, gi, phase), int(whole)});
        pen += d.advance(f, gi);
    });

    // The text box as the label renderer sizes it: the line's logical box, or the
    // wrap width with the line aligned inside it.
    int box_w = int(std::lround(pen)), box_h = int(std::lround(f.line_h));
    int shift = 0;
    if (style.max_width > 0) {
        double mw = std::min(double(style.max_width) * pixel_scale, double(kMaxTexels));
        if (pen > mw + 0.5) return false;  // it would wrap
        box_w = int(std::ceil(mw));
        if (style.align == TextStyle::Center)
            shift = int(std::lround((box_w - pen) / 2));
        else if (style.align == TextStyle::Right)
            shift = int(std::lround(box_w - pen));
    }
    // Even padding keeps the box centred and leaves room for the outline and ink.
    int pad_x = int(std::ceil(key.outline_px)) + 1, pad_y = pad_x;
    for (const Impl::Placed& p : d.placed)
        for (const Layer* l : {&p.glyph->outline, &p.glyph->fill}) {
            if (l->w == 0) continue;
            int x0 = shift + p.pen_x + l->x0, x1 = x0 + l->w;
            pad_x = std::max({pad_x, -x0, x1 - box_w});
            pad_y = std::max({pad_y, -l->y0, l->y0 + l->h - box_h});
        }
    int w = box_w + 2 * pad_x, h = box_h + 2 * pad_y;
    if (w > kMaxTexels || h > kMaxTexels) return false;

    // A surface with some room to spare, so a counter that grows by a digit or a hit
    // number of another length reuses its picture.
    bool fits = surface && cairo_image_surface_get_width(surface) >= w && cairo_image_surface_get_height(surface) >= h;
    if (!fits) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (w + 63) / 64 * 64, (h + 7) / 8 * 8);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            return false;
        }
        surface = s;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::memset(data, 0, size_t(stride) * size_t(cairo_image_surface_get_height(surface)));
    for (bool outline : {true, false})
        for (const Impl::Placed& p : d.placed) {
            const Layer& l = outline ? p.glyph->outline : p.glyph->fill;
            if (l.w) blend(l, data, stride, pad_x + shift + p.pen_x + l.x0, pad_y + l.y0);
        }
    cairo_surface_mark_dirty(surface);
    out.width = w;
    out.height = h;
    return true;
}

void GlyphCache::clear() {
    impl_->fonts.clear();
    impl_->pictures = 0;
}

size_t GlyphCache::glyph_pictures() const { return impl_->pictures; }

}  // namespace tr::render
