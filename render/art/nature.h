#pragma once
// The nature family: every tree the lumberjack chops (Earth "1".."30",
// "Water_Enemy1".."14", "Fire_Enemy1".."10", the dungeon and tower trees) and every
// full-screen backdrop (the game-scene worlds, the lobby, the dungeon, the tower).
// `nature_family()` itself is declared in render/art/art.h; this header is the
// family's inside: the tree recipe, the backdrop kinds and their painters.
#include <string_view>

#include "render/art/art.h"
#include "render/art/paint_kit.h"

namespace tr::art::nature {

// ---- Trees -----------------------------------------------------------------------

enum class Ground { Grass, Sand, Ash, Stone, Snow };

enum class Crown { Round, Pine, Willow, Wide, Kelp, Coral, Fan, Flame, Crystal };

enum Decor : unsigned {  // bit set of extras painted over a tree
    kNone = 0,
    kFruit = 1u << 0,      // glossy fruit in fruit_colour
    kFlowers = 1u << 1,    // five-petal blossoms in flower_colour
    kMoss = 1u << 2,       // moss on the trunk and roots
    kVines = 1u << 3,      // hanging vines from the crown
    kMushrooms = 1u << 4,  // mushrooms at the foot
    kSnow = 1u << 5,       // snow caps on the crown
    kFireflies = 1u << 6,  // glowing motes around the crown (glow colour)
    kGoldTrim = 1u << 7,   // gold bands on the trunk and gold leaf edges
    kBubbles = 1u << 8,    // rising bubbles
    kEmbers = 1u << 9,     // drifting embers
    kCracks = 1u << 10,    // glowing cracks in the bark (glow colour)
    kCrystals = 1u << 11,  // crystal shards at the foot (glow colour)
    kKnot = 1u << 12,      // a dark knot hole in the trunk
    kBirch = 1u << 13,     // white bark with dark marks
    kHalo = 1u << 14,      // a soft halo behind the crown (glow colour)
    kRunes = 1u << 15,     // glowing rune marks on the trunk (glow colour)
    kPearls = 1u << 16,    // pearls and starfish among the branches
    kLava = 1u << 17,      // lava drips and a glowing pool at the foot
    kLanterns = 1u << 18,  // small hanging lanterns (glow colour)
    kAerialRoots = 1u << 19,  // roots hanging from the branches into the ground
};

struct TreeLook {
    double fill = 1.0;         // share of the picture's height the tree reaches (0.6..1)
    double trunk_width = 0.2;  // trunk width at its foot, as a share of the picture width
    double trunk_height = 0.4; // share of the tree's height below the crown
    double gnarl = 0;          // 0 straight .. 1 twisted and lumpy
    int roots = 0;             // root flares at the foot (0..4)
    Rgba bark = pal::wood;
    Crown crown = Crown::Round;
    double crown_width = 0.9;  // crown width as a share of the picture width
    int clumps = 7;            // leaf clumps in the crown (at least)
    int lobes = 1;             // 1 one round crown, 2 leaning pair, 3 top and two sides
    Rgba leaf = pal::leaf;     // middle leaf colour; light and dark are derived from it
    Rgba leaf2 = pal::leaf;    // second leaf colour mixed in clump by clump
    unsigned decor = kNone;
    Rgba fruit_colour = pal::red;
    Rgba flower_colour = pal::white;
    Rgba glow_colour = pal::gold;
    int decor_count = 6;       // fruit, flowers, lanterns … painted
    Ground ground = Ground::Grass;  // what the foot stands in
};

// The recipe of a tree sprite by name, or false for a name that is not a tree.
bool tree_look(std::string_view name, TreeLook& out, SpriteSize& size);
// Paints the tree with its foot at the bottom centre of w x h; `seed` varies the
// placement of clumps and extras.
void paint_tree(cairo_t* cr, const TreeLook& look, SpriteSize size, uint64_t seed);

// ---- Backdrops (1280 x 720) -----------------------------------------------------------

enum class Backdrop {
    Meadow,       // "GameBG/GameBG0": sunny meadow, morning
    ForestEdge,   // "GameBG/GameBG1": forest edge, afternoon
    DeepForest,   // "GameBG/GameBG2": deep forest, evening
    AncientNight, // "GameBG/GameBG3": mountains and ancient forest, starry night
    ShallowSea,   // "GameBG/GameBG_Water1"
    DeepSea,      // "GameBG/GameBG_Water2"
    Foothills,    // "GameBG/GameBG_Fire1": volcano foothills
    LavaField,    // "GameBG/GameBG_Fire2"
    Lobby,        // "LobbyBG": title screen
    Cave,         // "DungeonBG" and the dungeon levels' "*_bg"
    Tower,        // "ToIBG": inside the infinity tower
};

inline constexpr SpriteSize kBackdropSize{1280, 720};

// The backdrop by name, with its accent colour (the dungeon levels tint their cave).
bool backdrop_of(std::string_view name, Backdrop& out, Rgba& accent);
void paint_backdrop(cairo_t* cr, Backdrop kind, Rgba accent, uint64_t seed);

}  // namespace tr::art::nature
