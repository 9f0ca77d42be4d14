// The interface family: the names of sized pieces, the table of fixed sprites and the
// dispatch from a sprite name to the painter that draws it.
#include "render/art/interface.h"

#include <cairo.h>

#include <charconv>

#include "render/art/interface_parts.h"

namespace tr::art {
namespace {

using namespace interface_detail;

// A linear scan with an exact match, nullptr when no row fits. The result points into what
// piece_table() returns, so that table has to outlive every use of the pointer. parse_piece_name
// uses this as a yes or no test, interface_paint to reach the painter.
const PieceEntry* find_piece(std::string_view base) {
    for (const PieceEntry& e : piece_table())
        if (e.base == base) return &e;
    return nullptr;
}

// A size in units: plain digits, no sign, no leading zero, within range.
std::optional<int> parse_units(std::string_view s) {
    // Four characters at most means nothing above 9999 reaches the conversion, so it cannot
    // overflow an int. Refusing a leading zero leaves one spelling per size: "64" passes, "064"
    // and "0" do not.
    if (s.empty() || s.size() > 4 || s.front() == '0') return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, so "12a"
    // would give 12. Comparing `end` with the end of the text makes sure that all of it was read.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // A leading minus gets past the checks above, because from_chars accepts one for a signed int.
    // Refusing signs therefore rests on the lower bound here.
    if (v < kPieceMinUnits || v > kPieceMaxUnits) return std::nullopt;
    return v;
}

}  // namespace

// ---- Piece names ------------------------------------------------------------------------

std::optional<PieceName> parse_piece_name(std::string_view name) {
    // Splits at the last '@', so a base may itself hold one. For a known base b, "b@120x48" gives
    // base "b" and dims "120x48", which end as width 120 and height 48.
    size_t at = name.rfind('@');
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view base = name.substr(0, at), dims = name.substr(at + 1);
    if (!find_piece(base)) return std::nullopt;
    // The first 'x' divides width from height. Further ones stay in the height part and fail
    // there: "120x48x2" leaves "48x2", which parse_units refuses. A missing number, as in "x48",
    // leaves an empty part and is refused too.
    size_t x = dims.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto w = parse_units(dims.substr(0, x));
    auto h = parse_units(dims.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return PieceName{base, {*w, *h}};
}

// The reverse of parse_piece_name, but without its checks: an unknown base or a size out of range
// still yields a name, one that parse_piece_name then turns down.
std::string piece_name(std::string_view base, int w, int h) {
    return std::string(base) + "@" + std::to_string(w) + "x" + std::to_string(h);
}

// Built on the first call, in table order, and shared by later calls. The elements are views, so
// the characters stay owned by the table's entries.
const std::vector<std::string_view>& piece_bases() {
    static const std::vector<std::string_view> bases = [] {
        std::vector<std::string_view> v;
        for (const PieceEntry& e : piece_table()) v.push_back(e.base);
        return v;
    }();
    return bases;
}

// ---- The family -----------------------------------------------------------------------------

namespace {

// Keeping the natural size apart from the drawing box lets a painter work in fixed coordinates
// while the picture is reported, and drawn, at another size.
struct FixedEntry {
    std::string_view name;
    int w, h;        // natural size in canvas units
    double dw, dh;   // the box the painter draws in
    Painter paint;
};

// `size` changes only the natural size; the painter still works in a 64 x 64 box. "icon/plus" is
// 48 units, so at its natural size it is drawn at 48 / 64 = 0.75 scale.
constexpr FixedEntry icon(std::string_view name, Painter p, int size = 64) {
    return {name, size, size, 64, 64, p};
}
// Here the box equals the natural size, so the painter's units are canvas units until another size
// is asked for.
constexpr FixedEntry sprite(std::string_view name, int w, int h, Painter p) {
    return {name, w, h, double(w), double(h), p};
}

// One row is enough to give a picture its size, its painter and its place in the family's list,
// which follows this order. Names have to be unique, since find_fixed stops at the first match and
// a later duplicate would never be drawn.
constexpr FixedEntry kFixed[] = {
    icon("icon/wood", icon_wood),
    icon("icon/sam", icon_sam),
    icon("icon/plus", icon_plus, 48),
    icon("icon/ticket", icon_ticket),
    icon("icon/protect_ticket", icon_protect_ticket),
    icon("icon/bbong", icon_bbong),
    icon("icon/auto", icon_auto),
    icon("icon/helper", icon_helper),
    icon("icon/saw", icon_saw),
    icon("icon/bill", icon_bill),
    icon("icon/upgrade", icon_upgrade),
    icon("icon/skill", icon_skill),
    icon("icon/axe", icon_axe),
    icon("icon/store", icon_store),
    icon("icon/achieve", icon_achieve),
    icon("icon/dungeon", icon_dungeon),
    icon("icon/tower", icon_tower),
    icon("icon/world", icon_world),
    icon("icon/earth", icon_earth),
    icon("icon/water", icon_water),
    icon("icon/fire", icon_fire),
    icon("icon/home", icon_home),
    icon("icon/close", icon_close, 56),
    icon("icon/arrow_left", icon_arrow_left),
    icon("icon/arrow_right", icon_arrow_right),
    icon("icon/lock", icon_lock),
    icon("icon/sound_on", icon_sound_on),
    icon("icon/sound_off", icon_sound_off),
    icon("icon/music_on", icon_music_on),
    icon("icon/music_off", icon_music_off),
    icon("icon/settings", icon_settings),
    icon("icon/gift", icon_gift),
    icon("icon/ad", icon_ad),
    icon("icon/star", icon_star),
    icon("icon/critical", icon_critical),
    icon("icon/muscle", icon_muscle),
    icon("icon/speed", icon_speed),
    icon("icon/clock", icon_clock),
    icon("icon/roulette", icon_roulette),
    icon("icon/scratch", icon_scratch),
    icon("icon/calendar", icon_calendar),
    icon("icon/mission", icon_mission),
    icon("icon/coupon", icon_coupon),
    icon("icon/inventory", icon_inventory),
    icon("icon/costume", icon_costume),
    icon("icon/share", icon_share),
    icon("icon/leaderboard", icon_leaderboard),
    icon("icon/cloud", icon_cloud),
    icon("icon/cloud_down", icon_cloud_down),
    icon("icon/review", icon_review),
    icon("icon/check", icon_check),
    icon("icon/hand", icon_hand),
    icon("icon/info", icon_info),
    // The tower's reward kinds are also the names of their pictures.
    icon("Skill_BBong", paint_reward_bbong),
    icon("Skill_Auto", paint_reward_auto),
    icon("Skill_Helper", paint_reward_helper),
    icon("ToI_Sam", paint_reward_sam),
    icon("ToI_Protect", paint_reward_protect),
    icon("ToI_Dungeon", paint_reward_dungeon),
    sprite("ToI_Timer0", 220, 72, paint_toi_timer_calm),
    sprite("ToI_Timer1", 220, 72, paint_toi_timer_warning),
    sprite("ToI_Warning", 236, 88, paint_toi_warning_ring),
    sprite("ui/badge", 36, 36, paint_badge),
    sprite("spr_back_green", 140, 140, paint_frame_green),
    sprite("spr_back_blue", 140, 140, paint_frame_blue),
    sprite("spr_back_purple", 140, 140, paint_frame_purple),
    sprite("spr_back_red", 140, 140, paint_frame_red),
    sprite("Axe_Upgrade_Success_Effect", 320, 320, paint_enhance_success),
    sprite("Axe_Upgrade_Fail_Effect", 320, 320, paint_enhance_fail),
    sprite("ui/enhance_arrow", 64, 64, paint_enhance_arrow),
    sprite("ui/new", 48, 48, paint_new),
    sprite("ui/gauge_frame", 520, 56, paint_gauge_frame),
    sprite("ui/level_plate", 140, 48, paint_level_plate),
    sprite("ui/lucky_bubble", 110, 110, paint_lucky_bubble),
    sprite("ui/lucky_ring", 110, 110, paint_lucky_ring),
    sprite("ui/toast", 600, 80, paint_toast),
    sprite("ui/loading_axe", 80, 80, paint_loading_axe),
    sprite("ui/logo", 720, 260, paint_logo),
    sprite("inh_0", 760, 420, paint_promo_0),
    sprite("inh_1", 760, 420, paint_promo_1),
    sprite("inh_2", 760, 420, paint_promo_2),
    sprite("inh_3", 760, 420, paint_promo_3),
    sprite("inh_humtrail", 360, 220, paint_promo_trail),
    sprite("app_icon", 512, 512, paint_app_icon),
    sprite("skill_on", 96, 44, paint_skill_on),
    sprite("skill_off", 96, 44, paint_skill_off),
    icon("Btn_Simple_Hide", paint_simple_hide),
    icon("Btn_Simple_Show", paint_simple_show),
    sprite("ui/shadow", 200, 60, paint_shadow),
    sprite("ui/sparkle", 48, 48, paint_sparkle),
    sprite("ui/coin_burst", 96, 96, paint_coin_burst),
    sprite("ui/sold_out", 120, 120, paint_sold_out),
    sprite("package1", 180, 130, paint_package_starter),
    sprite("package2", 180, 130, paint_package_set),
    sprite("package_event", 180, 130, paint_package_event),
    sprite("Scratch_Cover", 240, 120, paint_scratch_cover),
    sprite("Scratch_Win", 110, 110, paint_scratch_win),
    sprite("Scratch_Fail", 110, 110, paint_scratch_fail),
    sprite("Scratch_Sam_BG", 260, 190, paint_scratch_sam_bg),
    sprite("Scratch_Sam_BG2", 130, 190, paint_scratch_sam_bg2),
    sprite("Scratch_Ad_BG", 260, 190, paint_scratch_ad_bg),
    sprite("Scratch_Ad_BG2", 130, 190, paint_scratch_ad_bg2),
    sprite("Roulette_Wheel", 420, 420, paint_roulette_wheel),
    sprite("Roulette_Pointer", 64, 84, paint_roulette_pointer),
    sprite("Inventory_Class_C", 100, 118, paint_card_c),
    sprite("Inventory_Class_B", 100, 118, paint_card_b),
    sprite("Inventory_Class_A", 100, 118, paint_card_a),
    sprite("Inventory_Class_S", 100, 118, paint_card_s),
    sprite("Inventory_Class_None", 100, 118, paint_card_none),
    sprite("Inventory_Select", 100, 118, paint_card_select),
    sprite("Inventory_Inactive", 100, 118, paint_card_inactive),
    sprite("Box2", 240, 200, paint_box_closed),
    sprite("Box3", 240, 200, paint_box_ajar),
    sprite("Box4", 240, 200, paint_box_open),
    sprite("Inventory_Lock", 72, 72, paint_box_lock),
    sprite("Inventory_Box_Light", 380, 380, paint_box_light),
    sprite("Inventory_Box_Glow", 320, 320, paint_box_glow),
    icon("BBong_Time_Up", icon_bbong_up),
    icon("Muscle_Up", icon_muscle_up),
    icon("Helper_Time_Up", icon_helper_up),
    icon("Auto_Time_Up", icon_auto_up),
};

const FixedEntry* find_fixed(std::string_view name) {
    for (const FixedEntry& e : kFixed)
        if (e.name == name) return &e;
    return nullptr;
}

// Fixed names are tried before piece names, in the same order as in interface_paint, so the size
// and the picture come from the same entry. `out` is left untouched when the name is unknown.
bool interface_size(std::string_view name, SpriteSize& out) {
    if (const FixedEntry* e = find_fixed(name)) {
        out = {e->w, e->h};
        return true;
    }
    if (auto piece = parse_piece_name(name)) {
        out = piece->size;
        return true;
    }
    return false;
}

// The save and restore pair keeps the scale and the round joins and caps from leaking into the
// caller's context. A name that is neither fixed nor a piece draws nothing.
void interface_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (const FixedEntry* e = find_fixed(name)) {
        // Stretches the painter's box to the requested size, each axis on its own:
        // "Roulette_Pointer" (64 x 84) at 128 x 84 is doubled in width only. Line widths set by
        // the painter scale along with it.
        cairo_scale(cr, size.w / e->dw, size.h / e->dh);
        e->paint(cr, e->dw, e->dh);
    } else if (auto piece = parse_piece_name(name)) {
        // Pieces are not scaled: the painter gets the requested size, not the one in the name, and
        // lays itself out for it. The lookup cannot be null, because parse_piece_name succeeds
        // only for a base that find_piece knows.
        find_piece(piece->base)->paint(cr, size.w, size.h);
    }
    cairo_restore(cr);
}

// Appends to `out` without clearing it. Sized pieces are left out, as their names depend on the
// size asked for; piece_bases() gives their bases.
void interface_list(std::vector<std::string>& out) {
    for (const FixedEntry& e : kFixed) out.emplace_back(e.name);
}

}  // namespace

const Family& interface_family() {
    static const Family family{"interface", interface_size, interface_paint, interface_list};
    return family;
}
}  // namespace tr::art
