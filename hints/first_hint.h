#pragma once
// The newcomer's first hint on the chopping screen: a pointing hand pulses at the tree
// with "Tap the tree!" until the first taps, then, once a stat upgrade is affordable,
// at the Upgrade button until its panel opens. Shown once for a save (the key
// "Hint_Step"), never for a save that already has progress, and never in the way:
// the hint takes no touches.
#include "core/scene_module.h"

namespace tr {

inline constexpr int kHintTaps = 3;  // taps that count as "found the tree"

void build_first_hint(SceneBuild& b);

}  // namespace tr
