#pragma once
// The skill panel of the chopping screen (SkillPanel): the Sam held and, for each of
// the three boosts, its row with name, one line of description, the units held and
// the button that buys one unit for Sam; and its button on the bottom bar (slot 2,
// badge Signal[2]). A scene module: it needs the bottom bar (PnButtons) built first.
namespace tr {

struct SceneBuild;

void build_skill_panel(SceneBuild& b);

}  // namespace tr
