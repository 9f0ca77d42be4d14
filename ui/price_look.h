#pragma once
// A price button that shows whether the player can pay it: while `affordable` says
// no, the button is greyed and its price turns a warm red; the button still takes the
// click, so pressing it says why (the "not enough" toast). Checked every frame, the
// look changes only when the answer does.
#include <functional>

#include "engine/core/world.h"

namespace tr::ui {

class PriceLook : public Behaviour {
public:
    std::function<bool()> affordable;
    Handle<Label> price;  // the caption that shows the price

    void update() override;

private:
    int state_ = -1;  // 1 affordable, 0 not, -1 not looked at yet
    Color label_color_;
};

// Attaches the look to `button`, whose caption label (named "Label" or `label_name`)
// shows the price.
PriceLook* show_affordability(Button* button, std::function<bool()> affordable, std::string_view label_name = "Label");

}  // namespace tr::ui
