#pragma once
// Inside the character family: the shared drawing helpers, the costume table, the pose
// rig and the painters that one character source provides for another. Only the
// character sources include this; the family's public face is characters.h.
#include "render/art/art.h"
#include "render/art/characters.h"
#include "render/art/paint_kit.h"

namespace tr::art::character_parts {

inline constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- small helpers
// (character_rig.cpp)

Pt add(Pt a, Pt b);
Pt sub(Pt a, Pt b);
Pt scale(Pt a, double s);
double len(Pt a);

// A limb as a thick rounded stroke with an ink rim: S -> J -> E.
void limb(cairo_t* cr, Pt s, Pt j, Pt e, double width, Rgba c);
// The middle joint of a two-segment limb from s to e (lengths l1, l2); `side` +1 bends
// it to the right of the s->e direction (downwards for a limb reaching right).
Pt joint(Pt s, Pt e, double l1, double l2, double side);
void fill_shape(cairo_t* cr, Rgba c, double width = kOutline);
void solid(cairo_t* cr, Rgba c);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgba c);

// ---------------------------------------------------------------- costumes
// (character_costumes.cpp)

// The 14 looks. The numbering is the pose-set number: set 1 is the classic lumberjack
// (Korean players' first look); sets 2, 4, 5 and 3 are the first looks for Chinese,
// Japanese, Vietnamese and all other players, so each carries that flavour.
enum Look {
    Lumberjack = 1,
    KungFu,
    Cowboy,
    Samurai,
    RiceFarmer,
    Ninja,
    Knight,
    Pirate,
    Chef,
    Astronaut,
    Viking,
    Wizard,
    Robot,
    Santa
};

struct Costume {
    Rgba skin, hair;
    Rgba shirt, sleeve, pants, boots, hands;
    bool beard_mouth_hidden = false;  // the mouth shows through a big beard
};

Costume costume_of(int set);
// Patterns and fittings painted inside the torso outline (the clip), in torso space.
void torso_details(cairo_t* cr, const Costume& c, int set);
// The belt (or sash, or rope) across the waist, inside the torso clip.
void belt(cairo_t* cr, const Costume& c, int set);

// ---------------------------------------------------------------- the pose rig
// (character_rig.cpp)

// Body-local coordinates are relative to the hip, y down; the upper body turns about
// the hip by `lean` (positive leans towards the tree on the right).
struct Rig {
    Pose pose;
    Pt hip;
    double lean;
    Pt foot_back, foot_front;  // ankles
    Pt hand_front, hand_back;
};

Rig rig_of(Pose p);
Pt world(const Rig& r, Pt local);

// Body-local points of the rig and the head and arm sizes.
inline constexpr Pt kShoulderFront{16, -66};
inline constexpr Pt kShoulderBack{-10, -68};
inline constexpr Pt kHeadCentre{6, -126};
inline constexpr double kHeadR = 44;
inline constexpr double kArmUpper = 36, kArmLower = 36;

// ---------------------------------------------------------------- painters

// Head-local coordinates: centre (0, 0), radius kHeadR, the face turned right
// (character_faces.cpp).
void eye(cairo_t* cr, double x, double y, Pose pose, double size = 1.0);
void brows(cairo_t* cr, Pose pose, Rgba colour);
void mouth(cairo_t* cr, Pose pose, double x = 26, double y = 22);
void nose(cairo_t* cr, const Costume& c);
void cheek(cairo_t* cr, double x, double y);
void ear(cairo_t* cr, const Costume& c);
void head_circle(cairo_t* cr, Rgba c);
// A full beard around the jaw, from the ear to under the nose; `drop` lengthens it.
void beard(cairo_t* cr, Rgba colour, double drop);
void mustache(cairo_t* cr, Rgba colour, double width, bool curled);
void hair_back(cairo_t* cr, Rgba colour);
// A brimmed cap: crown over the top of the head, peak to the front.
void cap(cairo_t* cr, Rgba crown, Rgba peak);
void face(cairo_t* cr, const Costume& c, Pose pose, bool eyes_only = false);

// The head of a costume set with its hat, hair and face, placed by the rig
// (character_heads.cpp).
void head(cairo_t* cr, const Rig& r, const Costume& c, int set);

// A whole pose picture, 260 x 300 (character_bodies.cpp).
void paint_pose(cairo_t* cr, int set, Pose pose);

// The forest fairy, 70 x 70, and the bird helper, frame 1 or 2, 120 x 100
// (character_companions.cpp).
void paint_fairy(cairo_t* cr);
void paint_bird(cairo_t* cr, int frame);

// Particles and hit effects (character_effects.cpp): candy 1..9 and gift 1..6 at
// 40 x 40, the shadow at its given size, the event-axe glow 200 x 200, the hit spark
// 120 x 120, the wood chip 30 x 20.
void paint_candy(cairo_t* cr, int n);
void paint_gift(cairo_t* cr, int n);
void paint_shadow(cairo_t* cr, SpriteSize s);
void paint_event_glow(cairo_t* cr);
void paint_hit_spark(cairo_t* cr);
void paint_wood_chip(cairo_t* cr);

}  // namespace tr::art::character_parts

