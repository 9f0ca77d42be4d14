/*
 * Colour arithmetic, seeded random numbers and the path, fill and outline steps that sprites are
 * drawn with on a cairo context. A path function appends to the context's current path; a fill or
 * stroke then consumes it, unless asked to preserve it for the next step. Path functions don't
 * clear what is already there, so a painter calls cairo_new_path before each separate shape, as
 * the ready-made shapes here do. The path, source and line settings live in the context and carry
 * over between calls; the only state kept outside it is the count of missing glyphs.
 */
#include "render/art/paint_kit.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "engine/util/log.h"

namespace tr::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::atomic<int> g_missing_glyphs{0};  // glyphs painted as the missing-glyph box

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

cairo_pattern_t* add_stops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.c.a);
    return p;
}

// Takes ownership of the pattern: cairo_set_source holds its own reference, so the destroy at the
// end drops only the creator's. The pattern must not be used after this call, though it stays the
// context's source.
void fill_with(cairo_t* cr, cairo_pattern_t* p, bool preserve) {
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

// ---- Colour ---------------------------------------------------------------------

Rgba mix(Rgba a, Rgba b, double t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The white target carries c's own alpha, so mixing changes the colour and leaves transparency
// alone.
Rgba lighten(Rgba c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darken(Rgba c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgba with_alpha(Rgba c, double alpha) { return {c.r, c.g, c.b, clamp01(alpha)}; }

Rgba hsv(double hue_deg, double sat, double val, double alpha) {
    // fmod keeps the sign of its input, so -30 stays -30 here and the next line turns it into 330.
    double h = std::fmod(hue_deg, 360.0);
    if (h < 0) h += 360.0;
    sat = clamp01(sat);
    val = clamp01(val);
    double c = val * sat;
    double x = c * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1));
    double m = val - c;
    double r = 0, g = 0, b = 0;
    // Each 60 degree sector has one full channel, one partial (x) and one at zero before m lifts
    // all three. Hue 210 at full sat and val gives c = 1, x = 0.5, m = 0 and sector 3, so the
    // result is (0, 0.5, 1).
    switch (int(h / 60.0)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, alpha};
}

void set_source(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// ---- Deterministic random ----------------------------------------------------------

uint64_t name_hash(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    // Bytes are read as unsigned so that non-ASCII names hash alike where plain char is signed and
    // where it is not. A changed hash reseeds every Rng built from a name, and its picture with
    // it.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the largest
// result is still below 1.
double Rng::unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * unit(); }
int Rng::range_int(int lo, int hi) {
    // An empty or reversed range returns lo without drawing a number, so the sequence does not
    // advance and the modulo never sees zero.
    if (hi <= lo) return lo;
    return lo + int(next() % uint64_t(hi - lo));
}
bool Rng::chance(double p) { return unit() < p; }

// ---- Paths ------------------------------------------------------------------------

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, so opposite corners can't overlap: w = 10, h =
    // 4, r = 6 gives 2. A negative radius becomes 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Without a new sub-path the first arc would be joined by a line to the previous current
    // point. The straight sides rely on that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle_path(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state, after which it draws nothing
    // more.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restoring drops the scale but keeps the path, so a later stroke has an even width instead of
    // one stretched with the ellipse.
    cairo_restore(cr);
}

void polygon_path(cairo_t* cr, const Pt* pts, int n) {
    if (n < 2) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void polygon_path(cairo_t* cr, std::initializer_list<Pt> pts) {
    polygon_path(cr, pts.begin(), int(pts.size()));
}

void star_path(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
               double rotation_deg) {
    if (points < 2) return;
    double a0 = -kPi / 2 + rotation_deg * kPi / 180.0;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? inner : outer;
        // Steps half a tip at a time, alternating outer and inner radius: 5 points make 10 corners
        // 36 degrees apart.
        double a = a0 + i * kPi / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void regular_polygon_path(cairo_t* cr, double cx, double cy, double r, int sides,
                          double rotation_deg) {
    if (sides < 3) return;
    double a0 = -kPi / 2 + rotation_deg * kPi / 180.0;
    for (int i = 0; i < sides; ++i) {
        double a = a0 + i * 2 * kPi / sides;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void smooth_closed_path(cairo_t* cr, const Pt* pts, int n) {
    if (n < 3) {
        polygon_path(cr, pts, n);
        return;
    }
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (int i = 0; i < n; ++i) {
        // Indices wrap so the curve closes smoothly. With n = 4 and i = 3 the segment runs from
        // point 3 to point 0, with points 2 and 1 shaping its ends.
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6,
                       p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

// ---- Fills ------------------------------------------------------------------------

void fill_linear(cairo_t* cr, double x0, double y0, double x1, double y1,
                 std::initializer_list<Stop> stops, bool preserve) {
    fill_with(cr, add_stops(cairo_pattern_create_linear(x0, y0, x1, y1), stops), preserve);
}

void fill_radial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops,
                 bool preserve) {
    fill_with(cr, add_stops(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r), stops), preserve);
}

void fill_lit(cairo_t* cr, Rgba base, double amount, bool preserve) {
    double x0, y0, x1, y1;
    // The extents are in user space, so the light direction turns with a rotated context. This
    // needs the path to be complete already.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    fill_linear(cr, x0, y0, x1, y1,
                {{0.0, lighten(base, amount)}, {0.45, base}, {1.0, darken(base, amount * 0.9)}},
                preserve);
}

void stroke_outline(cairo_t* cr, double width, Rgba colour, bool preserve) {
    // Width is measured in user space when stroking: 3 under a scale of 0.5 comes out as 1.5.
    // Width, join and cap stay set afterwards.
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_source(cr, colour);
    if (preserve)
        cairo_stroke_preserve(cr);
    else
        cairo_stroke(cr);
}

render::PathText text_outline_path(cairo_t* cr, const char* text, double cx, double baseline, double size,
                                   double max_w, const char* lang) {
    cairo_new_path(cr);
    render::PathText t = render::text_path(cr, text, cx, baseline, size, max_w, lang ? lang : "");
    if (t.unknown_glyphs > 0) {
        // Counts on each call, so a text painted twice adds its glyphs twice. Relaxed order is
        // enough because the counter guards no other data.
        g_missing_glyphs.fetch_add(t.unknown_glyphs, std::memory_order_relaxed);
        Log::once(LogLevel::Warning, std::string("art:glyph:") + text,
                  std::string("a painted text has glyphs no font draws: ") + text);
    }
    return t;
}

void outlined_text(cairo_t* cr, const char* text, double cx, double baseline, double size, double max_w, Rgba face,
                   Rgba edge, const char* lang) {
    render::PathText t = text_outline_path(cr, text, cx, baseline, size, max_w, lang);
    // The edge goes first and the face covers its inner half, keeping letters from being thinned.
    // Width follows the shrunk size: 21 gives 2.94, while 10 would give 1.4 and is raised to 2.
    stroke_outline(cr, std::max(2.0, t.size * 0.14), edge, true);
    set_source(cr, face);
    cairo_fill(cr);
}

int missing_glyphs_painted() { return g_missing_glyphs.load(std::memory_order_relaxed); }

void fill_outlined(cairo_t* cr, Rgba base, double width, double light) {
    fill_lit(cr, base, light, true);
    stroke_outline(cr, width);
}

// ---- Ready-made shapes -------------------------------------------------------------

void outlined_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r,
                           Rgba fill, double outline) {
    cairo_new_path(cr);
    rounded_rect_path(cr, x, y, w, h, r);
    fill_outlined(cr, fill, outline);
}

void outlined_circle(cairo_t* cr, double cx, double cy, double r, Rgba fill, double outline) {
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    fill_outlined(cr, fill, outline);
}

void calendar_page_64(cairo_t* cr, Rgba paper, Rgba band) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 7, 11, 50, 48, 6);
    fill_outlined(cr, paper, kOutline, 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, 7, 25);
    cairo_line_to(cr, 7, 17);
    // Both arcs repeat the page's corner centres and radius of 6, so the band's top edge lies
    // exactly on the paper's.
    cairo_arc(cr, 13, 17, 6, kPi, 3 * kPi / 2);
    cairo_arc(cr, 51, 17, 6, -kPi / 2, 0);
    cairo_line_to(cr, 57, 25);
    cairo_close_path(cr);
    fill_outlined(cr, band);
    for (double x : {20.0, 44.0}) {
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 2.5, 5, 5, 12, 2.5);
        fill_outlined(cr, hex(0xb0bec5), 2);
    }
}

void ring_stamp(cairo_t* cr, double r_outer, double r_inner, Rgba tint, Rgba ink, double rim, double ring) {
    cairo_new_path(cr);
    circle_path(cr, 0, 0, r_outer);
    set_source(cr, tint);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, rim);
    set_source(cr, ink);
    cairo_stroke(cr);
    cairo_new_path(cr);
    circle_path(cr, 0, 0, r_inner);
    // The ink set for the rim is still the source, so the inner ring needs only its own width.
    cairo_set_line_width(cr, ring);
    cairo_stroke(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    circle_path(cr, 0, 0, 1);
    // Centre and radius are in the scaled unit space, so the round gradient stretches with the
    // ellipse, its highlight shifted to the upper left.
    fill_radial(cr, -0.2, -0.2, 1.2,
                {{0.0, with_alpha(pal::white, alpha)}, {0.6, with_alpha(pal::white, alpha * 0.5)},
                 {1.0, with_alpha(pal::white, 0)}});
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgba c) {
    if (r <= 0) return;
    cairo_new_path(cr);
    circle_path(cr, cx, cy, r);
    // The last stop keeps c's colour at zero alpha, so the halo fades without shifting hue. With
    // c.a = 0.6, alpha is 0.27 at 0.4 of the radius.
    fill_radial(cr, cx, cy, r,
                {{0.0, c}, {0.4, with_alpha(c, c.a * 0.45)}, {1.0, with_alpha(c, 0)}});
}

}  // namespace tr::art
