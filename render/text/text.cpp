#include "render/text/text.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/util/log.h"
#include "render/text/colour_tags.h"

namespace tr::render {
namespace {

// Cairo refuses surfaces beyond 32767 texels a side; a label never needs that much.
constexpr int kMaxTexels = 8192;

// Creating a font map and context makes fontconfig scan its caches: done once,
// and one layout is reused for every label.
struct PangoState {
    PangoFontMap* font_map = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    PangoLayout* path_layout = nullptr;  // painted pictures' texts (text_path)
    PangoFontDescription* font = nullptr;
    TaggedText tagged;

    PangoState() {
        font_map = pango_cairo_font_map_new();
        context = pango_font_map_create_context(font_map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        // Unhinted metrics keep a label's layout the same at every pixel scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        layout = pango_layout_new(context);
        path_layout = pango_layout_new(context);
        font = pango_font_description_new();
        pango_font_description_set_family_static(font, "Noto Sans");
    }
    ~PangoState() {
        pango_font_description_free(font);
        g_object_unref(layout);
        g_object_unref(path_layout);
        g_object_unref(context);
        g_object_unref(font_map);
    }
};

PangoState& pango_state() {
    static PangoState state;
    return state;
}

guint16 channel16(uint32_t rgba, int shift) { return guint16(((rgba >> shift) & 0xffu) * 257u); }

void set_source(cairo_t* cr, uint32_t rgba) {
    cairo_set_source_rgba(cr, ((rgba >> 24) & 0xff) / 255.0, ((rgba >> 16) & 0xff) / 255.0,
                          ((rgba >> 8) & 0xff) / 255.0, (rgba & 0xff) / 255.0);
}

PangoAttrList* colour_attributes(const TaggedText& tagged) {
    PangoAttrList* attrs = pango_attr_list_new();
    for (const ColourSpan& span : tagged.spans) {
        PangoAttribute* fg = pango_attr_foreground_new(channel16(span.rgba, 24), channel16(span.rgba, 16),
                                                       channel16(span.rgba, 8));
        // Pango reads an alpha of 0 as "not set" (opaque): the faintest alpha stands in.
        PangoAttribute* alpha = pango_attr_foreground_alpha_new(std::max<guint16>(1, channel16(span.rgba, 0)));
        for (PangoAttribute* a : {fg, alpha}) {
            a->start_index = span.begin;
            a->end_index = span.end;
            pango_attr_list_insert(attrs, a);
        }
    }
    return attrs;
}

// Scripts written without spaces between words: a line may break between any two of
// their characters. Hangul is not among them: Korean separates its words by spaces.
bool breaks_anywhere(gunichar c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool is_space(gunichar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || (g_unichar_isspace(c) && c != 0xA0); }

// No break inside a run of letters without spaces unless it holds Chinese or Japanese
// characters: "Verbessern" or "Навыки" stay whole, "自動使用" may wrap per character.
void protect_words(const std::string& text, PangoAttrList* attrs) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* run = nullptr;
    bool cjk = false;
    auto close = [&](const char* at) {
        if (run && !cjk && at > run) {
            PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
            a->start_index = guint(run - begin);
            a->end_index = guint(at - begin);
            pango_attr_list_insert(attrs, a);
        }
        run = nullptr;
        cjk = false;
    };
    for (const char* p = begin; p < end; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        if (is_space(c)) {
            close(p);
            continue;
        }
        if (!run) run = p;
        cjk = cjk || breaks_anywhere(c);
    }
    close(end);
}

// Puts the style's text, colours and wrapping into the shared layout; false when
// there is nothing to draw. The size is set apart (set_layout_size) so that fitting
// can try several sizes on one prepared text.
bool prepare_layout(const TextStyle& style, float pixel_scale) {
    PangoState& p = pango_state();
    std::string_view text = style.text;
    gchar* repaired = nullptr;
    if (!g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        repaired = g_utf8_make_valid(text.data(), gssize(text.size()));
        text = repaired;
    }
    parse_colour_tags(text, style.rgba, p.tagged);
    g_free(repaired);
    if (p.tagged.text.empty()) return false;

    pango_font_description_set_weight(p.font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_text(p.layout, p.tagged.text.data(), int(p.tagged.text.size()));
    PangoAttrList* attrs = colour_attributes(p.tagged);
    if (style.max_width > 0) protect_words(p.tagged.text, attrs);
    pango_layout_set_attributes(p.layout, attrs);
    pango_attr_list_unref(attrs);
    if (style.max_width > 0) {
        double w = std::min(double(style.max_width) * pixel_scale, double(kMaxTexels));
        pango_layout_set_width(p.layout, int(w * PANGO_SCALE));
        pango_layout_set_wrap(p.layout, PANGO_WRAP_WORD);
    } else {
        pango_layout_set_width(p.layout, -1);
    }
    pango_layout_set_alignment(p.layout, style.align == TextStyle::Left    ? PANGO_ALIGN_LEFT
                                         : style.align == TextStyle::Right ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_CENTER);
    return true;
}

void set_layout_size(float size, float pixel_scale) {
    PangoState& p = pango_state();
    double px = std::clamp(double(size) * pixel_scale, 1.0, 2048.0);
    pango_font_description_set_absolute_size(p.font, px * PANGO_SCALE);
    pango_layout_set_font_description(p.layout, p.font);
}

bool layout_fits(const TextStyle& style, float pixel_scale) {
    PangoRectangle logical;
    pango_layout_get_extents(pango_state().layout, nullptr, &logical);
    // A quarter texel of slack keeps rounding from rejecting an exact fit.
    double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;
    if (style.fit_w > 0 && w > double(style.fit_w) * pixel_scale + 0.25) return false;
    if (style.fit_h > 0 && h > double(style.fit_h) * pixel_scale + 0.25) return false;
    return true;
}

// Lays the text out at the largest size from style.size down to style.min_size that
// fits the style's box (the first try is the full size, so a text that fits costs
// one layout). Returns the size used; the layout holds it.
float fit_layout(const TextStyle& style, float pixel_scale) {
    float size = style.size;
    set_layout_size(size, pixel_scale);
    bool boxed = style.fit_w > 0 || style.fit_h > 0;
    if (!boxed || !(style.min_size > 0) || style.min_size >= size || layout_fits(style, pixel_scale)) return size;
    if (style.max_width <= 0) {
        // One line grows in proportion to its size: aim straight at the box, then step
        // down a little while rounding keeps it over (two or three layouts).
        PangoRectangle logical;
        pango_layout_get_extents(pango_state().layout, nullptr, &logical);
        double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;
        double k = 1;
        if (style.fit_w > 0 && w > 0) k = std::min(k, double(style.fit_w) * pixel_scale / w);
        if (style.fit_h > 0 && h > 0) k = std::min(k, double(style.fit_h) * pixel_scale / h);
        float guess = std::max(style.min_size, float(double(size) * k));
        for (int i = 0; i < 6; ++i) {
            set_layout_size(guess, pixel_scale);
            if (layout_fits(style, pixel_scale) || guess <= style.min_size) return guess;
            guess = std::max(style.min_size, guess * 0.985f);
        }
    }
    float lo = style.min_size, hi = size;
    set_layout_size(lo, pixel_scale);
    if (!layout_fits(style, pixel_scale)) return lo;
    // Bisection to a twentieth of a unit: about seven layouts for a long text.
    while (hi - lo > 0.05f * std::max(1.f, lo / 10)) {
        float mid = (lo + hi) / 2;
        set_layout_size(mid, pixel_scale);
        if (layout_fits(style, pixel_scale))
            lo = mid;
        else
            hi = mid;
    }
    set_layout_size(lo, pixel_scale);
    return lo;
}

// Whether a wrapped line starts inside a word: the break sits neither at a space nor
// beside a character of a script that breaks anywhere.
bool breaks_inside_word() {
    PangoLayout* layout = pango_state().layout;
    const char* text = pango_layout_get_text(layout);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        if (line->start_index <= 0) continue;
        const char* at = text + line->start_index;
        const char* before = g_utf8_prev_char(at);
        gunichar a = g_utf8_get_char(before), b = g_utf8_get_char(at);
        if (is_space(a) || is_space(b) || breaks_anywhere(a) || breaks_anywhere(b)) continue;
        return true;
    }
    return false;
}

// Fills the layout-side metrics from the shared layout.
void read_layout_metrics(const TextStyle& style, float size, float pixel_scale, TextMetrics& m) {
    PangoLayout* layout = pango_state().layout;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    m.size = size;
    m.text_w = float(double(logical.width) / PANGO_SCALE / pixel_scale);
    m.text_h = float(double(logical.height) / PANGO_SCALE / pixel_scale);
    m.box_w = style.max_width > 0 ? std::max(style.max_width, m.text_w) : m.text_w;
    m.lines = pango_layout_get_line_count(layout);
    m.fits = layout_fits(style, pixel_scale);
    m.broke_word = breaks_inside_word();
    m.unknown_glyphs = pango_layout_get_unknown_glyphs_count(layout);
}

}  // namespace

void set_text_language(std::string_view code) {
    PangoState& p = pango_state();
    std::string tag(code);
    pango_context_set_language(p.context, pango_language_from_string(tag.empty() ? nullptr : tag.c_str()));
    pango_layout_context_changed(p.layout);
}

PathText text_path(cairo_t* cr, std::string_view text, double cx, double baseline, double size, double max_w,
                   std::string_view lang) {
    PathText out;
    PangoState& p = pango_state();
    PangoLayout* layout = p.path_layout;
    pango_layout_set_text(layout, text.data(), int(text.size()));
    // A picture looks the same whatever language the labels speak (painted sprites are
    // kept on disk by name): the language is the caller's, never the texts' one.
    PangoAttrList* attrs = pango_attr_list_new();
    std::string tag = lang.empty() ? std::string("en") : std::string(lang);
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(tag.c_str())));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    PangoFontDescription* font = pango_font_description_copy_static(p.font);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    auto set_size = [&](double s) {
        pango_font_description_set_absolute_size(font, std::clamp(s, 0.5, 2048.0) * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
    };
    set_size(size);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    double ink_w = double(ink.width) / PANGO_SCALE;
    if (max_w > 0 && ink_w > max_w) {
        size *= max_w / ink_w;
        set_size(size);
        pango_layout_get_extents(layout, &ink, nullptr);
    }
    pango_font_description_free(font);
    // The layout's origin is the top of its first line: lift it by the baseline.
    double base = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    double ix = double(ink.x) / PANGO_SCALE, iw = double(ink.width) / PANGO_SCALE;
    double ox = cx - (ix + iw / 2), oy = baseline - base;
    cairo_move_to(cr, ox, oy);
    pango_cairo_layout_path(cr, layout);
    out.size = size;
    out.x0 = ox + ix;
    out.x1 = out.x0 + iw;
    out.y0 = oy + double(ink.y) / PANGO_SCALE;
    out.y1 = out.y0 + double(ink.height) / PANGO_SCALE;
    out.unknown_glyphs = pango_layout_get_unknown_glyphs_count(layout);
    return out;
}

cairo_surface_t* render_text(const TextStyle& style, float pixel_scale, TextMetrics& metrics) {
    metrics = {};
    if (!(pixel_scale > 0)) pixel_scale = 1;
    if (!prepare_layout(style, pixel_scale)) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    PangoLayout* layout = pango_state().layout;
    read_layout_metrics(style, fit_layout(style, pixel_scale), pixel_scale, metrics);

    PangoRectangle ink, box;
    pango_layout_get_pixel_extents(layout, &ink, &box);
    if (style.max_width > 0) {
        box.x = 0;
        box.width = int(std::ceil(std::min(double(style.max_width) * pixel_scale, double(kMaxTexels))));
    }
    // Even padding keeps the text box centred in the surface while leaving room for
    // the outline and for glyphs that reach past their line (diacritics, swashes).
    double outline_px = std::max(0.0, double(style.outline) * pixel_scale);
    int pad_x = std::max({int(std::ceil(outline_px)) + 1, box.x - ink.x, ink.x + ink.width - box.x - box.width});
    int pad_y = std::max({int(std::ceil(outline_px)) + 1, box.y - ink.y, ink.y + ink.height - box.y - box.height});
    int w = box.width + 2 * pad_x, h = box.height + 2 * pad_y;
    if (w > kMaxTexels || h > kMaxTexels) {
        Log::once(LogLevel::Warning, "text:oversize", "a label text exceeds the texture limit and is cut");
        w = std::min(w, kMaxTexels);
        h = std::min(h, kMaxTexels);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, pad_x - box.x, pad_y - box.y);
    if (outline_px > 0) {
        cairo_move_to(cr, 0, 0);
        pango_cairo_layout_path(cr, layout);
        set_source(cr, style.outline_rgba);
        cairo_set_line_width(cr, 2 * outline_px);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 0, 0);
    set_source(cr, style.rgba);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    metrics.units_w = float(w) / pixel_scale;
    metrics.units_h = float(h) / pixel_scale;
    return surface;
}

void measure_text(const TextStyle& style, float pixel_scale, TextMetrics& metrics) {
    metrics = {};
    if (!(pixel_scale > 0)) pixel_scale = 1;
    if (!prepare_layout(style, pixel_scale)) return;
    read_layout_metrics(style, fit_layout(style, pixel_scale), pixel_scale, metrics);
}

cairo_surface_t* render_text(const TextStyle& style, float pixel_scale, float* units_w, float* units_h) {
    TextMetrics m;
    cairo_surface_t* s = render_text(style, pixel_scale, m);
    if (units_w) *units_w = m.units_w;
    if (units_h) *units_h = m.units_h;
    return s;
}

}  // namespace tr::render
