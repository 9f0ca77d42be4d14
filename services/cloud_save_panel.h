#pragma once
// The lobby's cloud save as a scene module: the save-and-load panel with its two
// buttons, the two notices (sign in first; overwrite the slot?), and the progress
// panels that watch the running save or load (1 running, 0 done, -1 failed): three
// dots while it runs, the outcome blinked twice, then the panel goes away.
#include "core/scene_module.h"
#include "engine/core/world.h"

namespace tr {

void build_lobby_cloud_save(SceneBuild& b);
void wire_lobby_cloud_save(SceneBuild& b);

// The progress display; the lobby starts it after a save or load began.
class CloudProgress : public Behaviour {
public:
    Handle<Node> Saving_Panel, loading_Panel;
    Handle<Label> Saving_state_Label, loading_state_Label, lbSaving_Reason, lbLoading_Reason;
    bool blComplete = false;
    static constexpr float kStep = 0.5f;

    void Active_SaveandLoad_Panel();

private:
    Routine Update_saving_label();
    Routine Update_loading_label();
    bool saving_ = false, loading_ = false;
};

}  // namespace tr
