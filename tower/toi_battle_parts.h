#pragma once
// The parts of the tower battle's screen, each a scene module of "ToIScene": the
// background, the standing tree with its health bar, the fighter, the top bar (stage,
// timer with its warning ring, tree count, pause), the start prompt over its dim layer,
// the pause, lost and clear panels, the loading page and the toast. Each part fills its
// references into the scene's controller, made first and attached after the modules.
namespace tr {

struct SceneBuild;
class Cs_ToIScene;

// The controller the parts fill in while the scene is built (null otherwise).
Cs_ToIScene*& toi_scene_being_built();

void build_toi_background(SceneBuild& b);
void build_toi_tree(SceneBuild& b);
void build_toi_fighter(SceneBuild& b);
void build_toi_effects(SceneBuild& b);
void build_toi_top_bar(SceneBuild& b);
void build_toi_start_prompt(SceneBuild& b);
void build_toi_panels(SceneBuild& b);
void wire_toi_panels(SceneBuild& b);  // the clear panel hears its video watched
void build_toi_loading_page(SceneBuild& b);
void build_toi_toast(SceneBuild& b);

}  // namespace tr
