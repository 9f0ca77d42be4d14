/*
 * Polls the affordable callback and keeps its last answer in state_, so colours are written just
 * when the answer flips.
 */
#include "ui/price_look.h"

namespace tr::ui {

namespace {
constexpr Color kDimmed{0.62f, 0.62f, 0.62f, 1};
constexpr Color kShortPrice{1.0f, 0.62f, 0.55f, 1};
}  // namespace

void PriceLook::update() {
    if (!affordable) return;
    const int now = affordable() ? 1 : 0;
    if (now == state_) return;
    Label* l = price.resolve();
    // Saved on the first look, before the price is tinted; a later save could pick up the red and
    // lose the colour to restore.
    if (state_ == -1 && l) label_color_ = l->color;
    state_ = now;
    Color tint = now ? kWhite : kDimmed;
    // Alpha is kept as it is, so a fade on the button survives the tint.
    node().color = {tint.r, tint.g, tint.b, node().color.a};
    if (l) {
        Color c = now ? label_color_ : kShortPrice;
        l->color = {c.r, c.g, c.b, l->color.a};
    }
}

PriceLook* show_affordability(Button* button, std::function<bool()> affordable, std::string_view label_name) {
    if (!button) return nullptr;
    auto* look = button->add<PriceLook>();
    look->affordable = std::move(affordable);
    look->price = button->find_as<Label>(label_name);
    return look;
}

}  // namespace tr::ui
