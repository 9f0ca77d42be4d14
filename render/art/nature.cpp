// The nature family's table: which names it paints, how big, and by which painter.
#include "render/art/nature.h"

#include <string>

namespace tr::art {
namespace nature {
namespace {

// One row of the table. The name is a view of a string literal, which lives as long as the
// program, and accent is a plain 0xRRGGBB number that backdrop_of turns into a colour.
struct BackdropName {
    std::string_view name;
    Backdrop kind;
    uint32_t accent;
};

// Both the lookup and nature_list read this table, so a new row is found and listed without
// further changes. Several names may share a kind and differ by accent.
constexpr BackdropName kBackdrops[] = {
    {"GameBG/GameBG0", Backdrop::Meadow, 0xffe082},
    {"GameBG/GameBG1", Backdrop::ForestEdge, 0xffcc80},
    {"GameBG/GameBG2", Backdrop::DeepForest, 0xff8a65},
    {"GameBG/GameBG3", Backdrop::AncientNight, 0xb3e5fc},
    {"GameBG/GameBG_Water1", Backdrop::ShallowSea, 0x4fc3f7},
    {"GameBG/GameBG_Water2", Backdrop::DeepSea, 0x64ffda},
    {"GameBG/GameBG_Fire1", Backdrop::Foothills, 0xff7043},
    {"GameBG/GameBG_Fire2", Backdrop::LavaField, 0xffca28},
    {"LobbyBG", Backdrop::Lobby, 0xffe082},
    {"DungeonBG", Backdrop::Cave, 0x80d8ff},
    {"ToIBG", Backdrop::Tower, 0xb388ff},
    // The tower loads its backdrop as a texture under GameBG/.
    {"GameBG/ToIBG", Backdrop::Tower, 0xb388ff},
    // The dungeon's three levels each tint the cave in their own light.
    {"below_average_bg", Backdrop::Cave, 0x69f0ae},
    {"average_bg", Backdrop::Cave, 0x80d8ff},
    {"above_average_bg", Backdrop::Cave, 0xff8a80},
};

}  // namespace

// Compares whole names, case included. On a miss it returns false and leaves out and accent as
// they were, so callers must test the result before using them.
bool backdrop_of(std::string_view name, Backdrop& out, Rgba& accent) {
    for (const BackdropName& b : kBackdrops)
        if (b.name == name) {
            out = b.kind;
            accent = hex(b.accent);
            return true;
        }
    return false;
}

}  // namespace nature

namespace {

// Asks for trees first and backdrops second, the same order as nature_paint, so a name's size and
// its painter come from the same branch. A name in neither group gives false.
bool nature_size(std::string_view name, SpriteSize& out) {
    nature::TreeLook look;
    if (nature::tree_look(name, look, out)) return true;
    nature::Backdrop kind;
    Rgba accent;
    if (nature::backdrop_of(name, kind, accent)) {
        out = nature::kBackdropSize;
        return true;
    }
    return false;
}

void nature_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    nature::TreeLook look;
    SpriteSize natural;
    if (nature::tree_look(name, look, natural)) {
        // Trees are painted at the size asked for; natural is there only because tree_look has to
        // fill it in. Backdrops are given no size at all. The name's hash sets apart pictures that
        // share a look.
        nature::paint_tree(cr, look, size, name_hash(name));
        return;
    }
    nature::Backdrop kind;
    Rgba accent;
    if (nature::backdrop_of(name, kind, accent)) nature::paint_backdrop(cr, kind, accent, name_hash(name));
}

// The numbered names are written out by hand and have to match what tree_look accepts. Most series
// start at 1, but the three dungeon tiers start at 0, as in "average0" to "average2".
void nature_list(std::vector<std::string>& out) {
    for (int i = 1; i <= 30; ++i) out.push_back(std::to_string(i));
    for (int i = 1; i <= 14; ++i) out.push_back("Water_Enemy" + std::to_string(i));
    for (int i = 1; i <= 10; ++i) out.push_back("Fire_Enemy" + std::to_string(i));
    for (int i = 1; i <= 3; ++i) out.push_back("Dungeon_Tree" + std::to_string(i));
    for (const char* tier : {"below_average", "average", "above_average"})
        for (int i = 0; i < 3; ++i) out.push_back(tier + std::to_string(i));
    for (int i = 1; i <= 10; ++i) out.push_back("ToI_Tree" + std::to_string(i));
    for (const auto& b : nature::kBackdrops) out.emplace_back(b.name);
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const Family& nature_family() {
    static const Family f{"nature", &nature_size, &nature_paint, &nature_list};
    return f;
}

}  // namespace tr::art
