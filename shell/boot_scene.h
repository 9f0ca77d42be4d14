#pragma once
// The boot scene (build index 0): the promotion picture in the player's language for a
// moment, then the lobby. Holding the back key skips straight to the lobby; a tap on
// the picture opens the promoted game's store page.
#include "engine/core/world.h"

namespace tr {

class SceneScript : public Behaviour {
public:
    static constexpr float kShowSeconds = 2.0f;  // how long the picture stays
    Handle<Button> inhsprite;
    void nextScene();
    void btn_inhouse();
    void awake() override;
    void start() override;
    void update() override;

private:
    Routine timeline();
    bool leaving_ = false;
};

void build_boot_scene(World& world);

}  // namespace tr
