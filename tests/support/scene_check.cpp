/*
 * Collects what a world asks for and cannot get: sprite names found by walking its scene and
 * persistent trees, and keys reported by its localisation table.
 */
#include "tests/support/scene_check.h"

#include <algorithm>
#include <string_view>

#include "engine/core/world.h"
#include "engine/util/localization.h"
#include "render/art/art.h"

namespace tr {
namespace {

void walk(const Node& n, std::vector<std::string>& out) {
    if (n.kind() == NodeKind::Sprite || n.kind() == NodeKind::Button) {
        const std::string& s = static_cast<const Sprite&>(n).sprite();
        if (!s.empty() && !art::is_known(s) && std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(s + " (" + n.path() + ")");
    }
    // Hidden nodes are walked as well, so closed panels are checked too.
    for (const Node* c : n.children()) walk(*c, out);
}

}  // namespace

std::vector<std::string> unknown_sprites(World& world) {
    std::vector<std::string> out;
    walk(*world.scene_root(), out);
    walk(*world.persistent_root(), out);
    return out;
}

std::vector<std::string> missing_text_keys(World& world) {
    // A non-empty answer makes a test expecting no missing keys fail.
    if (!world.ctx().loc) return {"(no localisation table)"};
    return world.ctx().loc->missing_keys();
}

}  // namespace tr
