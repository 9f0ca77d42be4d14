// The recipe of every tree sprite: Earth "1".."30" grow from a sapling to a mythic
// world tree; the Water, Fire, dungeon and tower trees have their own ladders. A
// tree's picture size follows its rank in its ladder, so the last tree of any world is
// as big as the last Earth tree.
#include <charconv>
#include <cmath>
#include <string_view>

#include "render/art/nature.h"

namespace tr::art::nature {
namespace {

// Picture size for a rank 0 (first tree) .. 1 (last tree).
SpriteSize size_for_rank(double rank) {
    // Rank 0 gives 300 by 360 and rank 1 gives 440 by 520. The rank is not clamped, so callers
    // must keep it within 0 to 1.
    return {int(std::lround(300 + 140 * rank)), int(std::lround(360 + 160 * rank))};
}

// The whole-number suffix of name after prefix, within [1, top]; 0 otherwise.
int level_after(std::string_view name, std::string_view prefix, int top) {
    // A name shorter than the prefix yields a shorter piece and fails the comparison, so the
    // substr that follows always starts inside the name or at its end.
    if (name.substr(0, prefix.size()) != prefix) return 0;
    std::string_view digits = name.substr(prefix.size());
    // Refusing a leading zero leaves one spelling per level: "7" is accepted and "07" is not. With
    // at most two characters the number cannot overflow.
    if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
    int v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // The parse must use up the whole suffix, so "1x" fails. from_chars does accept a minus sign,
    // and the v < 1 test turns "-5" away.
    if (ec != std::errc() || end != digits.data() + digits.size() || v < 1 || v > top) return 0;
    return v;
}

// from and to must differ, because they form the divisor. Level 7 between 1 and 12 gives 6/11,
// about 0.55; level 15 is held at 1.
double ramp(int level, int from, int to) {  // 0 at from, 1 at to, clamped
    double t = double(level - from) / double(to - from);
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

// Sets proportions from the level first, then lets the switch override them tree by tree, so the
// order matters. Fields that neither part sets keep the defaults of TreeLook. Most cases chain
// their assignments with commas to stay one statement.
TreeLook earth_look(int level) {
    TreeLook t;
    t.fill = 0.8 + 0.2 * ramp(level, 1, 12);
    // Each property stops growing at its own level: the crown's width at 10, fill at 12, trunk
    // height at 16, trunk width at 22.
    t.trunk_width = 0.09 + 0.2 * ramp(level, 1, 22);
    t.trunk_height = 0.42 - 0.1 * ramp(level, 1, 16);
    t.gnarl = ramp(level, 10, 18);
    t.roots = level < 8 ? 0 : level < 13 ? 2 : 4;
    t.crown_width = 0.62 + 0.32 * ramp(level, 1, 10);
    t.clumps = 6 + level / 4;
    t.decor_count = 5 + level / 5;
    // From level 8 on, levels that leave remainder 1 when divided by 3, such as 10, 13 and 16, get
    // two lobes and the others three. crown_blobs turns this into its ellipses.
    t.lobes = level < 8 ? 1 : (level % 3 == 1 ? 2 : 3);
    // Replaces the 0.94 that the ramp has reached by then; no case from 25 on sets the width
    // again.
    if (level >= 25) t.crown_width = 0.86;  // leave room for the glow
    // Short names for the shared palette greens used in several cases.
    const Rgba green = pal::leaf, deep = pal::leaf_dark, lime = pal::leaf_light;
    switch (level) {
        case 1:  // sapling
            // Smaller than the formulas give: width 0.5 instead of 0.62 and fill 0.72 instead of
            // 0.8, but a taller trunk, 0.5 instead of 0.42.
            t.leaf = lime, t.leaf2 = hex(0x9ccc65), t.bark = pal::wood_light, t.crown_width = 0.5,
            t.trunk_height = 0.5, t.fill = 0.72, t.clumps = 5;
            break;
        // Held below the ramps, which would give a width of about 0.66 and a fill of about 0.82,
        // so the second tree stays close to the sapling.
        case 2: t.leaf = hex(0x66bb6a), t.leaf2 = lime, t.bark = pal::wood_light, t.crown_width = 0.58, t.fill = 0.77; break;
        case 3:  // spring blossom
            t.leaf = hex(0x7cc576), t.leaf2 = lime, t.decor = kFlowers, t.flower_colour = hex(0xfffdf7);
            break;
        case 4:  // young birch
            t.leaf = hex(0xaed581), t.leaf2 = hex(0x9ccc65), t.decor = kBirch;
            break;
        case 5:  // apple tree
            // decor_count stays at the formula's 5 + 5 / 5 = 6, which is the number of fruits
            // paint_fruit draws.
            t.leaf = green, t.leaf2 = hex(0x66bb6a), t.decor = kFruit, t.fruit_colour = pal::red;
            break;
        // For a pine, clumps means tiers, so 4 replaces the 7 from the formula.
        case 6: t.crown = Crown::Pine, t.leaf = hex(0x2e8b57), t.leaf2 = hex(0x388e3c), t.clumps = 4, t.crown_width = 0.8; break;
        case 7:  // cherry blossom
            t.leaf = hex(0xf8bbd0), t.leaf2 = hex(0xf48fb1), t.bark = hex(0x6d4c41), t.decor = kFlowers,
            t.flower_colour = hex(0xfff0f6);
            break;
        case 8: t.leaf = deep, t.leaf2 = green, t.decor = kFruit, t.fruit_colour = hex(0xa1887f), t.decor_count = 6; break;
        case 9: t.leaf = hex(0x43a047), t.leaf2 = hex(0x2e7d32), t.decor = kFruit, t.fruit_colour = pal::orange; break;
        case 10:  // autumn maple
            // The trunk goes back to 0.42, where the ramp would have shortened it to 0.36 by this
            // level.
            t.leaf = hex(0xef6c00), t.leaf2 = hex(0xe53935), t.crown = Crown::Wide, t.crown_width = 0.96, t.trunk_height = 0.42;
            break;
        // Four fruits instead of the seven the formula gives.
        case 11: t.leaf = hex(0xfbc02d), t.leaf2 = hex(0xffa000), t.decor = kFruit, t.fruit_colour = hex(0x8d6e63), t.decor_count = 4; break;
        case 12:  // snowy fir
            // Five tiers instead of nine. With kSnow, paint_pine lays a strip of snow on each of
            // them.
            t.crown = Crown::Pine, t.leaf = hex(0x1b5e20), t.leaf2 = hex(0x2e7d32), t.clumps = 5, t.decor = kSnow,
            t.ground = Ground::Snow, t.crown_width = 0.92;
            break;
        case 13: t.leaf = hex(0x2e7d32), t.leaf2 = hex(0x388e3c), t.decor = kKnot, t.bark = hex(0x7a4e26); break;
        // A trunk height of 0.5 replaces about 0.33 from the ramp.
        case 14: t.crown = Crown::Willow, t.leaf = hex(0x7cb342), t.leaf2 = hex(0x9ccc65), t.trunk_height = 0.5; break;
        case 15: t.leaf = hex(0x388e3c), t.leaf2 = hex(0x558b2f), t.decor = kMushrooms | kKnot | kMoss; break;
        case 16: t.leaf = hex(0x2e7d32), t.leaf2 = hex(0x1b5e20), t.decor = kMoss | kVines; break;
        case 17:  // baobab: fat trunk, flat crown
            // The ramps would give a trunk about 0.24 wide and 0.32 tall; both are raised here.
            t.crown = Crown::Wide, t.trunk_width = 0.34, t.trunk_height = 0.55, t.leaf = hex(0x689f38),
            t.leaf2 = hex(0x7cb342), t.bark = hex(0x9c7a5b), t.decor = kFruit, t.fruit_colour = hex(0xd7ccc8);
            break;
        case 18:  // ancient redwood
            // Six tiers where the formula would give ten.
            t.crown = Crown::Pine, t.clumps = 6, t.leaf = hex(0x2f6b3a), t.leaf2 = hex(0x245c30),
            t.bark = hex(0xa0522d), t.decor = kMoss;
            break;
        case 19: t.leaf = hex(0x9575cd), t.leaf2 = hex(0xb39ddb), t.decor = kFlowers | kMoss, t.flower_colour = hex(0xede7f6); break;
        // decor_count is 9 here, but paint_lanterns hangs four at most. They take their light from
        // glow_colour.
        case 20: t.leaf = hex(0x2e7d32), t.leaf2 = hex(0x43a047), t.decor = kMoss | kVines | kLanterns, t.glow_colour = hex(0xffd54f); break;
        case 21: t.crown = Crown::Wide, t.leaf = hex(0x33691e), t.leaf2 = hex(0x558b2f), t.decor = kAerialRoots | kMoss; break;
        // Without fireflies or a halo, paint_mushrooms gives this tree red caps.
        case 22: t.leaf = hex(0xc62828), t.leaf2 = hex(0xef6c00), t.decor = kMoss | kMushrooms; break;
        case 23: t.leaf = hex(0xfafafa), t.leaf2 = hex(0xf8bbd0), t.decor = kFlowers | kMoss, t.flower_colour = hex(0xf06292), t.bark = hex(0x5d4037); break;
        case 24:  // frost tree
            t.leaf = hex(0x81d4fa), t.leaf2 = hex(0xb3e5fc), t.bark = hex(0x78909c), t.decor = kSnow | kCrystals,
            t.glow_colour = hex(0x80deea), t.ground = Ground::Snow;
            break;
        case 25:  // mythic: glowing leaves from here on
            // kFireflies together with kMushrooms makes the caps take the glow colour instead of
            // red.
            t.leaf = hex(0x26c6da), t.leaf2 = hex(0x4dd0e1), t.decor = kFireflies | kMoss | kMushrooms, t.glow_colour = hex(0xa7ffeb);
            break;
        case 26: t.crown = Crown::Crystal, t.leaf = hex(0x7e57c2), t.leaf2 = hex(0x9575cd), t.decor = kFireflies | kRunes, t.glow_colour = hex(0xe1bee7); break;
        case 27:
            t.leaf = hex(0xffca28), t.leaf2 = hex(0xffb300), t.decor = kFruit | kGoldTrim | kHalo, t.fruit_colour = hex(0xfff176),
            t.glow_colour = hex(0xffe082);
            break;
        case 28:
            t.leaf = hex(0xec407a), t.leaf2 = hex(0x7e57c2), t.decor = kFireflies | kHalo | kLanterns, t.glow_colour = hex(0xff80ab);
            break;
        case 29:
            t.leaf = hex(0xe3f2fd), t.leaf2 = hex(0xb39ddb), t.bark = hex(0x8d8aa8), t.decor = kFlowers | kFireflies | kHalo | kRunes,
            t.flower_colour = hex(0xfffde7), t.glow_colour = hex(0xb3e5fc);
            break;
        default:  // 30: the world tree
            // Every level without its own case lands here; from tree_look that can only be 30.
            // Seven fruits replace the formula's eleven.
            t.leaf = hex(0x1fbf6a), t.leaf2 = hex(0x7ee08a), t.bark = hex(0x8d5524),
            t.decor = kGoldTrim | kHalo | kFireflies | kRunes | kFruit | kMoss, t.fruit_colour = pal::gold,
            t.glow_colour = hex(0xffe57f), t.decor_count = 7;
            break;
    }
    return t;
}

// Follows the plan of earth_look, with formulas first and cases after. Sand and bubbles are common
// to the whole ladder, so cases add decorations with |= and must not assign decor outright, or the
// bubbles would be lost.
TreeLook water_look(int level) {
    TreeLook t;
    t.fill = 0.82 + 0.18 * ramp(level, 1, 6);
    t.trunk_width = 0.11 + 0.18 * ramp(level, 1, 12);
    t.trunk_height = 0.4 - 0.08 * ramp(level, 1, 12);
    t.gnarl = ramp(level, 4, 12) * 0.7;
    // No roots up to level 4, two from 5 to 9, four from 10 on.
    t.roots = level < 5 ? 0 : 2 + (level > 9 ? 2 : 0);
    // Bark deepens gradually along the ladder; the corals and the last tree replace it with their
    // own colour.
    t.bark = mix(hex(0x5c6b8a), hex(0x3a5a80), ramp(level, 1, 14));
    t.crown_width = 0.7 + 0.26 * ramp(level, 1, 8);
    // Integer division, so one clump is added every third level: level 9 has 9.
    t.clumps = 6 + level / 3;
    t.ground = Ground::Sand;
    t.decor = kBubbles;
    switch (level) {
        // The kelp trees replace the trunk height of about 0.4 with 0.3 or less, and set their own
        // clump counts.
        case 1: t.crown = Crown::Kelp, t.leaf = hex(0x7c9a3a), t.leaf2 = hex(0x8fae45), t.clumps = 5, t.trunk_height = 0.3; break;
        case 2: t.crown = Crown::Kelp, t.leaf = hex(0x26a69a), t.leaf2 = hex(0x4db6ac), t.clumps = 6, t.trunk_height = 0.3; break;
        case 3: t.crown = Crown::Coral, t.leaf = hex(0xf48fb1), t.leaf2 = hex(0xfce4ec), t.bark = hex(0xec7fa5), t.clumps = 6; break;
        case 4: t.leaf = hex(0x26c6da), t.leaf2 = hex(0x4dd0e1); break;
        case 5: t.crown = Crown::Fan, t.leaf = hex(0xab47bc), t.leaf2 = hex(0x7e57c2); break;
        case 6: t.crown = Crown::Coral, t.leaf = hex(0xff8a65), t.leaf2 = hex(0xffccbc), t.bark = hex(0xf4845f), t.clumps = 8; break;
        case 7: t.crown = Crown::Kelp, t.leaf = hex(0x558b2f), t.leaf2 = hex(0x9e9d24), t.clumps = 8, t.trunk_height = 0.28, t.decor |= kPearls; break;
        // glow_colour is set in the cases that glow, since this ladder gives it no common value.
        case 8: t.leaf = hex(0x4fc3f7), t.leaf2 = hex(0x81d4fa), t.decor |= kFireflies, t.glow_colour = hex(0xb2ebf2); break;
        case 9: t.leaf = hex(0x00897b), t.leaf2 = hex(0x26a69a), t.decor |= kPearls; break;
        case 10: t.crown = Crown::Coral, t.leaf = hex(0xe53935), t.leaf2 = hex(0xffab91), t.bark = hex(0xc6453a), t.clumps = 9; break;
        case 11: t.crown = Crown::Fan, t.leaf = hex(0xffb74d), t.leaf2 = hex(0xf06292), t.decor |= kPearls; break;
        case 12: t.leaf = hex(0x1de9b6), t.leaf2 = hex(0x00bfa5), t.decor |= kFireflies | kHalo, t.glow_colour = hex(0x64ffda); break;
        case 13: t.crown = Crown::Crystal, t.leaf = hex(0x3949ab), t.leaf2 = hex(0x5c6bc0), t.decor |= kCrystals, t.glow_colour = hex(0x80d8ff); break;
        default:  // 14: the sea king's tree
            // Reached for level 14, the highest that tree_look lets through.
            t.leaf = hex(0x00b8d4), t.leaf2 = hex(0x18ffff), t.bark = hex(0x2a4a7a),
            t.decor |= kGoldTrim | kHalo | kPearls | kFireflies, t.glow_colour = hex(0xa7ffeb);
            break;
    }
    return t;
}

// Flame crown, ash, cracks, embers and an orange glow are set up front as the common look. Cases
// change the crown or the glow where they differ and add decorations with |=, which keeps the
// cracks and embers.
TreeLook fire_look(int level) {
    TreeLook t;
    t.fill = 0.84 + 0.16 * ramp(level, 1, 5);
    t.trunk_width = 0.12 + 0.18 * ramp(level, 1, 9);
    t.trunk_height = 0.42 - 0.08 * ramp(level, 1, 9);
    t.gnarl = 0.4 + 0.6 * ramp(level, 1, 8);
    // Roots come earlier than on the water trees: two from level 3 and four from level 7.
    t.roots = level < 3 ? 0 : level < 7 ? 2 : 4;
    t.bark = mix(hex(0x3e2f2a), hex(0x2a2024), ramp(level, 1, 10));
    t.crown_width = 0.72 + 0.24 * ramp(level, 1, 6);
    t.crown = Crown::Flame;
    t.clumps = 6 + level / 2;
    t.ground = Ground::Ash;
    t.decor = kCracks | kEmbers;
    t.glow_colour = hex(0xff9800);
    switch (level) {
        // A round crown instead of the flame, with five clumps where the formula gives six.
        case 1: t.crown = Crown::Round, t.leaf = hex(0x6d4c41), t.leaf2 = hex(0xff7043), t.clumps = 5; break;
        case 2: t.leaf = hex(0xd84315), t.leaf2 = hex(0xff8a65); break;
        case 3: t.crown = Crown::Round, t.leaf = hex(0x757575), t.leaf2 = hex(0xff7043), t.decor |= kFruit, t.fruit_colour = hex(0xffca28); break;
        case 4: t.leaf = hex(0xe64a19), t.leaf2 = hex(0xffca28); break;
        // Overrides the mixed bark and the common orange glow; the following levels go back to
        // both unless they set their own.
        case 5: t.leaf = hex(0xb71c1c), t.leaf2 = hex(0xff5722), t.bark = hex(0x1f1a24), t.glow_colour = hex(0xff5722); break;
        case 6: t.leaf = hex(0xd84315), t.leaf2 = hex(0xffa726), t.decor |= kLava; break;
        case 7: t.leaf = hex(0xc2185b), t.leaf2 = hex(0xffb300), t.decor |= kGoldTrim; break;
        case 8: t.crown = Crown::Crystal, t.leaf = hex(0xbf360c), t.leaf2 = hex(0xff7043), t.decor |= kCrystals, t.glow_colour = hex(0xffab40); break;
        case 9: t.leaf = hex(0x8e0000), t.leaf2 = hex(0xff3d00), t.decor |= kLava | kRunes, t.glow_colour = hex(0xff6e40); break;
        default:  // 10: the sun tree
            // Reached for level 10, the top of this ladder.
            t.leaf = hex(0xff6f00), t.leaf2 = hex(0xfff176), t.decor |= kHalo | kGoldTrim | kLava,
            t.glow_colour = hex(0xffd740);
            break;
    }
    return t;
}

// Cave trees of the dungeon: pale bark, glowing mushrooms, crystal light.
TreeLook dungeon_look(int tier, int index) {
    TreeLook t;
    const Rgba accents[3] = {hex(0x69f0ae), hex(0x80d8ff), hex(0xff8a80)};
    // Nine trees ranked across both numbers: tier 1 with index 2 gives 5 / 8. Both arguments must
    // lie in 0 to 2, as tier also indexes the accents without a check.
    double rank = (tier * 3 + index) / 8.0;
    t.fill = 0.86 + 0.14 * rank;
    t.trunk_width = 0.16 + 0.14 * rank;
    t.gnarl = 0.6 + 0.4 * rank;
    // The first tree of a tier has two roots, the others four.
    t.roots = 2 + (index > 0 ? 2 : 0);
    t.bark = mix(hex(0x6b5b73), hex(0x4a3b52), rank);
    t.crown = index == 2 ? Crown::Crystal : Crown::Round;
    t.leaf = mix(hex(0x4a6b7a), hex(0x5e4a8a), double(index) / 2.0);
    // Must follow the line that sets leaf, because it tints that colour 35 percent towards the
    // tier's accent.
    t.leaf2 = mix(t.leaf, accents[tier], 0.35);
    t.glow_colour = accents[tier];
    t.ground = Ground::Stone;
    // The unsigned zeros add nothing and keep both branches of the choice a plain flag value.
    // Index 1 adds crystals, index 2 crystals and runes.
    t.decor = kMushrooms | kFireflies | kMoss | (index > 0 ? kCrystals : 0u) | (index == 2 ? kRunes : 0u);
    return t;
}

// Tower trees: magic trees of the infinity tower, more arcane floor by floor.
TreeLook tower_look(int k) {
    TreeLook t;
    // Turns floors 1 to 10 into 0 to 1. k must stay in that range, since it also indexes the
    // colour table without a check; tree_look ensures it through level_after.
    double r = (k - 1) / 9.0;
    t.fill = 0.85 + 0.15 * r;
    t.trunk_width = 0.12 + 0.17 * r;
    t.trunk_height = 0.4 - 0.08 * r;
    t.gnarl = 0.3 + 0.7 * r;
    t.roots = k < 4 ? 0 : k < 8 ? 2 : 4;
    t.crown_width = 0.75 + 0.2 * r;
    t.bark = mix(hex(0x6d5a8a), hex(0x4e3b6b), r);
    t.ground = Ground::Stone;
    t.clumps = 7 + k / 2;
    const uint32_t leaves[10][2] = {{0x5c6bc0, 0x7986cb}, {0x26a69a, 0x80cbc4}, {0xab47bc, 0xce93d8},
                                    {0x42a5f5, 0x90caf9}, {0xef5350, 0xffab91}, {0x7e57c2, 0x26c6da},
                                    {0xffa726, 0xffee58}, {0x00acc1, 0x7c4dff}, {0xd81b60, 0xffd54f},
                                    {0x311b92, 0x00e5ff}};
    // Rows hold the two leaf colours per floor, counted from zero, so floor 1 reads row 0.
    t.leaf = hex(leaves[k - 1][0]);
    t.leaf2 = hex(leaves[k - 1][1]);
    // Derived from leaf2, which therefore has to be set first.
    t.glow_colour = lighten(t.leaf2, 0.4);
    t.decor = kRunes;
    // Decorations add up with height: floor 7 has runes, lanterns, fireflies and crystals, and
    // floor 10 has all six kinds.
    if (k >= 3) t.decor |= kLanterns;
    if (k >= 5) t.decor |= kFireflies;
    if (k >= 7) t.decor |= kCrystals;
    if (k >= 9) t.decor |= kHalo;
    if (k == 10) t.decor |= kGoldTrim;
    // Floors 2, 5 and 8. These never meet floors 4 and 6 below, so the order of the three tests
    // does not matter.
    if (k % 3 == 2) t.crown = Crown::Crystal;
    // Five tiers for the pine instead of the nine clumps from the formula.
    if (k == 4) t.crown = Crown::Pine, t.clumps = 5;
    if (k == 6) t.crown = Crown::Willow;
    return t;
}

// The dungeon names its levels below_average, average and above_average.
int dungeon_tier(std::string_view name, std::string_view& rest) {
    // Positions in this list are the tier numbers. No entry is the start of another, so the order
    // of testing cannot change the match.
    constexpr std::string_view tiers[3] = {"below_average", "average", "above_average"};
    for (int i = 0; i < 3; ++i)
        if (name.substr(0, tiers[i].size()) == tiers[i]) {
            // What follows the tier name goes back to the caller, "2" for "average2". On -1 rest
            // is left as it was.
            rest = name.substr(tiers[i].size());
            return i;
        }
    return -1;
}

}  // namespace

// Tries the ladders in turn and fills both outputs from the first match. On false neither has been
// written. Since level_after returns 0 for no match, its result serves as both the test and the
// level.
bool tree_look(std::string_view name, TreeLook& out, SpriteSize& size) {
    // With an empty prefix the whole name has to be the number, so "12" matches here and names
    // with a word in front fall through.
    if (int l = level_after(name, "", 30)) {
        out = earth_look(l);
        // Dividing by one less than the ladder's length puts the first tree at rank 0 and the last
        // at 1. The other ladders do the same, so their last trees also come out at 440 by 520.
        size = size_for_rank((l - 1) / 29.0);
        return true;
    }
    if (int l = level_after(name, "Water_Enemy", 14)) {
        out = water_look(l);
        size = size_for_rank((l - 1) / 13.0);
        return true;
    }
    if (int l = level_after(name, "Fire_Enemy", 10)) {
        out = fire_look(l);
        size = size_for_rank((l - 1) / 9.0);
        return true;
    }
    if (int l = level_after(name, "ToI_Tree", 10)) {
        out = tower_look(l);
        size = size_for_rank((l - 1) / 9.0);
        return true;
    }
    if (int l = level_after(name, "Dungeon_Tree", 3)) {
        // These names carry no tier, so they use the middle one; levels 1 to 3 become indexes 0 to
        // 2.
        out = dungeon_look(1, l - 1);
        // Sizes follow the index alone: 342 by 408, 391 by 464 and 440 by 520.
        size = size_for_rank(0.3 + 0.35 * (l - 1));
        return true;
    }
    std::string_view rest;
    int tier = dungeon_tier(name, rest);
    // Exactly one digit from 0 to 2 may follow the tier name. "average", "average3" and
    // "average12" are all refused, which keeps the index within what dungeon_look expects.
    if (tier >= 0 && rest.size() == 1 && rest[0] >= '0' && rest[0] <= '2') {
        int index = rest[0] - '0';
        out = dungeon_look(tier, index);
        size = size_for_rank(0.3 + 0.35 * index);
        return true;
    }
    return false;
}

}  // namespace tr::art::nature
