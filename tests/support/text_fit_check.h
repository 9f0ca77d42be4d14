#pragma once
// Test helper: every visible text of a world keeps to its box. A label fails when it
// has no fit box (unless it sits under a node named in `free_text_under`, such as the
// floating numbers, which also may pass over other texts), when its text overflows the box even at its smallest size, when
// a line starts inside a word, when its box leaves the plate or button it is drawn
// on, or when its text overlaps another visible label of the same top-level panel
// (texts clipped away by a scroll view do not count). Returns one line per problem,
// naming the label's path and its text.
#include <string>
#include <vector>

namespace tr {
class World;

struct TextFitCheck {
    std::vector<std::string> free_text_under;  // node names whose labels need no box
    float pixel_scale = 1;
};

std::vector<std::string> text_fit_problems(World& world, const TextFitCheck& check = {});

}  // namespace tr
