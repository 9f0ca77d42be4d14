#pragma once
// The press effect of a button: its scale tween plays forward on a click and back
// 0.1 s later. Attach it after the button's click handler is set: it wraps that
// handler. A button without a scale tween gets a small one (1 -> 1.1).
#include "engine/core/world.h"

namespace tr {

class Cs_Button : public Behaviour {
public:
    void OnClick();
    void awake() override;

private:
    Routine settle();
};

}  // namespace tr
