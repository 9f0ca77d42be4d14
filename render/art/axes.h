#pragma once
// The axe pictures "item1" … "item166" (the ladder), the event axes "item-5" …
// "item-2", and the two pictures only the item cards show, "item-1" and "item0". Every axe is drawn upright in a 160 x 200 picture: handle down, head at
// the top, the main blade pointing right, so the game can rotate it about the grip.
// The family itself is `axe_family()` in art.h.
#include <optional>
#include <string_view>

namespace tr::art {

inline constexpr int kAxeWidth = 160;   // picture size of every axe, canvas units
inline constexpr int kAxeHeight = 200;
inline constexpr float kAxeGripX = 80.0f;   // where the hand holds the handle, in the
inline constexpr float kAxeGripY = 170.0f;  // axe picture (line it up with a hand point)

inline constexpr int kAxeLadderTop = 166;   // "item166"
inline constexpr int kAxeEventLowest = -5;  // "item-5" the gift axe … "item-2"

// The axe id named by a sprite name ("item37" -> 37, "item-2" -> -2); nothing for
// names that are not an axe ("item167", "item-6", "item07", "itemx").
std::optional<int> axe_id_of(std::string_view sprite_name);

// Material tier of a ladder axe, 0 (stone) … 14 (prismatic); rises with the id.
int axe_tier(int id);

}  // namespace tr::art
