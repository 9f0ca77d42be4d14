/*
 * Turns one frame's touches and keys into clicks, drags, slider values, text edits and moves of a
 * keyboard focus ring. process() runs in a fixed order: Tab steps, Enter and select, scrolling,
 * touches, the ring, then typed text. A finger's Press lives from its start to its release and
 * holds handles, which are resolved again on every use because a handler may destroy nodes in
 * between. Touches, the wheel and the focus ring share the same geometry helpers, which work from
 * a node's world matrix and touch area. The ring is placed after the clicks, so it reflects
 * whatever the handlers opened, closed or disabled.
 */
#include "engine/core/ui_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/world.h"

namespace tr {
namespace {

// Measured from where the finger went down, and only for presses that have a scroll view above
// them. Exactly 12 units is still a press.
constexpr float kDragThreshold = 12;  // canvas units a finger moves before a press becomes a drag

// A button with an empty touch area lets the touch fall through to whatever lies below it. The
// other kinds pass here whatever their size, and an empty one is turned away later by
// touch_area_contains.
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
            // The drawn picture hangs on the button's own pivot, but an explicit touch size is
            // centred on the node whatever that pivot is.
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

// Applies the inverse of the node's 2x3 matrix: m[0], m[1] is its x axis, m[2], m[3] its y axis
// and m[4], m[5] its origin. With scale 2 and origin (100, 50), the point (110, 50) becomes (5,
// 0). On false, out is left untouched.
bool to_local(const Node& n, Vec2 p, Vec2& out) {
    float m[6];
    n.world_matrix(m);
    float det = m[0] * m[3] - m[2] * m[1];
    // A node scaled to zero on an axis has no inverse. Returning false makes it a miss instead of
    // dividing by almost nothing.
    if (std::fabs(det) < 1e-9f) return false;
    float dx = p.x - m[4], dy = p.y - m[5];
    out = {(m[3] * dx - m[2] * dy) / det, (-m[1] * dx + m[0] * dy) / det};
    return true;
}

// The search starts at n itself, so a touch on the empty part of a list finds that list. A null n
// gives null, which lets the caller pass a failed hit test straight in.
ScrollView* scroll_above(Node* n) {
    for (Node* p = n; p; p = p->parent())
        if (p->kind() == NodeKind::ScrollView) return static_cast<ScrollView*>(p);
    return nullptr;
}

// The lengths of the two matrix axes, so rotation does not change the result and a mirrored node
// still gives positive scales.
Vec2 scale_of(const Node& n) {
    float m[6];
    n.world_matrix(m);
    return {std::hypot(m[0], m[1]), std::hypot(m[2], m[3])};
}

}  // namespace

// The test runs in the node's local space, so a turned node is hit by its real outline. Edges
// count as inside: a centred 100 x 40 area spans -50..50 and -20..20.
bool touch_area_contains(const Node& n, Vec2 p) {
    Vec2 size, pivot, l;
    area_of(n, size, pivot);
    if (size.x <= 0 || size.y <= 0 || !to_local(n, p, l)) return false;
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return l.x >= x0 && l.x <= x0 + size.x && l.y >= y0 && l.y <= y0 + size.y;
}

// Persistent nodes are tried before the scene's, and within each tree the entries are walked
// backwards, so the node latest in draw order wins.
Node* UiInput::hit_test(World& world, Vec2 p) {
    for (Node* root : {world.persistent_root(), world.scene_root()}) {
        order_.collect(root);
        const auto& e = order_.entries();
        for (size_t i = e.size(); i-- > 0;) {
            Node* n = e[i].node;
            if (n->destroying() || !takes_touches(*n)) continue;
            // A clipped node can be hit only where its clip node also contains the point, so a row
            // scrolled out of view takes no touch.
            if (e[i].clip && !touch_area_contains(*e[i].clip, p)) continue;
            if (touch_area_contains(*n, p)) return n;
        }
    }
    return nullptr;
}

InputField* UiInput::focused() const { return static_cast<InputField*>(focused_.resolve()); }

namespace {

// The caller must have checked that on_click is set, since calling an empty std::function throws.
// After the handler returns, b is not used again because it may be gone.
void click(World& world, Button& b) {
    world.set_current_button(&b);
    auto handler = b.on_click;  // the handler may destroy the button
    handler();
    world.set_current_button(nullptr);
}

// The default button of a dialog: its own, or that of a panel inside it (the
// highest one), so a dialog built of parts still answers Enter.
Button* default_button(Node& n, int& best_depth, Button* best) {
    if (!n.active()) return best;
    if (n.kind() == NodeKind::Panel) {
        Button* b = static_cast<Panel&>(n).default_button.resolve();
        // With >= the panel visited later wins a tie: for depths 10, 20 and 20 the third one's
        // button is chosen. A panel whose button cannot be pressed does not raise best_depth.
        if (b && b->active() && b->enabled && b->on_click && n.depth >= best_depth) {
            best = b;
            best_depth = n.depth;
        }
    }
    for (Node* c : n.children()) best = default_button(*c, best_depth, best);
    return best;
}

// The first list shown in the layer that owns input (arrow keys with no focus ring).
ScrollView* first_list_in_layer(World& world) {
    for (const NodeHandle& h : world.scroll_views()) {
        auto* sv = static_cast<ScrollView*>(h.resolve());
        if (!sv || !sv->active() || sv->destroying() || sv->world_alpha() <= 0.002f) continue;
        if (world.in_top_layer(*sv)) return sv;
    }
    return nullptr;
}

// The list or grid a focused button moves in with the arrow keys.
Node* list_of(Node* n) {
    // Starts at the parent and stops at the nearest match, so a grid inside a scroll view is
    // returned before the scroll view.
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (p->kind() == NodeKind::ScrollView || p->kind() == NodeKind::Grid) return p;
    return nullptr;
}

// The centre of a node's touch area on the canvas, and its size there.
void canvas_box(const Node& n, Vec2& centre, Vec2& size) {
    Vec2 local, pivot;
    area_of(n, local, pivot);
    float m[6];
    n.world_matrix(m);
    // Offset from the node's origin to the middle of its area. With pivot x 0 and width 200 the
    // middle lies 100 to the right; a centred pivot gives 0.
    const float lx = (0.5f - pivot.x) * local.x, ly = (0.5f - pivot.y) * local.y;
    centre = {m[0] * lx + m[2] * ly + m[4], m[1] * lx + m[3] * ly + m[5]};
    const Vec2 sc = scale_of(n);
    size = {local.x * sc.x, local.y * sc.y};
}

// A full-screen dim button stands in front of a screen; it is not a control.
bool is_cover(const Node& n) {
    Vec2 c, size;
    canvas_box(n, c, size);
    // Both limits must be met: 1280 x 720 is a cover, while a wide bar of 1280 x 100 stays a
    // control.
    return size.x >= 1200 && size.y >= 680;
}

void collect_buttons(Node& n, std::vector<Button*>& out) {
    // Returning here drops the whole subtree, so children of a hidden or faded-out node are not
    // looked at.
    if (!n.active() || n.destroying() || n.world_alpha() <= 0.002f) return;
    if (n.kind() == NodeKind::Button) {
        auto& b = static_cast<Button&>(n);
        Vec2 area = b.touch_area();
        if (b.enabled && b.on_click && area.x > 0 && area.y > 0 && !is_cover(b)) {
            // A row scrolled out of its list cannot be pressed, so the ring skips it.
            ScrollView* sv = scroll_above(b.parent());
            Vec2 c, size;
            canvas_box(b, c, size);
            // Only the button's centre is tested against the nearest list, so a row cut by the
            // edge stays reachable while its centre shows.
            if (!sv || touch_area_contains(*sv, c)) out.push_back(&b);
        }
    }
    for (Node* c : n.children()) collect_buttons(*c, out);
}

}  // namespace

Button* UiInput::focused_button() const { return static_cast<Button*>(focus_button_.resolve()); }

std::vector<Button*> UiInput::focus_order(World& world) {
    std::vector<Button*> out;
    // An open top layer confines Tab to its own buttons. Without one the scene's tree is walked,
    // and the persistent tree is not.
    if (Panel* top = world.top_layer())
        collect_buttons(*top, out);
    else if (Node* root = world.scene_root())
        collect_buttons(*root, out);
    // Reading order; buttons within a few units of the same height share a row.
    std::vector<std::pair<Vec2, Button*>> keyed;
    keyed.reserve(out.size());
    for (Button* b : out) {
        Vec2 c, size;
        canvas_box(*b, c, size);
        keyed.push_back({c, b});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > 12) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].second;
    return out;
}

bool UiInput::focus_usable(World& world, Button* b) {
    // Asked again at each use of the focus, because the button may have been disabled or covered
    // by a new dialog since it was chosen.
    return b && b->active() && !b->destroying() && b->enabled && b->on_click && world.in_top_layer(*b);
}

void UiInput::step_focus(World& world, int direction) {
    std::vector<Button*> order = focus_order(world);
    if (order.empty()) {
        focus_button_ = {};
        return;
    }
    const int n = int(order.size());
    auto it = std::find(order.begin(), order.end(), focused_button());
    // With no current button, a forward step starts from -1 and lands on the first, and a backward
    // step starts from 0 and wraps to the last.
    int i = it == order.end() ? (direction > 0 ? -1 : 0) : int(it - order.begin());
    // The second + n is needed because % keeps the sign in C++: with five buttons, 0 - 1 gives -1,
    // then 4.
    i = ((i + direction) % n + n) % n;
    focus_button_ = order[size_t(i)]->handle();
}

bool UiInput::move_focus_in_list(float dx, float dy) {
    Button* from = focused_button();
    Node* list = list_of(from);
    // False tells process() that the key was not used here, so it scrolls a list instead.
    if (!from || !list) return false;
    std::vector<Button*> all;
    collect_buttons(*list, all);
    if (auto* sv = list->kind() == NodeKind::ScrollView ? static_cast<ScrollView*>(list) : nullptr) {
        // Rows just out of view are steps too: the list follows the ring.
        all.clear();
        // Walks the tree itself because collect_buttons leaves out rows whose centre is outside
        // the view.
        std::vector<Node*> todo{sv};
        while (!todo.empty()) {
            Node* n = todo.back();
            todo.pop_back();
            if (!n->active()) continue;
            if (n->kind() == NodeKind::Button) {
                auto* b = static_cast<Button*>(n);
                if (b->enabled && b->on_click) all.push_back(b);
            }
            for (Node* c : n->children()) todo.push_back(c);
        }
    }
    Vec2 at, size;
    canvas_box(*from, at, size);
    const Vec2 want{dx, -dy};  // +y of a key step is further down the screen
    Button* best = nullptr;
    float best_score = 0;
    for (Button* b : all) {
        if (b == from) continue;
        Vec2 c, s;
        canvas_box(*b, c, s);
        const float ox = c.x - at.x, oy = c.y - at.y;
        const float along = ox * want.x + oy * want.y;
        // Drops buttons that lie behind or level with the current one in the direction of the
        // step.
        if (along <= 1) continue;
        const float across = std::fabs(ox * want.y - oy * want.x);
        // Sideways distance costs double, which favours the same row or column. On a step right, a
        // button at offset (100, 0) scores 100 and one at (60, 40) scores 60 + 80 = 140, so the
        // first wins.
        const float score = along + across * 2;
        if (!best || score < best_score) {
            best = b;
            best_score = score;
        }
    }
    if (!best) return true;  // the edge of the list: the ring stays
    focus_button_ = best->handle();
    if (list->kind() == NodeKind::ScrollView) {
        auto* sv = static_cast<ScrollView*>(list);
        Vec2 c, s;
        canvas_box(*best, c, s);
        if (!touch_area_contains(*sv, c)) {
            const Vec2 sc = scale_of(*sv);
            Vec2 centre = sv->world_position();
            // Canvas distance turned into the list's own units. At scale 0.5, a button 150 below
            // the centre gives -300, so the content springs 300 up and brings it to the middle.
            Vec2 off{(c.x - centre.x) / (sc.x > 0 ? sc.x : 1), (c.y - centre.y) / (sc.y > 0 ? sc.y : 1)};
            if (!sv->horizontal) off.x = 0;
            if (!sv->vertical) off.y = 0;
            if (Node* content = sv->content()) {
                const Vec3 p = content->position;
                sv->spring_to({p.x - off.x, p.y - off.y});
            }
        }
    }
    return true;
}

void UiInput::place_ring(World& world) {
    Button* b = focused_button();
    // Dropping the handle, not just hiding the ring, makes the next Tab start afresh.
    if (b && !focus_usable(world, b)) {
        focus_button_ = {};
        b = nullptr;
    }
    auto* ring = static_cast<Sprite*>(ring_.resolve());
    if (!b) {
        if (ring && ring->parent()) ring->parent()->set_active(false);
        return;
    }
    if (!ring) {
        auto* layer = world.create<Panel>("FocusRing");  // goes with the scene; made again in the next
        layer->depth = 1000000;  // over every layer; it takes no touches
        ring = world.create<Sprite>("Ring", layer);
        ring_ = ring->handle();
        // The computed sizes are at least 16, so zero here makes the new sprite get its picture
        // below.
        ring_w_ = ring_h_ = 0;
    }
    ring->parent()->set_active(true);
    Vec2 c, size;
    canvas_box(*b, c, size);
    // Whole steps of 8 units: the ring's picture is painted again only when its size
    // changes that much.
    const int w = (int(size.x + 12) + 7) / 8 * 8, h = (int(size.y + 12) + 7) / 8 * 8;
    // A button 93 to 100 wide gives 112, and one 101 wide gives 120.
    if (w != ring_w_ || h != ring_h_) {
        ring_w_ = w;
        ring_h_ = h;
        ring->set_sprite("ui/focus_ring@" + std::to_string(w) + "x" + std::to_string(h));
    }
    ring->set_position(c.x, c.y);
}

void UiInput::process(World& world) {
    Input& in = world.input();
    // Only the sign is used, so several Tab presses within one frame move the ring by one button.
    if (in.focus_steps() != 0) step_focus(world, in.focus_steps() > 0 ? 1 : -1);
    if (in.confirms() > 0 || in.selects() > 0) {
        Button* b = focused_button();
        if (b && !focus_usable(world, b)) b = nullptr;
        Panel* top = world.top_layer();
        // Only a confirm falls back to the dialog's default button; a select needs a usable
        // focused one. Several presses in one frame still click once.
        if (!b && top && in.confirms() > 0) {
            int depth = INT32_MIN;
            b = default_button(*top, depth, nullptr);
        }
        if (b)
            click(world, *b);
        else if (!top)
            for (int i = 0; i < in.confirms() + in.selects(); ++i) in.action_tap();  // no dialog: the key chops (next frame)
    }
    if (const Input::Scroll& s = in.scroll(); s.x != 0 || s.y != 0) {
        if (s.at_pointer) {
            // The wheel moves the list under the pointer unless something covers it.
            if (ScrollView* sv = scroll_above(hit_test(world, {s.px, s.py}))) sv->scroll_by_steps(s.x, s.y);
        } else if (!move_focus_in_list(s.x, s.y)) {
            if (ScrollView* sv = first_list_in_layer(world)) sv->scroll_by_steps(s.x, s.y);
        }
    }
    for (Touch& t : in.touches_mut()) {
        Vec2 p{t.x, t.y};
        if (t.phase == TouchPhase::Began) {
            Node* hit = hit_test(world, p);
            t.over_ui = hit != nullptr;
            if (!hit) continue;
            Press press{t.finger_id, hit->handle(), {}, p, p, false};
            if (ScrollView* sv = scroll_above(hit)) press.scroll = sv->handle();
            if (hit->kind() == NodeKind::Button) static_cast<Button*>(hit)->pressed = true;
            presses_.push_back(press);
            continue;
        }
        for (Press& pr : presses_) {
            if (pr.finger != t.finger_id) continue;
            // A finger that began on the interface stays marked as over it even after sliding off,
            // until it is lifted.
            t.over_ui = true;
            Node* target = pr.target.resolve();
            auto* sv = static_cast<ScrollView*>(pr.scroll.resolve());
            if (t.phase == TouchPhase::Moved) {
                if (!pr.dragging && sv && std::hypot(p.x - pr.start.x, p.y - pr.start.y) > kDragThreshold) {
                    pr.dragging = true;
                    // Once the press has become a drag, its release no longer clicks, so the
                    // pressed look ends here.
                    if (target && target->kind() == NodeKind::Button) static_cast<Button*>(target)->pressed = false;
                }
                if (pr.dragging && sv) {
                    Vec2 s = scale_of(*sv);
                    // Moves by the step since the last event, not since the start, so the list
                    // does not jump when the drag begins: a finger going 0, 10, 14 drags it by 4.
                    sv->drag_by({(p.x - pr.last.x) / (s.x > 0 ? s.x : 1), (p.y - pr.last.y) / (s.y > 0 ? s.y : 1)});
                } else if (target && target->kind() == NodeKind::Slider) {
                    auto* sl = static_cast<Slider*>(target);
                    Vec2 l;
                    // Local x runs from minus half to plus half the width, so on a slider 300
                    // wide, -150 gives 0 and 75 gives 0.75.
                    if (to_local(*sl, p, l)) sl->set_value(l.x / sl->size.x + 0.5f);
                }
                pr.last = p;
            } else if (t.phase == TouchPhase::Ended) {
                if (pr.dragging) {
                    if (sv) sv->release();
                } else if (target && target->active() && !target->destroying()) {
                    switch (target->kind()) {
                        case NodeKind::Button: {
                            auto* b = static_cast<Button*>(target);
                            b->pressed = false;
                            // The finger must be lifted over the same button, so sliding off
                            // before release cancels the click.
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
                            // The old field loses focus before the new one gains it; tapping the
                            // field that already has focus turns it off and on again.
                            if (auto* old = focused()) old->set_focused(false);
                            auto* f = static_cast<InputField*>(target);
                            f->set_focused(true);
                            focused_ = f->handle();
                            break;
                        }
                        default: break;
                    }
                }
                // Marked rather than erased, because the loop is still walking presses_. The sweep
                // after the loop removes it before the next touch is handled.
                pr.finger = INT64_MIN;  // done
            }
        }
        std::erase_if(presses_, [](const Press& pr) { return pr.finger == INT64_MIN; });
    }
    place_ring(world);
    // Typed text goes to the focused field.
    if (InputField* f = focused()) {
        if (!f->active()) {
            f->set_focused(false);
            focused_ = {};
        } else {
            // Text goes in before the backspaces of the same frame are applied, so those can
            // remove characters typed in that frame.
            if (!in.typed_text().empty()) f->type(in.typed_text());
            for (int i = 0; i < in.backspaces(); ++i) f->backspace();
            f->set_composition(in.composition());
            if (in.submits() > 0) {
                // Focus is given up before the handler runs, and several submits in one frame call
                // it once.
                f->set_focused(false);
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
