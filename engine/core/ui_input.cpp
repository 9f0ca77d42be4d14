/*
 * Handles one frame's input in a fixed order: Enter, scrolling, touches, then typed text. A touch
 * that begins on a touchable node creates a Press, and the finger's later moves and release go to
 * that node, whatever lies under it by then. Presses and focus hold handles that are resolved
 * again on use, because a handler may destroy nodes. The geometry helpers bring canvas points into
 * a node's own space, so hit tests follow its rotation and scale.
 */
#include "engine/core/ui_input.h"

#include <cmath>

#include "engine/core/world.h"

namespace tr {
namespace {

constexpr float kDragThreshold = 12;  // canvas units a finger moves before a press becomes a drag

// A button with an empty touch area is passed over, so the touch reaches what lies below it.
bool takes_touches(const Node& n) {
    switch (n.kind()) {
        case NodeKind::Button: {
            Vec2 a = static_cast<const Button&>(n).touch_area();
            return a.x > 0 && a.y > 0;
        }
        case NodeKind::Toggle:
        case NodeKind::Slider:
        case NodeKind::InputField:
        case NodeKind::ScrollView: return true;
        default: return false;
    }
}

// The area and pivot a touchable node covers, in its local space.
void area_of(const Node& n, Vec2& size, Vec2& pivot) {
    pivot = {0.5f, 0.5f};
    switch (n.kind()) {
        case NodeKind::Button: {
            auto& b = static_cast<const Button&>(n);
            size = b.touch_area();
            // An explicit touch size stays centred on the node; the drawn size is placed by the
            // button's own pivot.
            if (b.touch_size.x <= 0) pivot = b.pivot;
            break;
        }
        case NodeKind::Toggle: size = static_cast<const Toggle&>(n).size; break;
        case NodeKind::Slider: size = static_cast<const Slider&>(n).size; break;
        case NodeKind::InputField: size = static_cast<const InputField&>(n).size; break;
        case NodeKind::ScrollView: size = static_cast<const ScrollView&>(n).view_size; break;
        default: size = {0, 0};
    }
}

// Inverts the node's world matrix. For a node at (100, 0) with scale 2, canvas point (140, 10)
// becomes (20, 5). A node squashed to no area has no inverse: the result is false and `out` is
// left unset.
bool to_local(const Node& n, Vec2 p, Vec2& out) {
    float m[6];
    n.world_matrix(m);
    float det = m[0] * m[3] - m[2] * m[1];
    if (std::fabs(det) < 1e-9f) return false;
    float dx = p.x - m[4], dy = p.y - m[5];
    out = {(m[3] * dx - m[2] * dy) / det, (-m[1] * dx + m[0] * dy) / det};
    return true;
}

// The walk starts at the node itself, so a touch on the bare view also finds its ScrollView.
ScrollView* scroll_above(Node* n) {
    for (Node* p = n; p; p = p->parent())
        if (p->kind() == NodeKind::ScrollView) return static_cast<ScrollView*>(p);
    return nullptr;
}

Vec2 scale_of(const Node& n) {
    float m[6];
    n.world_matrix(m);
    // The lengths of the matrix columns give the scale along each axis, even when the node is
    // turned.
    return {std::hypot(m[0], m[1]), std::hypot(m[2], m[3])};
}

}  // namespace

bool touch_area_contains(const Node& n, Vec2 p) {
    Vec2 size, pivot, l;
    area_of(n, size, pivot);
    if (size.x <= 0 || size.y <= 0 || !to_local(n, p, l)) return false;
    // The pivot sets where the area starts: 200 units wide with pivot 0.5 spans -100 to 100, with
    // pivot 0 it spans 0 to 200. Points on the edge count as inside.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return l.x >= x0 && l.x <= x0 + size.x && l.y >= y0 && l.y <= y0 + size.y;
}

Node* UiInput::hit_test(World& world, Vec2 p) {
    // The persistent root is searched first, so its nodes take a touch ahead of anything in the
    // scene.
    for (Node* root : {world.persistent_root(), world.scene_root()}) {
        order_.collect(root);
        const auto& e = order_.entries();
        // Entries are walked from the back, so the node drawn last is tried first.
        for (size_t i = e.size(); i-- > 0;) {
            Node* n = e[i].node;
            if (n->destroying() || !takes_touches(*n)) continue;
            // Content scrolled out of its clipping view cannot be touched, though its own area
            // still covers the point.
            if (e[i].clip && !touch_area_contains(*e[i].clip, p)) continue;
            if (touch_area_contains(*n, p)) return n;
        }
    }
    return nullptr;
}

// The cast relies on focused_ being set from an InputField only, as process() does.
InputField* UiInput::focused() const { return static_cast<InputField*>(focused_.resolve()); }

namespace {

void click(World& world, Button& b) {
    world.set_current_button(&b);
    auto handler = b.on_click;  // the handler may destroy the button
    handler();
    world.set_current_button(nullptr);
}

// The default button of the topmost open dialog that has one.
Button* default_button(Node& n, int& best_depth, Button* best) {
    // An inactive node hides its whole subtree from the search.
    if (!n.active()) return best;
    if (n.kind() == NodeKind::Panel) {
        Button* b = static_cast<Panel&>(n).default_button.resolve();
        // With >=, a panel visited later wins at equal depth. best_depth carries over between the
        // two roots, so a persistent dialog beats a scene dialog of the same depth.
        if (b && b->active() && b->enabled && b->on_click && n.depth >= best_depth) {
            best = b;
            best_depth = n.depth;
        }
    }
    for (Node* c : n.children()) best = default_button(*c, best_depth, best);
    return best;
}

// The list a wheel notch or an arrow key moves: the one under the pointer, or for a
// key the first one shown.
ScrollView* scroll_target(World& world, const Input::Scroll& s) {
    for (const NodeHandle& h : world.scroll_views()) {
        auto* sv = static_cast<ScrollView*>(h.resolve());
        // Lists that are hidden, going away or almost fully transparent do not take the scroll.
        if (!sv || !sv->active() || sv->destroying() || sv->world_alpha() <= 0.002f) continue;
        if (!s.at_pointer) return sv;
        Vec2 c = sv->world_position();
        Vec2 sc = scale_of(*sv);
        // The view is centred on its position, so half the scaled size is the reach: 400 x 300 at
        // scale 0.5 accepts points up to 100 units sideways and 75 up or down.
        if (std::fabs(s.px - c.x) <= sv->view_size.x * sc.x / 2 && std::fabs(s.py - c.y) <= sv->view_size.y * sc.y / 2)
            return sv;
    }
    return nullptr;
}

}  // namespace

void UiInput::process(World& world) {
    Input& in = world.input();
    if (in.confirms() > 0) {
        // The lowest possible value, so a panel of any depth can be the first match.
        int depth = INT32_MIN;
        Button* b = nullptr;
        for (Node* root : {world.scene_root(), world.persistent_root()})
            if (root) b = default_button(*root, depth, b);
        if (b)
            click(world, *b);
        else
            for (int i = 0; i < in.confirms(); ++i) in.action_tap();  // no dialog: Enter chops (next frame)
    }
    if (const Input::Scroll& s = in.scroll(); s.x != 0 || s.y != 0)
        if (ScrollView* sv = scroll_target(world, s)) sv->scroll_by_steps(s.x, s.y);
    for (Touch& t : in.touches_mut()) {
        Vec2 p{t.x, t.y};
        if (t.phase == TouchPhase::Began) {
            Node* hit = hit_test(world, p);
            t.over_ui = hit != nullptr;
            if (!hit) continue;
            // The handle, not the pointer, is kept, since the node may be gone before the finger
            // lifts.
            Press press{t.finger_id, hit->handle(), {}, p, p, false};
            if (ScrollView* sv = scroll_above(hit)) press.scroll = sv->handle();
            if (hit->kind() == NodeKind::Button) static_cast<Button*>(hit)->pressed = true;
            presses_.push_back(press);
            continue;
        }
        for (Press& pr : presses_) {
            if (pr.finger != t.finger_id) continue;
            t.over_ui = true;
            Node* target = pr.target.resolve();
            auto* sv = static_cast<ScrollView*>(pr.scroll.resolve());
            if (t.phase == TouchPhase::Moved) {
                // Measured from where the finger came down, so slow movement adds up. Without a
                // scroll view above the target no drag starts, and the press can still click.
                if (!pr.dragging && sv && std::hypot(p.x - pr.start.x, p.y - pr.start.y) > kDragThreshold) {
                    pr.dragging = true;
                    // Once the press is a drag, its release no longer clicks, so the pressed look
                    // goes too.
                    if (target && target->kind() == NodeKind::Button) static_cast<Button*>(target)->pressed = false;
                }
                if (pr.dragging && sv) {
                    Vec2 s = scale_of(*sv);
                    // Converts canvas movement into the view's own units: 20 canvas units at scale
                    // 0.5 move the content by 40. A zero scale falls back to 1 to avoid dividing
                    // by zero.
                    sv->drag_by({(p.x - pr.last.x) / (s.x > 0 ? s.x : 1), (p.y - pr.last.y) / (s.y > 0 ? s.y : 1)});
                } else if (target && target->kind() == NodeKind::Slider) {
                    auto* sl = static_cast<Slider*>(target);
                    Vec2 l;
                    // Local x runs from minus half to plus half the width, so on a 300 wide slider
                    // x = 75 gives 0.75. set_value clamps positions beyond the ends.
                    if (to_local(*sl, p, l)) sl->set_value(l.x / sl->size.x + 0.5f);
                }
                // Updated on each move, also below the threshold, so the content does not jump by
                // the distance covered before the drag began.
                pr.last = p;
            } else if (t.phase == TouchPhase::Ended) {
                if (pr.dragging) {
                    if (sv) sv->release();
                } else if (target && target->active() && !target->destroying()) {
                    switch (target->kind()) {
                        case NodeKind::Button: {
                            auto* b = static_cast<Button*>(target);
                            b->pressed = false;
                            // Enabled state and position are checked at release, so sliding off
                            // the button before lifting cancels the click.
                            if (b->enabled && b->on_click && touch_area_contains(*b, p)) {
                                world.set_current_button(b);
                                auto handler = b->on_click;  // the handler may destroy the button
                                handler();
                                world.set_current_button(nullptr);
                            }
                            break;
                        }
                        case NodeKind::Toggle: {
                            auto* tg = static_cast<Toggle*>(target);
                            tg->set_value(!tg->value());
                            break;
                        }
                        case NodeKind::Slider: {
                            auto* sl = static_cast<Slider*>(target);
                            Vec2 l;
                            if (to_local(*sl, p, l)) sl->set_value(l.x / sl->size.x + 0.5f);
                            break;
                        }
                        case NodeKind::InputField: {
                            // The old field gives up focus first; tapping the focused field again
                            // therefore ends with it focused.
                            if (auto* old = focused()) old->set_focused(false);
                            auto* f = static_cast<InputField*>(target);
                            f->set_focused(true);
                            focused_ = f->handle();
                            break;
                        }
                        default: break;
                    }
                }
                // Only marked here, because erasing would invalidate the loop over presses_; the
                // marked entries are removed after it.
                pr.finger = INT64_MIN;  // done
            }
        }
        std::erase_if(presses_, [](const Press& pr) { return pr.finger == INT64_MIN; });
    }
    // Typed text goes to the focused field.
    if (InputField* f = focused()) {
        // A field hidden while focused loses focus, and this frame's text is not typed into it.
        if (!f->active()) {
            f->set_focused(false);
            focused_ = {};
        } else {
            // Text and backspaces are applied before the submit check, so on_submit receives what
            // was typed in the same frame.
            if (!in.typed_text().empty()) f->type(in.typed_text());
            for (int i = 0; i < in.backspaces(); ++i) f->backspace();
            f->set_composition(in.composition());
            if (in.submits() > 0) {
                f->set_focused(false);
                // Focus ends before the callback, so focused() already returns null inside it.
                focused_ = {};
                if (f->on_submit) {
                    auto submit = f->on_submit;
                    submit(f->text);
                }
            }
        }
    }
}

}  // namespace tr
