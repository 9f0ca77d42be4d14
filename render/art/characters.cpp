// The character family: the names it paints, their sizes, and each name's painter.
#include "render/art/characters.h"

#include <cairo.h>

#include <charconv>
#include <string>
#include <vector>

#include "render/art/art.h"
#include "render/art/characters_parts.h"

namespace tr::art {
namespace {

using namespace character_parts;

// ---------------------------------------------------------------- names

bool parse_number(std::string_view text, int& out) {
    // Refusing a leading zero leaves one spelling per number, so "04" does not pass for 4. The
    // empty test must come first, because text[0] is read next.
    if (text.empty() || text[0] == '0') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops quietly at the first character it can't use, so the end test is what
    // rejects "4a"; ec catches a number too big for int.
    return ec == std::errc() && end == text.data() + text.size();
}

// "candy_03" -> 3 when 1 <= n <= top.
std::optional<int> numbered(std::string_view name, std::string_view prefix, int top) {
    // The name must be the prefix plus exactly two characters, which also makes the reads of d[0]
    // and d[1] valid.
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view d = name.substr(prefix.size());
    // The upper bound is a single digit character, so top must not exceed 9. With top 6, "gift_06"
    // passes and "gift_07" does not.
    if (d[0] != '0' || d[1] < '1' || d[1] > '0' + top) return std::nullopt;
    return d[1] - '0';
}

enum class Kind { None, PoseSprite, Fairy, Bird, Candy, Gift, Shadow, EventGlow, Spark, Chip };

// n is written just for poses, birds, candies and gifts; for the other kinds it keeps the caller's
// value.
Kind kind_of(std::string_view name, int& n) {
    if (auto p = pose_of(name)) {
        // Set and pose share one int: "p14_3" becomes 143. This works because a pose is 1 to 3 and
        // so fits the last decimal digit.
        n = p->set * 10 + int(p->pose);
        return Kind::PoseSprite;
    }
    if (name == "fairy") return Kind::Fairy;
    if (name == "enemy1" || name == "enemy2") {
        n = name.back() - '0';
        return Kind::Bird;
    }
    if (auto c = numbered(name, "candy_", 9)) {
        n = *c;
        return Kind::Candy;
    }
    if (auto g = numbered(name, "gift_", 6)) {
        n = *g;
        return Kind::Gift;
    }
    if (name == "Player_Shadow") return Kind::Shadow;
    if (name == "Axe_Glow_Event") return Kind::EventGlow;
    if (name == "Hit_Spark") return Kind::Spark;
    if (name == "Wood_Chip") return Kind::Chip;
    return Kind::None;
}

bool character_size(std::string_view name, SpriteSize& out) {
    int n = 0;
    switch (kind_of(name, n)) {
        case Kind::None: return false;
        case Kind::PoseSprite: out = {kPoseWidth, kPoseHeight}; return true;
        case Kind::Fairy: out = {70, 70}; return true;
        case Kind::Bird: out = {120, 100}; return true;
        case Kind::Candy:
        case Kind::Gift: out = {40, 40}; return true;
        case Kind::Shadow: out = {200, 50}; return true;
        case Kind::EventGlow: out = {200, 200}; return true;
        case Kind::Spark: out = {120, 120}; return true;
        case Kind::Chip: out = {30, 20}; return true;
    }
    return false;
}

void character_paint(std::string_view name, cairo_t* cr, SpriteSize size) {
    int n = 0;
    Kind kind = kind_of(name, n);
    SpriteSize natural;
    // An unknown name leaves before cairo_save, so the save and restore below stay paired.
    if (!character_size(name, natural)) return;
    cairo_save(cr);
    // Pictures are drawn in their natural units; a different size is a uniform stretch.
    cairo_scale(cr, size.w / double(natural.w), size.h / double(natural.h));
    switch (kind) {
        // Undoes the packing of kind_of: 143 / 10 is set 14 and 143 % 10 is pose 3.
        case Kind::PoseSprite: paint_pose(cr, n / 10, Pose(n % 10)); break;
        case Kind::Fairy: paint_fairy(cr); break;
        case Kind::Bird: paint_bird(cr, n); break;
        case Kind::Candy: paint_candy(cr, n); break;
        case Kind::Gift: paint_gift(cr, n); break;
        // The shadow gets its natural size because the context is already scaled; passing the
        // requested size would apply the stretch twice.
        case Kind::Shadow: paint_shadow(cr, natural); break;
        case Kind::EventGlow: paint_event_glow(cr); break;
        case Kind::Spark: paint_hit_spark(cr); break;
        case Kind::Chip: paint_wood_chip(cr); break;
        case Kind::None: break;
    }
    cairo_restore(cr);
}

// These names are spelled out apart from kind_of, so a new sprite must be added in both places to
// be listed and painted.
void character_list(std::vector<std::string>& out) {
    for (int set = 1; set <= kCostumeSets; ++set)
        for (int pose = 1; pose <= 3; ++pose)
            out.push_back("p" + std::to_string(set) + "_" + std::to_string(pose));
    out.push_back("fairy");
    out.push_back("enemy1");
    out.push_back("enemy2");
    for (int i = 1; i <= 9; ++i) out.push_back("candy_0" + std::to_string(i));
    for (int i = 1; i <= 6; ++i) out.push_back("gift_0" + std::to_string(i));
    out.push_back("Player_Shadow");
    out.push_back("Axe_Glow_Event");
    out.push_back("Hit_Spark");
    out.push_back("Wood_Chip");
}

}  // namespace

std::optional<PoseName> pose_of(std::string_view name) {
    // The shortest valid name, "p1_1", has four characters.
    if (name.size() < 4 || name[0] != 'p') return std::nullopt;
    size_t bar = name.find('_');
    // Exactly one character may follow the first underscore, so "p4_12" fails here: bar + 2 is 4,
    // but the name has 5 characters.
    if (bar == std::string_view::npos || bar + 2 != name.size()) return std::nullopt;
    int set = 0;
    // The digits between 'p' and the underscore. A minus sign would get through parse_number, and
    // the lower bound turns it away.
    if (!parse_number(name.substr(1, bar - 1), set) || set < 1 || set > kCostumeSets) return std::nullopt;
    char p = name[bar + 1];
    if (p < '1' || p > '3') return std::nullopt;
    // The cast relies on the Pose values being equal to the digits in the names.
    return PoseName{set, Pose(p - '0')};
}

const Family& character_family() {
    static const Family f{"characters", character_size, character_paint, character_list};
    return f;
}

}  // namespace tr::art
