#pragma once
// Test helper: every visible text of a world keeps to its box and is seen whole. A
// label fails when it has no fit box (unless it sits under a node named in
// `free_text_under`, such as the floating numbers, which also may pass over other
// texts), when its text overflows the box even at its smallest size, when a line
// starts inside a word, when its box leaves the plate or button it is drawn on, when
// its text overlaps another visible label of the same top-level panel, leaves the
// face of its pop-up panel (the "Background" picture inside its border), is cut by
// the screen's edge, or runs partly under a button or icon drawn over it (the painted
// part of the picture counts, not its transparent margin). Buttons and lists fail
// when they cross their panel's border or the screen's edge; the title ribbon and the
// close button sit across the border by design. Texts clipped away by a scroll view
// do not count. Returns one line per problem, naming the node's path and its text.
#include <string>
#include <vector>

namespace tr {
class World;

struct TextFitCheck {
    std::vector<std::string> free_text_under;  // node names whose labels need no box
    // Top-level panels drawn over pop-up panels (the button bars a panel raises): their
    // buttons and badges must not run over a pop-up's texts.
    std::vector<std::string> bars_over_panels{"PnButtons", "PnButtons2"};
    float pixel_scale = 1;
};

std::vector<std::string> text_fit_problems(World& world, const TextFitCheck& check = {});

}  // namespace tr
