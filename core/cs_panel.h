#pragma once
// Cs_Panel: the lobby's panel stack. Opening pushes a panel and plays its scale tween,
// the back key closes the top panel (or opens the quit dialog when none is open), a
// dim blocker sits one depth below the top panel, and sending the application to the
// background closes the top panel and opens the quit dialog, unless the game itself
// sent the player out (a link, the sign-in dialog: blPause).
#include <array>
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace tr {

class Cs_Panel : public Behaviour {
public:
    static Cs_Panel* instance;  // the lobby's stack, or null outside the lobby
    static constexpr float kBackKeyGuard = 0.35f;  // seconds between handled back presses

    std::vector<NodeHandle> lstOpenPanel;  // bottom first, each at most once
    Handle<Node> goPnExit;                 // the quit dialog ("Panel_Exit_Info")
    std::array<Handle<Node>, 2> twScale_GPGS_Info;  // game-services notices: [0] signed out, [1] signed in
    Handle<Node> goBackCollider;           // the blocker behind the top panel
    Handle<Node> goGoogle_Btns, goIOS_Btns;
    Handle<Label> lbVersion;               // "v." + the application version
    bool blPause = false;                  // the coming application pause was asked for by the game
    float flCurrentTime = 0;               // game time of the last handled back press

    // What opening a panel tells the others: the option panel refreshes its labels,
    // the quit dialog shows the banner (set by the lobby's wiring).
    std::function<void(Node& panel)> on_open;
    std::function<void(Node& panel)> on_close;
    // What the sign-in and cloud buttons do (set by the game-services module).
    std::function<void()> login, save_ok, load;
    std::function<bool()> signed_in;
    // A scene switch runs (the loading page): the pause rule keeps still.
    std::function<bool()> switching;

    void OpenPanel(Node* panel);
    void ClosePanel();
    void SetCollider();
    Node* top_panel() const;
    bool is_open(const Node* panel) const;
    void Btn_Login();
    void Cloud_Save();
    void Btn_Save_Ok();
    void Cloud_Load();
    void Btn_Exit_Yes();

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;
    void on_application_focus(bool focused) override;
    ~Cs_Panel() override;
};

}  // namespace tr
