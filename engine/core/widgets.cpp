/*
 * Holds the widgets' state changes and layout. Most setters return early when nothing changes;
 * those that affect cached looks bump a revision, and sliders and toggles call their listener. A
 * ScrollView moves its first child in three ways: drag_by follows the finger, while step runs
 * either a spring towards a target or the momentum left by a drag. Dragging suspends step until
 * release is called.
 */
#include "engine/core/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/context.h"
#include "engine/util/resources.h"

namespace tr {
namespace {

// The art's natural size of a sprite (Resources::sprite_size); 64 x 64 without one.
Vec2 natural_size(const Context& c, std::string_view name) {
    float w = 64, h = 64;
    if (c.resources) c.resources->sprite_size(name, w, h);
    return {w, h};
}

}  // namespace

// --- Sprite --------------------------------------------------------------------------

void Sprite::set_sprite(std::string_view name) {
    if (sprite_ == name) return;
    sprite_ = name;
    ++sprite_revision_;
}

void Sprite::set_fill(float amount) { fill_ = std::clamp(amount, 0.f, 1.f); }

Vec2 Sprite::drawn_size() const {
    // Both axes must be set; a size with one of them at zero falls back to the natural size.
    if (size.x > 0 && size.y > 0) return size;
    return natural_size(ctx(), sprite_);
}

// --- Label ---------------------------------------------------------------------------

void Label::set_text(std::string_view text) {
    if (text_ == text) return;
    text_.assign(text);
    ++revision_;
}

void Label::set_font_size(float s) {
    if (font_size_ == s) return;
    font_size_ = s;
    ++revision_;
}

void Label::set_align(TextAlign a) {
    if (align_ == a) return;
    align_ = a;
    ++revision_;
}

void Label::set_max_width(float w) {
    // Starts from the current fit, so the box height and minimum font size survive a change of
    // width.
    TextFit f = fit_;
    f.box.x = std::max(0.f, w);
    f.wrap = w > 0;
    set_fit(f);
}

void Label::set_fit(const TextFit& f) {
    if (fit_ == f) return;
    fit_ = f;
    ++revision_;
}

void Label::set_outline(float px) {
    if (outline_ == px) return;
    outline_ = px;
    ++revision_;
}

// --- Button --------------------------------------------------------------------------

Vec2 Button::touch_area() const {
    if (touch_size.x > 0 && touch_size.y > 0) return touch_size;
    // With neither a sprite nor a width there is nothing to touch, so the default 64 x 64 must not
    // apply.
    if (sprite().empty() && size.x <= 0) return {0, 0};
    return drawn_size();
}

// --- Grid ----------------------------------------------------------------------------

void Grid::reposition() {
    int i = 0;
    for (Node* c : children()) {
        // Inactive children use up no cell, so the rest close the gap.
        if (!c->active_self()) continue;
        int line = per_line > 0 ? i / per_line : 0;
        int col = per_line > 0 ? i % per_line : i;
        if (horizontal)
            c->set_position(float(col) * cell.x, -float(line) * cell.y);
        else
            c->set_position(float(line) * cell.x, -float(col) * cell.y);
        ++i;
    }
}

// --- ScrollView ----------------------------------------------------------------------

void ScrollView::spring_to(Vec2 pos, float strength, std::function<void()> on_done) {
    target_ = pos;
    strength_ = strength;
    springing_ = true;
    // Drops leftover momentum, which would otherwise resume once the spring ends.
    velocity_ = {};
    on_spring_done_ = std::move(on_done);
}

void ScrollView::scroll_by_steps(float dx, float dy) {
    Node* c = content();
    if (!c) return;
    if (horizontal && !vertical && dx == 0) dx = dy;  // a wheel turns a sideways list
    if (vertical && !horizontal && dy == 0) dy = dx;
    // Counts from the pending target, so quick notches add up: two steps right from 0 at 150 each
    // aim for -300, wherever the content is by then.
    Vec2 from = springing_ ? target_ : Vec2{c->position.x, c->position.y};
    Vec2 to = from;
    if (horizontal) to.x = std::clamp(from.x - dx * scroll_step, content_min.x, content_max.x);
    if (vertical) to.y = std::clamp(from.y + dy * scroll_step, content_min.y, content_max.y);
    // At the limit nothing restarts, and a running spring keeps its callback.
    if (to == from) return;
    // spring_to replaces the callback, so one still waiting is handed on to the new spring.
    auto done = std::move(on_spring_done_);
    spring_to(to, 14, std::move(done));
}

void ScrollView::drag_by(Vec2 d) {
    Node* c = content();
    if (!c) return;
    springing_ = false;
    dragging_ = true;
    if (horizontal) c->position.x = std::clamp(c->position.x + d.x, content_min.x, content_max.x);
    if (vertical) c->position.y = std::clamp(c->position.y + d.y, content_min.y, content_max.y);
    // The last move sets the momentum: 10 units leave a speed of 300 units per second.
    velocity_ = {horizontal ? d.x * 30 : 0, vertical ? d.y * 30 : 0};
    if (on_moved) on_moved();
}

void ScrollView::release() { dragging_ = false; }

void ScrollView::step(float dt) {
    Node* c = content();
    if (!c || dragging_) return;
    if (springing_) {
        // Exponential approach, the feel of a spring panel at this strength.
        float k = 1 - std::exp(-strength_ * dt);
        // k is the share of the gap closed in this step, and it depends on elapsed time rather
        // than frame count: strength 8 over 0.1 s closes about 55 percent.
        c->position.x += (target_.x - c->position.x) * k;
        c->position.y += (target_.y - c->position.y) * k;
        if (on_moved) on_moved();
        // The approach only gets ever closer, so within half a unit on both axes it snaps to the
        // target and ends.
        if (std::fabs(target_.x - c->position.x) < 0.5f && std::fabs(target_.y - c->position.y) < 0.5f) {
            c->position.x = target_.x;
            c->position.y = target_.y;
            springing_ = false;
            if (on_spring_done_) {
                // Moved out and cleared before the call, so the callback can start a new spring
                // with its own callback.
                auto done = std::move(on_spring_done_);
                on_spring_done_ = {};
                done();
            }
        }
        return;
    }
    if (std::fabs(velocity_.x) + std::fabs(velocity_.y) > 1) {
        c->position.x = std::clamp(c->position.x + velocity_.x * dt, content_min.x, content_max.x);
        c->position.y = std::clamp(c->position.y + velocity_.y * dt, content_min.y, content_max.y);
        // Momentum fades by elapsed time: after half a second about 5 percent of the speed is
        // left.
        float decay = std::exp(-6 * dt);
        velocity_.x *= decay;
        velocity_.y *= decay;
        if (on_moved) on_moved();
    }
}

// --- Slider, Toggle, InputField --------------------------------------------------------

void Slider::set_value(float v) {
    // Clamped before the comparison, so dragging on past an end does not call on_change again.
    v = std::clamp(v, 0.f, 1.f);
    if (v == value_) return;
    value_ = v;
    if (on_change) on_change(v);
}

void Toggle::set_value(bool v) {
    if (v == value_) return;
    value_ = v;
    if (on_change) on_change(v);
}

void InputField::type(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the UTF-8 sequence: 0x41 is 1 byte, 0xC3 starts 2,
        // 0xE3 starts 3 and 0xF0 starts 4.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        if (i + len > utf8.size()) break;  // a cut sequence is dropped, never half-stored
        // The limit is in bytes: with 63 of 64 used, a two-byte character does not fit, and it and
        // the rest of the input are dropped.
        if (text.size() + len > max_length) break;
        // Control characters such as newline are skipped, while the text after them is still
        // added.
        if (c >= 0x20 || len > 1) text.append(utf8.substr(i, len));
        i += len;
    }
    ++revision_;
}

void InputField::set_composition(std::string_view c) {
    if (composition == c) return;
    composition.assign(c);
    ++revision_;
}

void InputField::set_focused(bool on) {
    if (focused == on) return;
    focused = on;
    ++revision_;
}

void InputField::backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte character is removed
    // whole.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) --i;
    text.erase(i);
    ++revision_;
}

}  // namespace tr
