// Centring a scrolling list on a child, and hiding the children far outside the view.
#include "ui/cs_scrollview_helper.h"

#include <algorithm>
#include <cmath>

namespace tr {
namespace {

// Canvas point p in the local space of n (false when n's transform is degenerate).
bool to_local(const Node& n, Vec2 p, Vec2& out) {
    float m[6];
    n.world_matrix(m);
    const float det = m[0] * m[3] - m[2] * m[1];
    if (std::fabs(det) < 1e-9f) return false;
    const float dx = p.x - m[4], dy = p.y - m[5];
    out = {(m[3] * dx - m[2] * dy) / det, (-m[1] * dx + m[0] * dy) / det};
    return true;
}

ScrollView* scroll_above(Node* n) {
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (p->kind() == NodeKind::ScrollView) return static_cast<ScrollView*>(p);
    return nullptr;
}

bool is_pressed(const Node* n) {
    return n->kind() == NodeKind::Button && static_cast<const Button*>(n)->pressed;
}

}  // namespace

void Cs_ScrollviewHelper::on_enable() {
    if (!set_up_done_) set_up();
}

void Cs_ScrollviewHelper::set_up() {
    set_up_done_ = true;
    mTrans = &node();
    if (!CacheScrollView()) return;
    SortBasedOnScrollMovement();
    WrapContent();
    // The view has one move listener; keep whatever was there before us.
    std::function<void()> before = std::move(mPanel->on_moved);
    NodeHandle self = node().handle();
    mPanel->on_moved = [this, self, before] {
        if (before) before();
        if (self.resolve()) OnMove(mPanel);
    };
    mFirstTime = false;
}

bool Cs_ScrollviewHelper::CacheScrollView() {
    mTrans = &node();
    mPanel = scroll_above(mTrans);
    mScroll = mPanel;
    if (!mScroll) return false;
    if (mScroll->horizontal && !mScroll->vertical) {
        mHorizontal = true;
    } else if (mScroll->vertical && !mScroll->horizontal) {
        mHorizontal = false;
    } else {
        return false;  // a list moves along one axis only
    }
    return true;
}

void Cs_ScrollviewHelper::SortBasedOnScrollMovement() {
    mChildren.clear();
    if (!mTrans) return;
    for (Node* c : mTrans->children())
        if (!hideInactive || c->active_self()) mChildren.push_back(c->handle());
}

Vec2 Cs_ScrollviewHelper::panel_center() const {
    // The clip rectangle is centred on the view node, so its corners 0 and 2 meet there.
    return mPanel ? mPanel->world_position() : Vec2{};
}

void Cs_ScrollviewHelper::CenterOn(Node* target) {
    if (!target || std::find(mChildren.begin(), mChildren.end(), target->handle()) == mChildren.end()) {
        mCenteredObject = {};
        return;
    }
    CenterOn(target, panel_center());
}

void Cs_ScrollviewHelper::CenterOn(int Index) {
    if (Index < 0 || size_t(Index) >= mChildren.size()) return;
    CenterOn(mChildren[size_t(Index)].resolve(), panel_center());
}

void Cs_ScrollviewHelper::CenterOn(Node* target, Vec2 panelCenter) {
    Node* content = mPanel ? mPanel->content() : nullptr;
    if (!target || !mScroll || !mPanel || !content) {
        mCenteredObject = {};
        return;
    }
    mCenteredObject = target->handle();
    Vec2 at, centre;
    if (!to_local(*mPanel, target->world_position(), at) || !to_local(*mPanel, panelCenter, centre)) return;
    Vec2 offset{at.x - centre.x, at.y - centre.y};
    if (!mScroll->horizontal) offset.x = 0;
    if (!mScroll->vertical) offset.y = 0;
    // Centred as far as the list's ends allow: it never springs past them.
    const Vec2 to{std::clamp(content->position.x - offset.x, mScroll->content_min.x, mScroll->content_max.x),
                  std::clamp(content->position.y - offset.y, mScroll->content_min.y, mScroll->content_max.y)};
    mScroll->spring_to(to, springStrength, onFinished);
}

void Cs_ScrollviewHelper::WrapContent() {
    if (!Use_WrapContent || !mPanel || !mTrans || mChildren.empty()) return;
    const float scale = mHorizontal ? mTrans->scale.x : mTrans->scale.y;
    if (std::fabs(scale) < 1e-6f) return;
    // The view's centre and half size in the content's own space.
    const float centre = -axis_of(mTrans->position) / scale;
    const float half = (mHorizontal ? mPanel->view_size.x : mPanel->view_size.y) * 0.5f / std::fabs(scale);
    const float e = float(ItemSize) * float(mChildren.size()) * 0.5f;
    const bool ranged = minIndex != maxIndex;
    bool out_of_range = false;

    for (const NodeHandle& h : mChildren) {
        Node* child = h.resolve();
        if (!child) continue;
        const float pos = axis_of(child->position);
        float d = pos - centre;
        auto check_index = [&](float moved) {
            if (!ranged || ItemSize == 0) return;
            const int index = int(std::lround(moved / float(ItemSize)));
            if (index < minIndex || index > maxIndex) out_of_range = true;
        };
        if (d < -e) {
            d += 2 * e;
            check_index(pos + 2 * e);
        } else if (d > e) {
            d -= 2 * e;
            check_index(pos - 2 * e);
        }
        if (is_pressed(child)) continue;
        const float reach = half + float(ItemSize);
        child->set_active(d > -reach && d < reach);
    }
    keepInside = out_of_range;
    recompute_bounds();
}

void Cs_ScrollviewHelper::OnMove(ScrollView* /*panel*/) { WrapContent(); }

bool Cs_ScrollviewHelper::content_extent(float& lo, float& hi) const {
    bool any = false;
    for (const NodeHandle& h : mChildren) {
        Node* c = h.resolve();
        if (!c) continue;
        const float p = axis_of(c->position);
        lo = any ? std::min(lo, p) : p;
        hi = any ? std::max(hi, p) : p;
        any = true;
    }
    return any;
}

void Cs_ScrollviewHelper::recompute_bounds() {
    if (!mScroll || !mTrans) return;
    // The children never wrap round here, so the list is always held inside the view by
    // its content, whether or not a child was found out of the index range: it moves
    // until its first or its last item meets the view's edge, never on to an empty
    // page; a list shorter than the view stays at its first end.
    float first = 0, last = 0;
    if (!end_positions(first, last)) {
        mScroll->content_min = {-1e9f, -1e9f};  // nothing collected yet: nothing to hold it by
        mScroll->content_max = {1e9f, 1e9f};
        return;
    }
    const float lo = std::min(first, last), hi = std::max(first, last);
    const bool shorter = mHorizontal ? last > first : last < first;
    (mHorizontal ? mScroll->content_min.x : mScroll->content_min.y) = shorter ? first : lo;
    (mHorizontal ? mScroll->content_max.x : mScroll->content_max.y) = shorter ? first : hi;
}

bool Cs_ScrollviewHelper::end_positions(float& at_first, float& at_last) const {
    Node* content = mPanel ? mPanel->content() : nullptr;
    float lo = 0, hi = 0;
    if (!content || !content_extent(lo, hi)) return false;
    // The ends of the list are the outer edges of its first and last items.
    const float s = mHorizontal ? content->scale.x : content->scale.y;
    const float half_item = float(ItemSize) * 0.5f;
    const float half_view = (mHorizontal ? mPanel->view_size.x : mPanel->view_size.y) * 0.5f;
    if (mHorizontal) {  // first item at the left edge; last item at the right edge
        at_first = -half_view - (lo - half_item) * s;
        at_last = half_view - (hi + half_item) * s;
    } else {            // vertical lists run downwards: the first end is the top
        at_first = half_view - (hi + half_item) * s;
        at_last = -half_view - (lo - half_item) * s;
    }
    return true;
}

void Cs_ScrollviewHelper::SetDragAmount(float x, float y) {
    Node* content = mPanel ? mPanel->content() : nullptr;
    float at_first = 0, at_last = 0;
    if (!content || !end_positions(at_first, at_last)) return;
    const float amount = std::clamp(mHorizontal ? x : y, 0.f, 1.f);
    float pos = at_first + (at_last - at_first) * amount;
    Vec3 p = content->position;
    (mHorizontal ? p.x : p.y) = pos;
    content->position = p;
    mScroll->spring_to({p.x, p.y}, springStrength);  // stops a running spring or glide here
    WrapContent();
}

}  // namespace tr
