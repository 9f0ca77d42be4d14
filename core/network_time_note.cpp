/*
 * Polls the network time state and shows or hides one label to match. Enabling and the timed
 * update both go through show_state, which acts only on a change from shown_.
 */
#include "core/network_time_note.h"

#include <utility>

#include "core/x_network_time.h"
#include "engine/core/world.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {
constexpr float kLookEvery = 0.5f;  // seconds of real time
}

void NetworkTimeNote::on_enable() { show_state(); }

void NetworkTimeNote::update() {
    wait_ += world().time().unscaled_delta;
    if (wait_ < kLookEvery) return;
    show_state();
}

void NetworkTimeNote::show_state() {
    wait_ = 0;
    const NetworkTimeState state = xNetworkTime::state(ctx());
    Label* l = line.resolve();
    if (int(state) == shown_ || !l) return;
    // If the first look already finds Known, on_known is not called; a change from Asking to Known
    // calls it once.
    const bool came = shown_ != -1 && state == NetworkTimeState::Known;
    shown_ = int(state);
    l->set_active(state != NetworkTimeState::Known);
    if (came && on_known) on_known();
    if (state != NetworkTimeState::Known)
        ui::localize(l, state == NetworkTimeState::Asking ? "UI_NetworkTime_Asking" : "UI_NetworkTime_None");
}

Label* add_network_time_note(World& w, Node* panel, Vec2 pos, Vec2 box, std::function<void()> on_known, int depth) {
    // The note sits on its own holder, not on the label: show_state switches the label off when
    // the time is known, and the note must keep updating to notice a later change.
    Node* holder = w.create("NetworkTimeNote", panel);
    Label* line = ui::label(w, holder, "lbNetworkTime", " ", pos,
                            {.size = 22, .color = {0.75f, 0.2f, 0.12f, 1}, .outline = 0, .box = box, .min_size = 12,
                             .wrap = box.y > 40},
                            depth);
    auto note = std::make_unique<NetworkTimeNote>();
    note->line = line;
    note->on_known = std::move(on_known);
    holder->attach(std::move(note));
    return line;
}

}  // namespace tr
