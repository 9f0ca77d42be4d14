// The title family: the boot pictures ("inh_int_ko", "inh_int_en"), the lobby's
// regional title backgrounds and logos, the promoted game's small card, and the
// attendance calendar's title plates and day stamps.
#include <cairo.h>

#include <array>
#include <cmath>
#include <string>

#include "render/art/art.h"
#include "render/art/interface_parts.h"
#include "render/art/nature.h"
#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

using namespace interface_detail;

// Paints a fixed set of named pictures with cairo, all driven by one constant table. A name is
// looked up there to get its size and its look, and the look selects the drawing function in
// `paint_name`. The drawing functions use absolute coordinates that match the table's sizes, so a
// changed size needs changed coordinates too. Scattered details come from generators seeded with
// fixed strings, so a name gives the same layout on each run. The rest of the program reaches all
// this through the `Family` returned at the end, which holds the three callbacks for size,
// painting and listing.
enum class Look {
    BootKo, BootEn, Banner,
    // The position in this list matters: `regional_background` puts the numeric value into its
    // seed. BgCn is 3 and BgEn is 6, so a new look inserted above them would rearrange the
    // scattered blossoms and leaves.
    BgCn, BgJn, BgVt, BgEn,
    LogoKo, LogoElse, LogoCt, LogoCs,
    AttendKr, AttendEn, StampKr, StampEn,
};

struct Entry {
    const char* name;
    Look look;
    int w, h;
};

// The count must equal the number of rows. Too small does not compile; too large leaves rows with
// a null name, which `entry_of` would then compare as a string.
constexpr std::array<Entry, 15> kEntries = {{
    {"inh_int_ko", Look::BootKo, 1280, 720},
    {"inh_int_en", Look::BootEn, 1280, 720},
    {"inh_banner", Look::Banner, 240, 136},
    {"title_bg_cn", Look::BgCn, 1280, 720},
    {"title_bg_jn", Look::BgJn, 1280, 720},
    {"title_bg_vt", Look::BgVt, 1280, 720},
    {"title_bg_en", Look::BgEn, 1280, 720},
    {"Logo_KoreanVersion", Look::LogoKo, 720, 330},
    {"Logo_elseVersion", Look::LogoElse, 720, 330},
    {"lobby_title_ct", Look::LogoCt, 720, 330},
    {"lobby_title_cs", Look::LogoCs, 720, 330},
    {"popup_login_event_logo_kr", Look::AttendKr, 520, 120},
    {"popup_login_event_logo_en", Look::AttendEn, 520, 120},
    {"btn_check_kr", Look::StampKr, 96, 96},
    {"btn_check_en", Look::StampEn, 96, 96},
}};

// Exact, case-sensitive match by linear scan. The pointer refers to the constant table, so it
// stays valid and nobody frees it; null means the name is not in this family.
const Entry* entry_of(std::string_view name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

// Five-petal blossoms scattered over the picture (plum, cherry, lotus), seeded by name.
void blossoms(cairo_t* cr, Rng& rng, int count, Rgba petal, double r_lo, double r_hi, double y_max) {
    for (int i = 0; i < count; ++i) {
        // Each blossom takes four draws in a fixed order: x, y, radius, turn. Adding or reordering
        // a draw moves all the blossoms after it. The limits apply to centres, so petals can reach
        // slightly past `y_max`.
        double cx = rng.range(20, 1260), cy = rng.range(10, y_max), r = rng.range(r_lo, r_hi);
        double turn = rng.range(0, 2 * kPi);
        cairo_new_path(cr);
        for (int k = 0; k < 5; ++k) {
            double a = turn + k * 2 * kPi / 5;
            circle_path(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.5);
        }
        // The five petals overlap but are filled as one path, so the translucent colour is laid
        // down once and the overlaps don't show darker.
        set_source(cr, with_alpha(petal, 0.9));
        cairo_fill(cr);
        outlined_circle(cr, cx, cy, r * 0.22, pal::gold, 1.2);
    }
}

// `top` is where the body begins and `s` scales downward from there; the cord always starts at the
// picture's top edge. With top 40 and s 1 the body covers y 40 to 108 and the tassel ends at 140.
void lantern(cairo_t* cr, double cx, double top, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx, top);
    stroke_outline(cr, 2.5, pal::outline);
    cairo_new_path(cr);
    ellipse_path(cr, cx, top + 34 * s, 30 * s, 34 * s);
    fill_radial(cr, cx - 8 * s, top + 24 * s, 40 * s, {{0.0, hex(0xff8a65)}, {1.0, hex(0xc62828)}}, true);
    stroke_outline(cr, kOutline);
    for (double dy : {-1.0, 1.0}) {
        cairo_new_path(cr);
        // Both caps stay within the body's height. At s 1 the upper one covers top to top + 6, and
        // the lower one is pulled up by its own height to cover top + 62 to top + 68.
        cairo_rectangle(cr, cx - 14 * s, top + 34 * s + dy * 34 * s - (dy > 0 ? 6 * s : 0), 28 * s, 6 * s);
        set_source(cr, pal::gold);
        cairo_fill_preserve(cr);
        stroke_outline(cr, 2);
    }
    glow(cr, cx, top + 34 * s, 60 * s, with_alpha(pal::fire_glow, 0.25));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top + 74 * s);
    cairo_line_to(cr, cx, top + 100 * s);
    stroke_outline(cr, 3, pal::gold_deep);
}

// `base` is the ground line and everything is measured upward from it, mirrored about `cx`. Posts
// come first, then the crossbar over them, then the roof, whose lower edge at 236 hides the post
// tops at 240.
void torii(cairo_t* cr, double cx, double base, double s) {
    const Rgba red = hex(0xd84315);
    auto bar = [&](double x, double y, double w, double h) {
        cairo_new_path(cr);
        cairo_rectangle(cr, x, y, w, h);
        set_source(cr, red);
        cairo_fill_preserve(cr);
        stroke_outline(cr, kOutline);
    };
    bar(cx - 110 * s, base - 240 * s, 22 * s, 240 * s);
    bar(cx + 88 * s, base - 240 * s, 22 * s, 240 * s);
    bar(cx - 140 * s, base - 200 * s, 280 * s, 18 * s);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 175 * s, base - 262 * s);
    cairo_curve_to(cr, cx - 60 * s, base - 250 * s, cx + 60 * s, base - 250 * s, cx + 175 * s, base - 262 * s);
    cairo_line_to(cr, cx + 165 * s, base - 236 * s);
    cairo_line_to(cr, cx - 165 * s, base - 236 * s);
    cairo_close_path(cr);
    set_source(cr, hex(0x3e2723));
    cairo_fill_preserve(cr);
    stroke_outline(cr, kOutline);
}

void lotus_pond(cairo_t* cr, Rng& rng) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 600, 1280, 120);
    fill_linear(cr, 0, 600, 0, 720, {{0.0, with_alpha(pal::water_light, 0.85)}, {1.0, with_alpha(pal::water, 0.9)}});
    for (int i = 0; i < 9; ++i) {
        // These draws come from the caller's generator, so changing the number of pads also moves
        // the blossoms painted after the pond.
        double cx = 70 + i * 140 + rng.range(-30, 30), cy = rng.range(630, 700);
        cairo_new_path(cr);
        ellipse_path(cr, cx, cy, 56, 16);
        set_source(cr, pal::leaf);
        cairo_fill_preserve(cr);
        stroke_outline(cr, 2);
        if (i % 2 == 0) {
            for (int k = -2; k <= 2; ++k) {
                cairo_new_path(cr);
                // The double negative lowers the outer petals: the middle one is centred at cy -
                // 18, the outermost two at cy - 14.
                ellipse_path(cr, cx + k * 9, cy - 18 - std::abs(k) * -2, 9, 20);
                set_source(cr, hex(0xf48fb1));
                cairo_fill_preserve(cr);
                stroke_outline(cr, 1.5);
            }
        }
    }
}

void regional_background(cairo_t* cr, Look look) {
    nature::paint_backdrop(cr, nature::Backdrop::Lobby, hex(0xffe082), name_hash("title"));
    // The backdrop above uses the same hash for every region; only this seed differs, for example
    // "title3" for BgCn.
    Rng rng(std::string("title") + std::to_string(int(look)));
    switch (look) {
        case Look::BgCn:
            // Red lanterns along the top and plum blossoms drifting down.
            for (int i = 0; i < 5; ++i) lantern(cr, 120 + i * 260, 40 + (i % 2) * 40, 1.0);
            blossoms(cr, rng, 26, hex(0xef5350), 8, 14, 520);
            break;
        case Look::BgJn:
            torii(cr, 1040, 600, 1.0);
            blossoms(cr, rng, 40, hex(0xf8bbd0), 7, 13, 700);
            break;
        case Look::BgVt:
            lotus_pond(cr, rng);
            blossoms(cr, rng, 14, hex(0xf48fb1), 8, 12, 420);
            break;
        default: {
            // Autumn leaves over the meadow.
            for (int i = 0; i < 30; ++i) {
                double cx = rng.range(10, 1270), cy = rng.range(10, 700), r = rng.range(8, 15);
                cairo_new_path(cr);
                // The rotation and the colour are drawn in separate statements, which fixes their
                // order. Two draws among the arguments of one call would have no guaranteed order.
                star_path(cr, cx, cy, r, r * 0.5, 5, rng.range(0, 72));
                set_source(cr, mix(pal::orange, pal::red, rng.unit()));
                cairo_fill_preserve(cr);
                stroke_outline(cr, 1.5);
            }
            break;
        }
    }
}

// The wooden sign with a subtitle plate in the logo's language under it.
void logo_with_subtitle(cairo_t* cr, const char* subtitle, Rgba plate, const char* lang = nullptr) {
    // The sign takes the upper 260 of the 330 rows. The plate starts at 250, so it overlaps the
    // sign's area by 10 and must be painted after it.
    paint_logo(cr, 720, 260);
    if (!subtitle) return;
    cairo_new_path(cr);
    rounded_rect_path(cr, 170, 250, 380, 66, 22);
    fill_vertical(cr, 250, 316, plate, 0.3, 0.2, true);
    stroke_outline(cr, kOutline * 1.3);
    outlined_text(cr, subtitle, 360, 297, 40, 340, pal::white, pal::outline, lang);
}

// `korean` changes only the button text. The cloud seed is the same for both, so the two pictures
// otherwise match.
void boot_picture(cairo_t* cr, bool korean) {
    // The promoted game: a sky islander's glider over the clouds.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 1280, 720);
    fill_linear(cr, 0, 0, 0, 720, {{0.0, hex(0x3949ab)}, {0.55, hex(0x64b5f6)}, {1.0, hex(0xffe0b2)}});
    glow(cr, 980, 170, 240, with_alpha(pal::fire_glow, 0.45));
    outlined_circle(cr, 980, 170, 70, hex(0xffe082), 3);
    Rng rng("boot");
    for (int i = 0; i < 7; ++i) {
        double cx = rng.range(0, 1280), cy = rng.range(420, 650), s = rng.range(0.8, 1.6);
        const Circle puffs[] = {{cx, cy, 60 * s}, {cx - 70 * s, cy + 20 * s, 44 * s}, {cx + 72 * s, cy + 16 * s, 48 * s}};
        blob_of_circles(cr, puffs, 3, pal::white, hex(0xcfd8dc), kOutline);
    }
    // The glider.
    cairo_save(cr);
    cairo_translate(cr, 640, 330);
    // The glider is drawn around its own origin, gradient included. The negative angle, about 7
    // degrees, lifts the right wing: its tip lands near y 319 and the left one near 381. The
    // restore below keeps the plates upright.
    cairo_rotate(cr, -0.12);
    cairo_new_path(cr);
    cairo_move_to(cr, -260, 20);
    cairo_curve_to(cr, -120, -70, 120, -70, 260, 20);
    cairo_line_to(cr, 0, -10);
    cairo_close_path(cr);
    fill_vertical(cr, -70, 20, pal::orange, 0.35, 0.2, true);
    stroke_outline(cr, kOutline * 1.4);
    outlined_circle(cr, 0, 40, 26, hex(0xffccbc), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 0);
    cairo_line_to(cr, 0, 20);
    cairo_line_to(cr, 40, 0);
    stroke_outline(cr, 3);
    cairo_restore(cr);
    // The title plate and the call to play.
    cairo_new_path(cr);
    rounded_rect_path(cr, 300, 40, 680, 130, 40);
    fill_vertical(cr, 40, 170, pal::blue, 0.35, 0.2, true);
    stroke_outline(cr, kOutline * 1.6);
    outlined_text(cr, "Skyvane", 640, 138, 92, 600, hex(0xfff8e1));
    cairo_new_path(cr);
    // The corner radius is half the height of 96, which makes the ends full half circles.
    rounded_rect_path(cr, 430, 560, 420, 96, 48);
    fill_vertical(cr, 560, 656, pal::green, 0.35, 0.2, true);
    stroke_outline(cr, kOutline * 1.5);
    outlined_text(cr, korean ? "지금 무료 다운로드" : "Free download now", 640, 623, 44, 380, pal::white);
}

void banner_card(cairo_t* cr) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 4, 4, 232, 128, 18);
    fill_linear(cr, 0, 4, 0, 132, {{0.0, hex(0x3949ab)}, {1.0, hex(0x64b5f6)}}, true);
    stroke_outline(cr, kOutline);
    cairo_save(cr);
    cairo_translate(cr, 120, 64);
    cairo_scale(cr, 0.3, 0.3);
    cairo_new_path(cr);
    // The same wing outline as in `boot_picture`, without the tilt; a change of shape has to be
    // made in both. At scale 0.3 its 520 units become 156 on the card.
    cairo_move_to(cr, -260, 20);
    cairo_curve_to(cr, -120, -70, 120, -70, 260, 20);
    cairo_line_to(cr, 0, -10);
    cairo_close_path(cr);
    set_source(cr, pal::orange);
    cairo_fill_preserve(cr);
    // The pen shrinks with the matrix, so the factor 3 comes out as 0.9 of `kOutline` on the card.
    stroke_outline(cr, kOutline * 3);
    cairo_restore(cr);
    outlined_text(cr, "Skyvane", 120, 118, 30, 200, hex(0xfff8e1));
}

void attendance_plate(cairo_t* cr, bool korean) {
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 10, 508, 100, 40);
    fill_vertical(cr, 10, 110, pal::orange, 0.35, 0.2, true);
    stroke_outline(cr, kOutline * 1.5);
    gloss_band(cr, 30, 16, 460, 26, 12, 0.3);
    // A calendar page on the left.
    cairo_new_path(cr);
    rounded_rect_path(cr, 26, 24, 70, 72, 10);
    set_source(cr, pal::cream);
    cairo_fill_preserve(cr);
    stroke_outline(cr, kOutline);
    cairo_new_path(cr);
    // Painted over the page, this strip covers its top 18 of 72 rows and leaves the rest for the
    // number.
    cairo_rectangle(cr, 26, 24, 70, 18);
    set_source(cr, pal::red);
    cairo_fill_preserve(cr);
    stroke_outline(cr, 2);
    outlined_text(cr, "28", 61, 86, 34, 60, pal::white);
    outlined_text(cr, korean ? "출석 이벤트" : "Daily Check-in", 300, 78, 52, 380, pal::white);
}

void day_stamp(cairo_t* cr, bool korean) {
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, -0.26);
    ring_stamp(cr, 40, 31, with_alpha(pal::red, 0.18), pal::red, 6, 2);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    // Must repeat the ring's centre and angle, about 15 degrees, or the word would sit crooked
    // inside it.
    cairo_rotate(cr, -0.26);
    outlined_text(cr, korean ? "출석" : "OK", 0, 12, 30, 56, pal::red, pal::white);
    cairo_restore(cr);
}

// On an unknown name `out` is left untouched, so the result must be checked before using it.
bool size_of_name(std::string_view name, SpriteSize& out) {
    const Entry* e = entry_of(name);
    if (!e) return false;
    out = {e->w, e->h};
    return true;
}

// The size argument is ignored: painting happens at the table's size, and any scaling has to be in
// the matrix of `cr` already. An unknown name draws nothing and reports nothing.
void paint_name(std::string_view name, cairo_t* cr, SpriteSize) {
    const Entry* e = entry_of(name);
    if (!e) return;
    // There is no default case, so a look added without a case here would be listed and sized but
    // paint nothing.
    switch (e->look) {
        case Look::BootKo: boot_picture(cr, true); break;
        case Look::BootEn: boot_picture(cr, false); break;
        case Look::Banner: banner_card(cr); break;
        case Look::BgCn:
        case Look::BgJn:
        case Look::BgVt:
        case Look::BgEn: regional_background(cr, e->look); break;
        case Look::LogoKo: logo_with_subtitle(cr, "팀버라인 러시", pal::leaf_dark); break;
        // The null subtitle stops after the sign, so the plate colour passed here has no effect.
        case Look::LogoElse: logo_with_subtitle(cr, nullptr, pal::leaf_dark); break;
        case Look::LogoCt: logo_with_subtitle(cr, "林木衝刺", hex(0xc62828), "zh-tw"); break;
        case Look::LogoCs: logo_with_subtitle(cr, "林木冲刺", hex(0xc62828), "zh-cn"); break;
        case Look::AttendKr: attendance_plate(cr, true); break;
        case Look::AttendEn: attendance_plate(cr, false); break;
        case Look::StampKr: day_stamp(cr, true); break;
        case Look::StampEn: day_stamp(cr, false); break;
    }
}

// Appends in table order and keeps what `out` already holds.
void list_names(std::vector<std::string>& out) {
    for (const Entry& e : kEntries) out.emplace_back(e.name);
}

}  // namespace

const Family& title_family() {
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference.
    static const Family f{"title", &size_of_name, &paint_name, &list_names};
    return f;
}

}  // namespace tr::art
