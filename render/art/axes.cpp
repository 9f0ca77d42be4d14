// The axe family: drawing helpers, the ladder look of each axe id, names and tiers.
#include "render/art/axes.h"

#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "render/art/axes_parts.h"

namespace tr::art::axe_parts {

// ---------------------------------------------------------------- drawing helpers

Rgb light(Rgb c, double t) { return lighten(c, t); }
Rgb dark(Rgb c, double t) { return darken(c, t); }
// The colour and its opacity become the current source together, so a later fill or stroke uses
// them until the source is set again.
void source(cairo_t* cr, Rgb c, double a) { set_source(cr, with_alpha(c, a)); }
void ink(cairo_t* cr, double width) { stroke_outline(cr, width); }

void shade_fill(cairo_t* cr, Rgb c, double contrast, double alpha) {
    fill_lit(cr, with_alpha(c, alpha), contrast, true);
}

// The outline needs the same path as the fill, so this works only because shade_fill leaves the
// path in place.
void shade(cairo_t* cr, Rgb c, double lw) {
    shade_fill(cr, c);
    ink(cr, lw);
}

void round_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    rounded_rect_path(cr, x, y, w, h, r);
}

void halo(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    glow(cr, x, y, r, with_alpha(c, alpha));
}

void star(cairo_t* cr, double x, double y, double r_out, double r_in, int points, double turn) {
    // Callers give turn in radians while star_path is handed degrees, so kPi / 4 becomes 45.
    star_path(cr, x, y, r_out, r_in, points, turn * 180.0 / kPi);
}

void sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
    // A path still pending in the caller is thrown away here; otherwise it would be filled white
    // together with the star.
    cairo_new_path(cr);
    star(cr, x, y, r, r * 0.22, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

// ---------------------------------------------------------------- the ladder look

namespace {

// Materials in the order of the ladder; the later the stronger.
const Metal kMetals[15] = {
    {hex(0x8d8178), hex(0xc2b8ab), hex(0x6d4c41), hex(0), 0},          // stone
    {hex(0x6b7178), hex(0xb4bcc4), hex(0x3e4348), hex(0), 0},          // iron
    {hex(0x9fb4c6), hex(0xeef6fc), hex(0x546e7a), hex(0), 0},          // steel
    {hex(0xc47a35), hex(0xf4bd80), hex(0x8d4e1a), hex(0), 0},          // bronze
    {hex(0xc8d2dc), hex(0xffffff), hex(0x1e88e5), hex(0xe3f2fd), 0.25},  // silver
    {hex(0xffc107), hex(0xfff5c0), hex(0xe53935), hex(0xffe082), 0.35},  // gold
    {hex(0x6fd6ee), hex(0xe6fcff), hex(0xec407a), hex(0x80deea), 0.5},   // crystal
    {hex(0x475667), hex(0xa9c0d4), hex(0x35f2c0), hex(0x35f2c0), 0.45},  // runic
    {hex(0x34223f), hex(0xd46cf0), hex(0xff4081), hex(0xc040ff), 0.5},   // obsidian
    {hex(0xe4521b), hex(0xffd54f), hex(0xffca28), hex(0xff7043), 0.65},  // flaming
    {hex(0x8ccaf6), hex(0xffffff), hex(0x1e88e5), hex(0x4fc3f7), 0.6},   // frost
    {hex(0x4d43a8), hex(0xfff176), hex(0xffeb3b), hex(0xfff176), 0.65},  // thunder
    {hex(0xfff4d6), hex(0xffffff), hex(0xffb300), hex(0xfff59d), 0.75},  // celestial
    {hex(0x2c1670), hex(0xb89cff), hex(0xe040fb), hex(0x7c4dff), 0.75},  // void
    {hex(0xff80ab), hex(0xffffff), hex(0xffffff), hex(0xffffff), 0.85},  // prismatic
};

const Rgb kGems[6] = {hex(0xe53935), hex(0x1e88e5), hex(0x43a047), hex(0xab47bc), hex(0xffb300),
                      hex(0x00bcd4)};

}  // namespace

// The whole look follows from the id by arithmetic, so nothing is stored per axe. The id must be 1
// or more: 0 would give variant -1 and an index before the start of the tables. With v = 5 and t =
// 4 the scale is 0.8 + 0.12 + 0.02 = 0.94.
Look look_of(int id) {
    Look k;
    k.id = id;
    k.tier = axe_tier(id);
    k.variant = (id - 1) % kPerTier;
    // One step past the normal variants sets the top axe apart; tables indexed by variant need
    // room for it, as the tone table in blade_colour has.
    if (id == kAxeLadderTop) k.variant = kPerTier;  // the crown of the ladder
    k.metal = kMetals[k.tier];
    const int v = k.variant, t = k.tier;
    // The first axes keep to plain cutting shapes; fantasy shapes arrive with the tiers.
    static const Shape early[kPerTier] = {Hatchet, Tomahawk,  Broad,          Bearded,
                                          Cleaver, DoubleBit, Crescent,       Halberd,
                                          Broad,   Bearded,   DoubleCrescent};
    if (t == 0)
        k.shape = early[v];
    else
        k.shape = Shape((v + t * 4) % kShapes);
    if (t == 0)
        k.handle = Handle(v % 3 == 2 ? LeatherWrap : v % 2);
    else
        k.handle = Handle((v * 3 + t) % kHandles);
    k.scale = 0.8 + 0.024 * v + 0.005 * t;
    k.pommel = t < 2 ? v % 2 : (v + t) % 4;
    // Tiers 2 and 3 carry a gem only from variant 6 on; from tier 4 each axe has one.
    k.gem = t >= 4 || (t >= 2 && v >= 6);
    k.gem_colour = kGems[(v + t * 2) % 6];
    return k;
}

void paint_ladder(cairo_t* cr, int id) {
    const Look k = look_of(id);
    // The seed depends on the id alone, and this one generator passes through the back bit, the
    // front bit and the front effects in turn. An extra draw in one of them changes the random
    // details of those after it.
    Rng rnd(uint64_t(id) * 7919u);
    Bit b = bit_of(k.shape);

    // Painting goes from back to front, since later parts cover earlier ones: the aura lies behind
    // everything, and the socket hides the inner ends of the bits.
    paint_aura(cr, k);
    paint_handle(cr, k);

    const bool two_bits = k.shape == DoubleBit || k.shape == DoubleCrescent || k.shape == Winged;
    if (two_bits) {
        Bit back = b;
        // The back bit has the same geometry and differs only in scale, so it looks a little
        // smaller than the front one, and clearly smaller on Winged.
        double back_scale = k.shape == Winged ? k.scale * 0.7 : k.scale * 0.92;
        paint_bit(cr, k, back, back_scale, true, rnd);
    } else if (k.shape == Tomahawk || k.shape == Halberd || (k.shape == Cleaver && k.tier >= 3)) {
        paint_back_spike(cr, k);
    }
    paint_top(cr, k);
    paint_bit(cr, k, b, k.scale, false, rnd);
    paint_socket(cr, k);
    paint_front_effects(cr, k, b, rnd);
}

}  // namespace tr::art::axe_parts

namespace tr::art {
namespace {

using namespace axe_parts;

// ---------------------------------------------------------------- family

bool axe_size(std::string_view name, SpriteSize& out) {
    // For an unknown name out is left untouched, so it may be read only after a true result.
    if (!axe_id_of(name)) return false;
    out = {kAxeWidth, kAxeHeight};
    return true;
}

void axe_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    std::optional<int> id = axe_id_of(name);
    if (!id) return;
    cairo_save(cr);
    // The painters work in fixed canvas units, and this stretches them to the requested size. The
    // axes scale separately, so a size of other proportions distorts the picture.
    cairo_scale(cr, size.w / double(kAxeWidth), size.h / double(kAxeHeight));
    switch (*id) {
        case -5: paint_gift_axe(cr); break;
        case -4: paint_candy_axe(cr); break;
        case -3: paint_moon_axe(cr); break;
        case -2: paint_summer_axe(cr); break;
        case -1: paint_clover_axe(cr); break;
        case 0: paint_rookie_axe(cr); break;
        // The cases cover -5 to 0, so valid ids from 1 up arrive here, as look_of requires.
        default: paint_ladder(cr, *id); break;
    }
    cairo_restore(cr);
}

void axe_list(std::vector<std::string>& out) {
    // Both ends are included, and to_string writes each id in the one spelling that axe_id_of
    // accepts.
    for (int id = kAxeEventLowest; id <= kAxeLadderTop; ++id) out.push_back("item" + std::to_string(id));
}

}  // namespace

std::optional<int> axe_id_of(std::string_view name) {
    constexpr std::string_view prefix = "item";
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view digits = name.substr(prefix.size());
    int id = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // A number too large for int sets ec, and leftover characters, as in "item7b", leave end short
    // of the last digit; both are refused.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Only the one spelling of each id is a sprite name ("item07" and "item-0" are not).
    if (digits != std::to_string(id)) return std::nullopt;
    if (id >= kAxeEventLowest && id <= kAxeLadderTop) return id;
    return std::nullopt;
}

int axe_tier(int id) {
    if (id < 1) return 0;
    // The cap keeps the top axe in the last tier, even where the division alone would give one
    // more. Ids 1 to kPerTier are tier 0.
    return std::min(kTiers - 1, (id - 1) / kPerTier);
}

const Family& axe_family() {
    // The static is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    static const Family f{"axes", axe_size, axe_paint, axe_list};
    return f;
}

}  // namespace tr::art
