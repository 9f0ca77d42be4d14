#pragma once
// What a panel is to the panel stack, as an option of the panel itself: which button
// bar rises above the pop-ups while it is open (so the player can switch straight to
// another panel), whether a banner advertisement shows with it, and what refreshes
// its contents each time a panel button opens it. The stack reads it; panels without
// one have no bar, no banner and nothing to refresh.
#include <functional>

#include "engine/core/world.h"

namespace tr {

enum class ButtonBar : int { None, Main, Second };  // PnButtons, PnButtons2

struct PanelRoleOptions {
    ButtonBar raises = ButtonBar::None;
    bool banner = false;
    std::function<void()> refresh;  // run by the panel buttons before the panel shows
    std::function<void()> on_close;  // run by the panel stack as it closes the panel (prizes paid on closing)
    // A result the player is reading (a card box, an enhancement result): a panel that
    // pops up by itself meanwhile waits until this one closes.
    bool holds_popups = false;
};

class PanelRole : public Behaviour {
public:
    PanelRoleOptions options;
};

// The role of a panel (nullptr for none).
inline const PanelRoleOptions* panel_role(const Node* panel) {
    const PanelRole* r = panel ? panel->get<PanelRole>() : nullptr;
    return r ? &r->options : nullptr;
}
// Gives a panel its role (replacing any it had) and returns it for further setting.
inline PanelRoleOptions& set_panel_role(Node& panel, PanelRoleOptions o) {
    PanelRole* r = panel.get<PanelRole>();
    if (!r) r = panel.add<PanelRole>();
    r->options = std::move(o);
    return r->options;
}

}  // namespace tr
