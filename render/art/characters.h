#pragma once
// The lumberjack and his company: the 14 costume sets of three poses ("p1_1" …
// "p14_3"), the fairy companion, the bird helper ("enemy1", "enemy2"), the candy and
// gift particles, and the small hit effects (shadow, event-axe glow, spark, wood chip).
// The family itself is `character_family()` in art.h.
#include <optional>
#include <string_view>

namespace tr::art {

// Every pose picture is 260 x 300 canvas units, the lumberjack facing right with his
// feet at the bottom centre. He is drawn without the axe (except in the Auto pose):
// the game places the axe picture so that its grip (kAxeGripX/Y in axes.h) sits on
// the pose's hand point.
inline constexpr int kPoseWidth = 260;
inline constexpr int kPoseHeight = 300;
inline constexpr int kCostumeSets = 14;

struct HandPoint {
    float x, y;  // in the pose picture, origin top left, y down
};
inline constexpr HandPoint kIdleHand{175.0f, 190.0f};  // "pN_1": hands low in front
inline constexpr HandPoint kHitHand{190.0f, 120.0f};   // "pN_2": arms raised forward

enum class Pose { Idle = 1, Hit = 2, Auto = 3 };  // the "_1", "_2", "_3" of a pose name

struct PoseName {
    int set;  // 1 … kCostumeSets
    Pose pose;
};
// "p4_2" -> {4, Hit}; nothing for any other name ("p0_1", "p15_1", "p4_4", "p04_1").
std::optional<PoseName> pose_of(std::string_view sprite_name);

}  // namespace tr::art
