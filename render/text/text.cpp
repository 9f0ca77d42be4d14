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
        font = pango_font_description_new();
        pango_font_description_set_family_static(font, "Noto Sans");
    }
    ~PangoState() {
        pango_font_description_free(font);
        g_object_unref(layout);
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

// Lays the text out in the shared layout; false when there is nothing to draw.
bool lay_out(const TextStyle& style, float pixel_scale) {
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
    double px = std::clamp(double(style.size) * pixel_scale, 1.0, 2048.0);
    pango_font_description_set_absolute_size(p.font, px * PANGO_SCALE);
    pango_layout_set_font_description(p.layout, p.font);
    pango_layout_set_text(p.layout, p.tagged.text.data(), int(p.tagged.text.size()));
    PangoAttrList* attrs = colour_attributes(p.tagged);
    pango_layout_set_attributes(p.layout, attrs);
    pango_attr_list_unref(attrs);
    if (style.max_width > 0) {
        double w = std::min(double(style.max_width) * pixel_scale, double(kMaxTexels));
        pango_layout_set_width(p.layout, int(w * PANGO_SCALE));
        pango_layout_set_wrap(p.layout, PANGO_WRAP_WORD_CHAR);  // CJK has no spaces
    } else {
        pango_layout_set_width(p.layout, -1);
    }
    pango_layout_set_alignment(p.layout, style.align == TextStyle::Left    ? PANGO_ALIGN_LEFT
                                         : style.align == TextStyle::Right ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_CENTER);
    return true;
}

}  // namespace

void set_text_language(std::string_view code) {
    PangoState& p = pango_state();
    std::string tag(code);
    pango_context_set_language(p.context, pango_language_from_string(tag.empty() ? nullptr : tag.c_str()));
    pango_layout_context_changed(p.layout);
}

cairo_surface_t* render_text(const TextStyle& style, float pixel_scale, TextMetrics& metrics) {
    metrics = {};
    if (!(pixel_scale > 0)) pixel_scale = 1;
    if (!lay_out(style, pixel_scale)) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    PangoLayout* layout = pango_state().layout;
    metrics.unknown_glyphs = pango_layout_get_unknown_glyphs_count(layout);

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

cairo_surface_t* render_text(const TextStyle& style, float pixel_scale, float* units_w, float* units_h) {
    TextMetrics m;
    cairo_surface_t* s = render_text(style, pixel_scale, m);
    if (units_w) *units_w = m.units_w;
    if (units_h) *units_h = m.units_h;
    return s;
}

}  // namespace tr::render
