#pragma once
// Links out of the game, sharing and the cross-promotion scene. Every target is an
// https address from the settings ("links.*"), opened through the platform's link
// opener (allowed hosts only, never a shell). Leaving through the social page or a
// store link sets `pause_flag` and `check_idx`, and the focus handler pays the return
// bonus when the player comes back (core/local_save.cpp). The UImanager operations
// (core/ui_manager.h, "Game services, cloud save and links") are defined here.
//
// Sharing: on the desktop the share text and link go to the clipboard and a toast
// says so. The cross-promotion scene ("Inhouse_Scene") shows one of four pictures of
// the makers' game and goes on to the lobby.
#include <string>

#include "engine/core/world.h"

namespace tr {

struct SceneBuild;
class UImanager;

// On a share button: ShareApp shares the text chosen by language before the first frame.
class Share : public Behaviour {
public:
    std::string link_;  // the text to share
    void awake() override;  // chooses the text (the button may sit on a hidden panel)
    void ShareApp();

private:
    Routine flag_pause_at_end_of_frame();
};

class Inhouse_Scene : public Behaviour {
public:
    int rand_ = 0;  // 0..3
    Handle<Sprite> Inhose_Image;
    void start() override;
    void update() override;  // the back key goes on to the lobby
    void btn_Inhouse();
    void Back_Lobby();
};

namespace links {
// The share text for a "Lan_Code", followed by two line breaks and the share link.
std::string share_text(int lan_code, std::string_view share_link);
// Opens the address the setting names; false when there is none or it is refused.
bool open_setting(World& world, std::string_view setting_key);
}  // namespace links

// The link buttons of the home panel (share, social page, community, more games).
void build_links(SceneBuild& b);
// The cross-promotion scene, built from its own module list.
void build_inhouse_scene(World& world);

}  // namespace tr
