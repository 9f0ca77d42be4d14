// The packages family: the seven-day and thirty-day package buttons, the seven-day
// gift pictures ("Point_Sam", "dungeon_ticket", "protect_ticket5", "wild_ginseng_5";
// the boosts' own pictures come from the interface family), the claimed stamp, and the
// thirty-day panel's pictures for Korean, Japanese and every other language.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "render/art/art.h"
#include "render/art/interface_parts.h"
#include "render/art/paint_kit.h"

namespace tr::art {
namespace {

using namespace interface_detail;

enum class Look { Pack7Icon, Pack30Icon, PointSam, DungeonTicket, ProtectTicket, WildGinseng, Claimed, BgKr, BgEn, BgJp };

struct Entry {
    const char* name;
    Look look;
    int w, h;
};

constexpr std::array<Entry, 10> kEntries = {{
    {"icon/pack7", Look::Pack7Icon, 64, 64},
    {"icon/pack30", Look::Pack30Icon, 64, 64},
    {"Point_Sam", Look::PointSam, 64, 64},
    {"dungeon_ticket", Look::DungeonTicket, 64, 64},
    {"protect_ticket5", Look::ProtectTicket, 64, 64},
    {"wild_ginseng_5", Look::WildGinseng, 64, 64},
    {"pack7_claimed", Look::Claimed, 120, 120},
    {"popup_daily_pack_buy_kr", Look::BgKr, 700, 300},
    {"popup_daily_pack_get_en", Look::BgEn, 700, 300},
    {"popup_daily_pack_jp", Look::BgJp, 700, 300},
}};

const Entry* entry_of(std::string_view name) {
    for (const Entry& e : kEntries)
        if (name == e.name) return &e;
    return nullptr;
}

// A painter of the 64 box drawn at (x, y) scaled by k.
void icon_at(cairo_t* cr, Painter p, double x, double y, double k, double turn_deg = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, deg(turn_deg));
    cairo_scale(cr, k, k);
    cairo_translate(cr, -32, -32);
    p(cr, 64, 64);
    cairo_restore(cr);
}

// The round prize token the other gift pictures use, in `ring`'s colour.
void token(cairo_t* cr, Rgba ring) {
    cairo_new_path(cr);
    circle_path(cr, 32, 32, 29.5);
    fill_radial(cr, 32, 25, 29.5, {{0.0, lighten(ring, 0.55)}, {1.0, with_alpha(ring, 0.85)}}, true);
    stroke_outline(cr, 2);
}

void sparkle(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    star_path(cr, x, y, r, r * 0.3, 4);
    set_source(cr, pal::white);
    cairo_fill_preserve(cr);
    stroke_outline(cr, 1.2, hex(0xffa000));
}

// A gift box with a "7" tag: the seven-day package's button.
void pack7_icon(cairo_t* cr) {
    const Rgba box = hex(0x7e57c2);
    for (double sx : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 30 + sx * 8, 16);
        cairo_rotate(cr, deg(sx * 28));
        cairo_new_path(cr);
        ellipse_path(cr, 0, 0, 9, 5.5);
        fill_outlined(cr, pal::gold, 2.6);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    rounded_rect_path(cr, 8, 30, 44, 29, 3);
    fill_outlined(cr, box);
    cairo_new_path(cr);
    rounded_rect_path(cr, 4, 21, 52, 12, 3);
    fill_outlined(cr, lighten(box, 0.15));
    cairo_new_path(cr);
    cairo_rectangle(cr, 26, 22.5, 8, 35);
    fill_lit(cr, pal::gold, 0.3);
    outlined_circle(cr, 30, 19, 4, pal::gold_deep, 2.4);
    gloss_band(cr, 8, 23, 16, 4, 2, 0.55);
    // The tag.
    cairo_save(cr);
    cairo_translate(cr, 50, 44);
    cairo_rotate(cr, deg(12));
    cairo_new_path(cr);
    rounded_rect_path(cr, -11, -13, 22, 26, 5);
    fill_outlined(cr, pal::cream, 2.2, 0.1);
    outlined_text(cr, "7", 0, 8.5, 21, 18, pal::red, pal::white);
    cairo_restore(cr);
}

// A calendar page with "30" on it: the thirty-day package's button.
void pack30_icon(cairo_t* cr) {
    calendar_page_64(cr, pal::cream, pal::green);
    outlined_text(cr, "30", 32, 53, 27, 40, pal::sam, pal::white);
    // A small Sam root at the corner: the daily gift.
    icon_at(cr, icon_sam, 51, 51, 0.36, -20);
}

void point_sam(cairo_t* cr) {
    token(cr, pal::gold);
    icon_at(cr, icon_sam, 26, 34, 0.58, -18);
    icon_at(cr, icon_sam, 38, 32, 0.62, 14);
    sparkle(cr, 48, 14, 5);
}

void dungeon_ticket(cairo_t* cr) {
    token(cr, hex(0x80d8ff));
    icon_at(cr, icon_ticket, 28, 36, 0.62, -16);
    icon_at(cr, icon_ticket, 36, 29, 0.62, 8);
}

void protect_ticket(cairo_t* cr) {
    token(cr, hex(0x9575cd));
    icon_at(cr, icon_protect_ticket, 24, 34, 0.5, -22);
    icon_at(cr, icon_protect_ticket, 40, 34, 0.5, 22);
    icon_at(cr, icon_protect_ticket, 32, 30, 0.56, 0);
}

// Five roots tied with a red band on a gold token: the seventh day's prize.
void wild_ginseng(cairo_t* cr) {
    glow(cr, 32, 32, 32, with_alpha(pal::gold, 0.6));
    token(cr, pal::gold_deep);
    const double turns[5] = {-34, -17, 0, 17, 34};
    for (int i = 0; i < 5; ++i) icon_at(cr, icon_sam, 32 + (i - 2) * 4.5, 30 - (i == 2 ? 3 : 0), 0.5, turns[i]);
    cairo_new_path(cr);
    rounded_rect_path(cr, 20, 38, 24, 7, 3);
    fill_outlined(cr, pal::red, 1.8);
    sparkle(cr, 14, 16, 5);
    sparkle(cr, 51, 12, 4);
    sparkle(cr, 53, 48, 3.5);
}

// The mark on a claimed day: a green round stamp with a tick, set a little askew.
void claimed_stamp(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 60, 60);
    cairo_rotate(cr, -0.22);
    ring_stamp(cr, 50, 40, with_alpha(pal::white, 0.85), pal::leaf_dark, 7, 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -22, 0);
    cairo_line_to(cr, -6, 17);
    cairo_line_to(cr, 24, -18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outlined_line(cr, 11, pal::leaf, 2.5);
    cairo_restore(cr);
}

// The thirty-day panel's picture: sun rays behind a big calendar page marked 30, a
// heap of Sam roots beside it and thirty small day cells along the bottom. The three
// languages' pictures differ in their colours and their corner ornaments.
void daily_pack_picture(cairo_t* cr, Look look) {
    const Rgba sky = look == Look::BgKr ? hex(0x3949ab) : look == Look::BgJp ? hex(0xad1457) : hex(0x00897b);
    const Rgba page_top = look == Look::BgKr ? pal::red : look == Look::BgJp ? hex(0xd81b60) : pal::green;
    cairo_new_path(cr);
    rounded_rect_path(cr, 4, 4, 692, 292, 22);
    fill_linear(cr, 0, 4, 0, 296, {{0.0, lighten(sky, 0.25)}, {1.0, darken(sky, 0.25)}}, true);
    stroke_outline(cr, kOutline * 1.3);
    // Sun rays from behind the calendar.
    cairo_save(cr);
    cairo_new_path(cr);
    rounded_rect_path(cr, 6, 6, 688, 288, 20);
    cairo_clip(cr);
    for (int i = 0; i < 18; ++i) {
        const double a0 = deg(i * 20.0), a1 = deg(i * 20.0 + 9);
        cairo_new_path(cr);
        cairo_move_to(cr, 250, 140);
        cairo_line_to(cr, 250 + 700 * std::cos(a0), 140 + 700 * std::sin(a0));
        cairo_line_to(cr, 250 + 700 * std::cos(a1), 140 + 700 * std::sin(a1));
        cairo_close_path(cr);
        set_source(cr, with_alpha(pal::white, 0.08));
        cairo_fill(cr);
    }
    glow(cr, 250, 140, 170, with_alpha(pal::fire_glow, 0.45));
    cairo_restore(cr);
    // The calendar page.
    cairo_new_path(cr);
    rounded_rect_path(cr, 160, 38, 180, 180, 16);
    fill_outlined(cr, pal::cream, kOutline, 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, 160, 84);
    cairo_line_to(cr, 160, 54);
    cairo_arc(cr, 176, 54, 16, kPi, 3 * kPi / 2);
    cairo_arc(cr, 324, 54, 16, -kPi / 2, 0);
    cairo_line_to(cr, 340, 84);
    cairo_close_path(cr);
    fill_outlined(cr, page_top);
    for (double x : {200.0, 300.0}) {
        cairo_new_path(cr);
        rounded_rect_path(cr, x - 7, 24, 14, 34, 7);
        fill_outlined(cr, hex(0xb0bec5), 2.4);
    }
    outlined_text(cr, "30", 250, 196, 104, 150, pal::sam, pal::white);
    // The heap of Sam roots.
    const double turns[7] = {-40, -24, -8, 6, 20, 34, 48};
    for (int i = 0; i < 7; ++i)
        icon_at(cr, icon_sam, 455 + i * 22.0, 150 - std::abs(i - 3) * 6.0 + (i % 2) * 14.0, 1.3, turns[i]);
    cairo_new_path(cr);
    rounded_rect_path(cr, 470, 190, 130, 24, 10);
    fill_outlined(cr, pal::gold, 2.4);
    outlined_text(cr, "x200", 535, 211, 24, 110, pal::white);
    // Thirty day cells along the bottom, every one with its tick-to-come.
    for (int i = 0; i < 30; ++i) {
        const double x = 32 + i * 21.4, y = 240;
        cairo_new_path(cr);
        rounded_rect_path(cr, x, y, 17, 34, 4);
        set_source(cr, with_alpha(pal::white, i < 1 ? 0.95 : 0.55));
        cairo_fill_preserve(cr);
        stroke_outline(cr, 1.4);
        cairo_new_path(cr);
        circle_path(cr, x + 8.5, y + 17, 4.5);
        set_source(cr, i < 1 ? pal::sam : with_alpha(pal::gold, 0.9));
        cairo_fill(cr);
    }
    // Corner ornaments: Korean cloud knots, Japanese blossoms, elsewhere stars.
    const double corners[2][2] = {{40, 40}, {660, 40}};
    for (const auto& c : corners) {
        if (look == Look::BgKr) {
            const Circle knot[] = {{c[0] - 12, c[1], 11}, {c[0] + 12, c[1], 11}, {c[0], c[1] - 10, 12}, {c[0], c[1] + 8, 10}};
            blob_of_circles(cr, knot, 4, hex(0xfff59d), pal::gold_deep, 2.2);
        } else if (look == Look::BgJp) {
            for (int p = 0; p < 5; ++p) {
                const double a = deg(p * 72.0 - 90);
                cairo_new_path(cr);
                ellipse_path(cr, c[0] + 11 * std::cos(a), c[1] + 11 * std::sin(a), 9, 9);
                set_source(cr, hex(0xf8bbd0));
                cairo_fill_preserve(cr);
                stroke_outline(cr, 1.6);
            }
            outlined_circle(cr, c[0], c[1], 5, pal::gold, 1.6);
        } else {
            cairo_new_path(cr);
            star_path(cr, c[0], c[1], 20, 9, 5);
            fill_outlined(cr, pal::gold, 2.2);
        }
    }
}

bool size_of_name(std::string_view name, SpriteSize& out) {
    const Entry* e = entry_of(name);
    if (!e) return false;
    out = {e->w, e->h};
    return true;
}

void paint_name(std::string_view name, cairo_t* cr, SpriteSize) {
    const Entry* e = entry_of(name);
    if (!e) return;
    switch (e->look) {
        case Look::Pack7Icon: pack7_icon(cr); break;
        case Look::Pack30Icon: pack30_icon(cr); break;
        case Look::PointSam: point_sam(cr); break;
        case Look::DungeonTicket: dungeon_ticket(cr); break;
        case Look::ProtectTicket: protect_ticket(cr); break;
        case Look::WildGinseng: wild_ginseng(cr); break;
        case Look::Claimed: claimed_stamp(cr); break;
        case Look::BgKr:
        case Look::BgEn:
        case Look::BgJp: daily_pack_picture(cr, e->look); break;
    }
}

void list_names(std::vector<std::string>& out) {
    for (const Entry& e : kEntries) out.emplace_back(e.name);
}

}  // namespace

const Family& package_family() {
    static const Family f{"packages", &size_of_name, &paint_name, &list_names};
    return f;
}

}  // namespace tr::art
