#pragma once
// What the interface family's sources share, internal to them: the drawing helpers, the
// painter signature, the table of sized pieces and every fixed painter, listed by the
// file that draws it. The family table and the name parsing are in interface.cpp.
#include <span>
#include <string_view>

#include "render/art/paint_kit.h"

namespace tr::art::interface_detail {

inline constexpr double kPi = 3.14159265358979323846;
constexpr double deg(double d) { return d * kPi / 180.0; }

// Draws a picture into a w x h box of canvas units (origin top left, y down). Fixed
// icons draw in a 64 x 64 box and ignore w and h.
using Painter = void (*)(cairo_t* cr, double w, double h);

// ---- Drawing helpers (interface_helpers.cpp) ------------------------------------------

// Shrinks what follows about the centre of a 64 box, for icons whose shapes would
// otherwise touch its edge. Undone by the caller's save/restore.
void inset_icon(cairo_t* cr, double k);
// Stroke the current path in `c`, `width` wide, with the house outline around it (an
// outlined line: check marks, X marks, sound waves, shackles).
void outlined_line(cairo_t* cr, double width, Rgba c, double outline = kOutline);
// cairo has no blur: a few widening translucent layers read as a soft shadow.
void soft_shadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread,
                 double alpha);
// Vertical light: top lighter, bottom darker (buttons and bars are lit from above).
void fill_vertical(cairo_t* cr, double y0, double y1, Rgba c, double light, double dark,
                   bool preserve = false);
// A gloss band over the top of a rounded shape.
void gloss_band(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);
// A round glossy button (close, plus, eye …) of radius r centred at cx, cy.
void disc_button(cairo_t* cr, double cx, double cy, double r, Rgba base);
// Teeth alternate between r_out and r_in; `teeth` of them starting at rot_deg.
void gear_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int teeth,
               double rot_deg);
// Union of circles (clouds, bushes) with one outline: strokes first, fills over them,
// so the inner seams disappear.
struct Circle {
    double x, y, r;
};
void blob_of_circles(cairo_t* cr, const Circle* cs, int n, Rgba top, Rgba bottom,
                     double outline = kOutline);
// The little axe used by the axe icon, the loading axe and the app icon: drawn upright
// in a 64 box (handle down, blade right), turned by `turn_deg` about the box centre.
void small_axe(cairo_t* cr, double turn_deg, Rgba handle, Rgba blade, double outline);

// ---- Sized pieces (interface_pieces.cpp) ------------------------------------------------

struct PieceEntry {
    std::string_view base;  // "ui/panel", "ui/button_green", …
    Painter paint;
};
std::span<const PieceEntry> piece_table();  // every sized piece, in listing order

// ---- Icons of currencies, boosts and stats (interface_icons.cpp) -------------------------

void icon_wood(cairo_t* cr, double w, double h);
void icon_sam(cairo_t* cr, double w, double h);
void icon_ticket(cairo_t* cr, double w, double h);
void icon_protect_ticket(cairo_t* cr, double w, double h);
void icon_bbong(cairo_t* cr, double w, double h);
void icon_auto(cairo_t* cr, double w, double h);
void icon_helper(cairo_t* cr, double w, double h);
void icon_saw(cairo_t* cr, double w, double h);
void icon_bill(cairo_t* cr, double w, double h);
void icon_muscle(cairo_t* cr, double w, double h);
void icon_upgrade(cairo_t* cr, double w, double h);
void icon_skill(cairo_t* cr, double w, double h);
void icon_axe(cairo_t* cr, double w, double h);
void icon_star(cairo_t* cr, double w, double h);
void icon_critical(cairo_t* cr, double w, double h);
void icon_speed(cairo_t* cr, double w, double h);
void icon_clock(cairo_t* cr, double w, double h);

// ---- Icons of menus, modes and events (interface_icons_menus.cpp) ------------------------

void icon_store(cairo_t* cr, double w, double h);
void icon_achieve(cairo_t* cr, double w, double h);
void icon_dungeon(cairo_t* cr, double w, double h);
void icon_tower(cairo_t* cr, double w, double h);
void icon_world(cairo_t* cr, double w, double h);
void icon_earth(cairo_t* cr, double w, double h);
void icon_water(cairo_t* cr, double w, double h);
void icon_fire(cairo_t* cr, double w, double h);
void icon_gift(cairo_t* cr, double w, double h);
void icon_ad(cairo_t* cr, double w, double h);
void icon_roulette(cairo_t* cr, double w, double h);
void icon_scratch(cairo_t* cr, double w, double h);
void icon_calendar(cairo_t* cr, double w, double h);
void icon_mission(cairo_t* cr, double w, double h);
void icon_coupon(cairo_t* cr, double w, double h);
void icon_inventory(cairo_t* cr, double w, double h);
void icon_costume(cairo_t* cr, double w, double h);
void icon_share(cairo_t* cr, double w, double h);
void icon_leaderboard(cairo_t* cr, double w, double h);
void icon_cloud(cairo_t* cr, double w, double h);
void icon_cloud_down(cairo_t* cr, double w, double h);
void icon_review(cairo_t* cr, double w, double h);

// ---- Icons of controls (interface_icons_controls.cpp) -----------------------------------

void icon_plus(cairo_t* cr, double w, double h);
void icon_home(cairo_t* cr, double w, double h);
void icon_close(cairo_t* cr, double w, double h);
void icon_arrow_left(cairo_t* cr, double w, double h);
void icon_arrow_right(cairo_t* cr, double w, double h);
void icon_lock(cairo_t* cr, double w, double h);
void icon_sound_on(cairo_t* cr, double w, double h);
void icon_sound_off(cairo_t* cr, double w, double h);
void icon_music_on(cairo_t* cr, double w, double h);
void icon_music_off(cairo_t* cr, double w, double h);
void icon_settings(cairo_t* cr, double w, double h);
void icon_check(cairo_t* cr, double w, double h);
void icon_hand(cairo_t* cr, double w, double h);
void icon_info(cairo_t* cr, double w, double h);

// ---- Badges, gauges, switches and effects (interface_badges.cpp) -------------------------

void paint_badge(cairo_t* cr, double w, double h);
void paint_frame_green(cairo_t* cr, double w, double h);
void paint_frame_blue(cairo_t* cr, double w, double h);
void paint_frame_purple(cairo_t* cr, double w, double h);
void paint_frame_red(cairo_t* cr, double w, double h);
void paint_enhance_success(cairo_t* cr, double w, double h);
void paint_enhance_fail(cairo_t* cr, double w, double h);
void paint_enhance_arrow(cairo_t* cr, double w, double h);
// The tower battle's timer box and its warning ring (interface_tower.cpp).
void paint_toi_timer_calm(cairo_t* cr, double w, double h);
void paint_toi_timer_warning(cairo_t* cr, double w, double h);
void paint_toi_warning_ring(cairo_t* cr, double w, double h);
void paint_reward_bbong(cairo_t* cr, double w, double h);
void paint_reward_auto(cairo_t* cr, double w, double h);
void paint_reward_helper(cairo_t* cr, double w, double h);
void paint_reward_sam(cairo_t* cr, double w, double h);
void paint_reward_protect(cairo_t* cr, double w, double h);
void paint_reward_dungeon(cairo_t* cr, double w, double h);
void paint_new(cairo_t* cr, double w, double h);
void paint_gauge_frame(cairo_t* cr, double w, double h);
void paint_level_plate(cairo_t* cr, double w, double h);
void paint_lucky_bubble(cairo_t* cr, double w, double h);
void paint_lucky_ring(cairo_t* cr, double w, double h);
void paint_toast(cairo_t* cr, double w, double h);
void paint_loading_axe(cairo_t* cr, double w, double h);
void paint_shadow(cairo_t* cr, double w, double h);
void paint_sparkle(cairo_t* cr, double w, double h);
void paint_coin_burst(cairo_t* cr, double w, double h);
void paint_skill_on(cairo_t* cr, double w, double h);
void paint_skill_off(cairo_t* cr, double w, double h);
void paint_simple_hide(cairo_t* cr, double w, double h);
void paint_simple_show(cairo_t* cr, double w, double h);

// ---- The store's pictures (interface_store.cpp) ----------------------------------------

void paint_sold_out(cairo_t* cr, double w, double h);
void paint_package_starter(cairo_t* cr, double w, double h);
void paint_package_set(cairo_t* cr, double w, double h);
void paint_package_event(cairo_t* cr, double w, double h);

// ---- The scratch card's pictures (interface_scratch.cpp) --------------------------------

void paint_scratch_cover(cairo_t* cr, double w, double h);
void paint_scratch_win(cairo_t* cr, double w, double h);
void paint_scratch_fail(cairo_t* cr, double w, double h);
void paint_scratch_sam_bg(cairo_t* cr, double w, double h);
void paint_scratch_sam_bg2(cairo_t* cr, double w, double h);
void paint_scratch_ad_bg(cairo_t* cr, double w, double h);
void paint_scratch_ad_bg2(cairo_t* cr, double w, double h);

// ---- The roulette's pictures (interface_roulette.cpp) ------------------------------------

void paint_roulette_wheel(cairo_t* cr, double w, double h);
void paint_roulette_pointer(cairo_t* cr, double w, double h);

// ---- The item-card screen's pictures (interface_inventory.cpp) ----------------------------

void paint_card_c(cairo_t* cr, double w, double h);
void paint_card_b(cairo_t* cr, double w, double h);
void paint_card_a(cairo_t* cr, double w, double h);
void paint_card_s(cairo_t* cr, double w, double h);
void paint_card_none(cairo_t* cr, double w, double h);
void paint_card_select(cairo_t* cr, double w, double h);
void paint_card_inactive(cairo_t* cr, double w, double h);
void paint_box_closed(cairo_t* cr, double w, double h);
void paint_box_ajar(cairo_t* cr, double w, double h);
void paint_box_open(cairo_t* cr, double w, double h);
void paint_box_lock(cairo_t* cr, double w, double h);
void paint_box_light(cairo_t* cr, double w, double h);
void paint_box_glow(cairo_t* cr, double w, double h);
void icon_bbong_up(cairo_t* cr, double w, double h);
void icon_muscle_up(cairo_t* cr, double w, double h);
void icon_helper_up(cairo_t* cr, double w, double h);
void icon_auto_up(cairo_t* cr, double w, double h);

// ---- Title art and the desktop icon (interface_title.cpp) --------------------------------

void paint_logo(cairo_t* cr, double w, double h);
// Posters of the makers' other games (interface_promo.cpp).
void paint_promo_0(cairo_t* cr, double w, double h);
void paint_promo_1(cairo_t* cr, double w, double h);
void paint_promo_2(cairo_t* cr, double w, double h);
void paint_promo_3(cairo_t* cr, double w, double h);
void paint_promo_trail(cairo_t* cr, double w, double h);
void paint_app_icon(cairo_t* cr, double w, double h);

}  // namespace tr::art::interface_detail
