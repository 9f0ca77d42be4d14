/*
 * Each frame update() turns a view's content limits and position into a thumb length and place,
 * after refitting those limits to a label's height if one is given. add_scroll_bar() builds the
 * two sprites and attaches the behaviour; the thumb gets its size and place only from the first
 * update. A view that scrolls both ways is handled as a sideways one.
 */
#include "ui/scroll_bar.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tr {
namespace {

constexpr float kThickness = 8, kInset = 6, kMinThumb = 28;
constexpr float kUnbounded = 1e8f;  // limits this far out mean "none"

}  // namespace

void ScrollBar::update() {
    ScrollView* v = view.resolve();
    Sprite* tr = track.resolve();
    Sprite* th = thumb.resolve();
    Node* content = v ? v->content() : nullptr;
    if (!v || !tr || !th || !content) return;
    const bool vertical = v->vertical && !v->horizontal;
    // Runs before the limits are read, so a new text changes the thumb in the same frame. A label
    // shorter than the view gives equal limits, and so no bar.
    if (Label* l = fit_label.resolve(); l && vertical && l->measured.y != fitted_h_) {
        fitted_h_ = l->measured.y;
        v->content_min.y = fit_top;
        v->content_max.y = fit_top + std::max(0.f, l->measured.y - v->view_size.y);
    }
    const float lo = vertical ? v->content_min.y : v->content_min.x;
    const float hi = vertical ? v->content_max.y : v->content_max.x;
    const float view_len = vertical ? v->view_size.y : v->view_size.x;
    const float track_len = view_len - 2 * kInset;
    // The half-unit minimum also keeps the divisions by range away from zero.
    const bool shown = lo > -kUnbounded && hi < kUnbounded && hi - lo > 0.5f;
    if (tr->active_self() != shown) {
        tr->set_active(shown);
        th->set_active(shown);
    }
    if (!shown) return;
    const float range = hi - lo;
    // A 400 view with limits 0 and 600 has a 388 track and a thumb of 388 * 400 / 1000 = 155.2. At
    // position 300, f is 0.5 and the thumb sits at 0, the track's centre.
    const float len = std::max(kMinThumb, track_len * view_len / (view_len + range));
    // 0 at the first end of the list (the top, or the left), 1 at the last.
    const float pos = vertical ? content->position.y : content->position.x;
    const float f = std::clamp(vertical ? (pos - lo) / range : (hi - pos) / range, 0.f, 1.f);
    const float at = track_len / 2 - len / 2 - f * (track_len - len);  // from the track's centre, towards the start
    if (len == shown_len_ && at == shown_at_) return;
    shown_len_ = len;
    shown_at_ = at;
    if (vertical) {
        th->size = {kThickness, len};
        th->set_position(tr->position.x, at);
    } else {
        th->size = {len, kThickness};
        // The start is up on a vertical track but left on a sideways one, hence the minus.
        th->set_position(-at, tr->position.y);
    }
}

ScrollBar* add_scroll_bar(World& w, ScrollView& view, const ScrollBarOptions& o) {
    const bool vertical = view.vertical && !view.horizontal;
    // Child of the view, not of its content, so it stays put while the list moves.
    auto* track = w.create<Sprite>("ScrollTrack", &view);
    track->set_sprite("ui/white@64x64");
    track->color = {0.1f, 0.07f, 0.05f, 0.25f};
    track->depth = 50;  // over the list's rows
    auto* thumb = w.create<Sprite>("ScrollThumb", &view);
    thumb->set_sprite("ui/white@64x64");
    thumb->color = {0.98f, 0.8f, 0.25f, 0.9f};
    thumb->depth = 51;
    if (vertical) {
        track->size = {kThickness, view.view_size.y - 2 * kInset};
        track->set_position(view.view_size.x / 2 - kInset - kThickness / 2, 0);
    } else {
        track->size = {view.view_size.x - 2 * kInset, kThickness};
        track->set_position(0, -view.view_size.y / 2 + kInset + kThickness / 2);
    }
    auto bar = std::make_unique<ScrollBar>();
    bar->view = &view;
    bar->track = track;
    bar->thumb = thumb;
    bar->fit_label = o.fit_label;
    bar->fit_top = o.fit_top;
    return view.attach(std::move(bar));  // on the view: the bar itself hides when there is nothing to scroll
}

}  // namespace tr
