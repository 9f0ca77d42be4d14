#include "tests/support/text_fit_check.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <unordered_map>

#include <cairo.h>

#include "engine/core/draw_order.h"
#include "render/art/art.h"
#include "engine/core/world.h"
#include "render/draw/label_style.h"
#include "render/text/text.h"

namespace tr {
namespace {

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // canvas units, y up
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The axis-aligned canvas rectangle of a local w x h rectangle placed by `pivot` at
// the node (rotation is ignored: labels are not turned).
Rect placed(const Node& n, Vec2 size, Vec2 pivot, float offset_x = 0, float inner_w = -1) {
    float m[6];
    n.world_matrix(m);
    float sx = std::hypot(m[0], m[1]), sy = std::hypot(m[2], m[3]);
    float left = -pivot.x * size.x + offset_x;
    float w = inner_w >= 0 ? inner_w : size.x;
    float bottom = -pivot.y * size.y;
    return {m[4] + left * sx, m[5] + bottom * sy, m[4] + (left + w) * sx, m[5] + (bottom + size.y) * sy};
}

struct Seen {
    const Label* label;
    const Node* top;   // top-level panel it belongs to
    Rect text;         // where its text is drawn, clipped to its scroll view
};

// A picture a text may run under: a button or an icon of the same panel.
struct Control {
    const Sprite* node;
    const Node* top;
    Rect rect;
};

// The canvas: 1280 x 720 around the origin.
constexpr Rect kScreen{-640, -360, 640, 360};

bool inside(const Rect& r, const Rect& outer, float slack) {
    return r.x0 >= outer.x0 - slack && r.y0 >= outer.y0 - slack && r.x1 <= outer.x1 + slack && r.y1 <= outer.y1 + slack;
}

// The width of a panel picture's border: a text must stay within it to be read on
// the panel's face ("ui/panel" paints a shadow and a wooden frame round its cream face).
float border_of(const Sprite& background, Vec2 size) {
    const std::string& name = background.sprite();
    float m = std::min(size.x, size.y);
    if (name.rfind("ui/panel@", 0) == 0) return std::clamp(m * 0.04f, 0.5f, 8.f) + std::clamp(m * 0.05f, 1.5f, 10.f);
    return 2;
}

// The visible frame of the panel a node is drawn in: the "Background" picture of its
// nearest pop-up panel, shrunk by its border. False when no panel above has one.
bool frame_of(const Node& n, Rect& face, const Sprite** frame = nullptr) {
    for (const Node* p = n.parent(); p; p = p->parent()) {
        for (const Node* c : p->children()) {
            if (c->name() != "Background" || c->kind() != NodeKind::Sprite || !c->active() || c == &n) continue;
            auto* bg = static_cast<const Sprite*>(c);
            Vec2 size = bg->drawn_size();
            if (bg->sprite().empty() || size.x <= 0 || size.y <= 0) continue;
            Rect r = placed(*bg, size, bg->pivot);
            if (r.x1 - r.x0 >= kScreen.x1 - kScreen.x0 && r.y1 - r.y0 >= kScreen.y1 - kScreen.y0) return false;  // a full-screen back
            float b = border_of(*bg, size);
            face = {r.x0 + b, r.y0 + b, r.x1 - b, r.y1 - b};
            if (frame) *frame = bg;
            return true;
        }
    }
    return false;
}

// Parts that sit across a panel's edge by design: the title ribbon and the close button.
bool crosses_frame_by_design(const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (p->name() == "TitleRibbon" || p->name() == "btn_Exit") return true;
    return false;
}

// The part of a sprite's picture that is painted (alpha a quarter or more), as
// fractions of its size: icons and buttons carry transparent margins and shadows
// that a text may cross unseen. Painted once per picture name.
struct Fractions {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // y up, like the canvas
};

Fractions painted_part(const std::string& name) {
    static std::unordered_map<std::string, Fractions> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Fractions f;
    cairo_surface_t* s = art::paint(name, 0.5f);
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) >= 64) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    if (x1 >= x0 && w > 0 && h > 0)
        f = {float(x0) / float(w), 1 - float(y1 + 1) / float(h), float(x1 + 1) / float(w), 1 - float(y0) / float(h)};
    else
        f = {0, 0, 0, 0};
    cairo_surface_destroy(s);
    cache.emplace(name, f);
    return f;
}

// Where a sprite's picture shows on the canvas (its painted part), or an empty rect
// when nothing of it shows (a fill of nothing, a picture with no paint).
Rect painted_rect(const Sprite& sp) {
    Vec2 size = sp.drawn_size();
    if (sp.fill_kind != FillKind::None && sp.fill() <= 0.001f) return {};
    Fractions f = painted_part(sp.sprite());
    Rect r = placed(sp, size, sp.pivot);
    float w = r.x1 - r.x0, h = r.y1 - r.y0;
    return {r.x0 + f.x0 * w, r.y0 + f.y0 * h, r.x0 + f.x1 * w, r.y0 + f.y1 * h};
}

bool is_ancestor(const Node* maybe, const Node& n) {
    for (const Node* p = &n; p; p = p->parent())
        if (p == maybe) return true;
    return false;
}

std::string describe(const Label& l) { return l.path() + " \"" + l.text() + "\""; }

bool under_free_text(const Node& n, const TextFitCheck& check) {
    for (const Node* p = &n; p; p = p->parent())
        if (std::find(check.free_text_under.begin(), check.free_text_under.end(), p->name()) !=
            check.free_text_under.end())
            return true;
    return false;
}

const Node* top_level(const Node& n) {
    const Node* t = &n;
    while (t->parent() && t->parent()->parent()) t = t->parent();
    return t;
}

// The clip rectangle of the innermost scroll view above the node, if any.
bool clip_of(const Node& n, Rect& clip) {
    for (const Node* p = n.parent(); p; p = p->parent()) {
        if (p->kind() != NodeKind::ScrollView) continue;
        auto* sv = static_cast<const ScrollView*>(p);
        clip = placed(*sv, sv->view_size, {0.5f, 0.5f});
        return true;
    }
    return false;
}

void check_label(const Label& l, const TextFitCheck& check, std::vector<Seen>& seen, std::vector<std::string>& out) {
    render::TextStyle style;
    render::label_text_style(l, style);
    render::TextMetrics m;
    render::measure_text(style, check.pixel_scale, m);
    const TextFit& fit = l.fit();
    bool boxed = fit.box.x > 0 || fit.box.y > 0;
    if (!boxed && !under_free_text(l, check)) out.push_back(describe(l) + ": has no fit box");
    if (!m.fits)
        out.push_back(describe(l) + ": overflows its box " + std::to_string(int(fit.box.x)) + "x" +
                      std::to_string(int(fit.box.y)) + " (text " + std::to_string(int(std::ceil(m.text_w))) + "x" +
                      std::to_string(int(std::ceil(m.text_h))) + " at size " + std::to_string(m.size) + ")");
    if (m.broke_word) out.push_back(describe(l) + ": breaks inside a word");
    if (m.unknown_glyphs > 0) out.push_back(describe(l) + ": has glyphs no font draws");

    // The box must lie on the plate or button the label is drawn on.
    const Node* parent = l.parent();
    if (boxed && parent && (parent->kind() == NodeKind::Sprite || parent->kind() == NodeKind::Button)) {
        auto* plate = static_cast<const Sprite*>(parent);
        Vec2 ps = plate->drawn_size();
        if (!plate->sprite().empty() && ps.x > 0 && ps.y > 0) {
            Rect pr = placed(*plate, ps, plate->pivot);
            Vec2 box{fit.box.x > 0 ? fit.box.x : m.box_w, fit.box.y > 0 ? fit.box.y : m.text_h};
            Rect br = placed(l, box, l.pivot);
            const float slack = 1;
            if (br.x0 < pr.x0 - slack || br.x1 > pr.x1 + slack || br.y0 < pr.y0 - slack || br.y1 > pr.y1 + slack)
                out.push_back(describe(l) + ": its box leaves " + plate->path());
        }
    }

    // Where the text itself is drawn: lines aligned inside the surface's width.
    float offset = l.align() == TextAlign::Left    ? 0
                   : l.align() == TextAlign::Right ? m.box_w - m.text_w
                                                   : (m.box_w - m.text_w) / 2;
    Rect text = placed(l, {m.box_w, m.text_h}, l.pivot, offset, m.text_w);
    // And its text on the painted face of that plate, not across its rim or shadow.
    if (boxed && parent && (parent->kind() == NodeKind::Sprite || parent->kind() == NodeKind::Button)) {
        auto* plate = static_cast<const Sprite*>(parent);
        if (!plate->sprite().empty() && plate->drawn_size().x > 0 && !inside(text, painted_rect(*plate), 1))
            out.push_back(describe(l) + ": runs over the edge of " + plate->path());
    }
    Rect clip;
    if (clip_of(l, clip)) text = intersect(text, clip);
    // Free texts (floating numbers) pass over everything by design: no overlap check.
    if (text.empty() || under_free_text(l, check)) return;
    seen.push_back({&l, top_level(l), text});
    // What the player sees of it: inside the screen and on the face of its panel.
    if (!inside(text, kScreen, 1)) out.push_back(describe(l) + ": is cut by the screen's edge");
    Rect face;
    const Sprite* frame = nullptr;
    if (!crosses_frame_by_design(l) && frame_of(l, face, &frame) && !inside(text, face, 1))
        out.push_back(describe(l) + ": leaves the frame of " + frame->parent()->path());
}

// A button, a list or a picture must lie on the face of its panel and on the screen.
void check_part(const Node& n, const Rect& r, std::vector<std::string>& out) {
    if (r.empty() || crosses_frame_by_design(n)) return;
    if (!inside(r, kScreen, 1)) out.push_back(n.path() + ": is cut by the screen's edge");
    Rect face;
    const Sprite* frame = nullptr;
    // Buttons may rest on the border, not cross it: half the border of slack.
    if (frame_of(n, face, &frame)) {
        float half = border_of(*frame, frame->drawn_size()) / 2;
        if (!inside(r, face, half + 1)) out.push_back(n.path() + ": leaves the frame of " + frame->parent()->path());
    }
}

struct Walk {
    const TextFitCheck& check;
    std::vector<Seen> seen;
    std::vector<Control> controls;
    std::vector<std::string> out;
    std::unordered_map<const Node*, size_t> drawn_at;  // place in the frame's draw order
};

void walk(const Node& n, Walk& w) {
    if (!n.active() || n.world_alpha() <= 0.002f) return;
    if (n.kind() == NodeKind::Label) {
        auto& l = static_cast<const Label&>(n);
        if (!l.text().empty()) check_label(l, w.check, w.seen, w.out);
    } else if ((n.kind() == NodeKind::Button || n.kind() == NodeKind::Sprite) && !under_free_text(n, w.check)) {
        auto& sp = static_cast<const Sprite&>(n);
        Vec2 size = sp.drawn_size();
        if (!sp.sprite().empty() && size.x > 0 && size.y > 0 && n.name() != "Background") {
            Rect r = painted_rect(sp);
            Rect clip;
            if (clip_of(sp, clip)) r = intersect(r, clip);
            if (n.kind() == NodeKind::Button) check_part(n, r, w.out);
            if (!r.empty()) w.controls.push_back({&sp, top_level(n), r});
        }
    } else if (n.kind() == NodeKind::ScrollView) {
        auto& sv = static_cast<const ScrollView&>(n);
        check_part(n, placed(sv, sv.view_size, {0.5f, 0.5f}), w.out);
    }
    for (const Node* c : n.children()) walk(*c, w);
}

// A text runs under a button or an icon of its panel when one drawn over it covers
// part of it (a text wholly on a picture is drawn on it on purpose: a caption, a plate).
void check_controls(const Walk& w, std::vector<std::string>& out) {
    const float slack = 3;
    auto order = [&](const Node* n) {
        auto it = w.drawn_at.find(n);
        return it == w.drawn_at.end() ? size_t(0) : it->second;
    };
    for (const Seen& s : w.seen) {
        // Pictures of the label's own panel, and those of the bars a pop-up panel raises
        // over itself (check.bars_over_panels), which must not hide the panel's texts.
        const bool in_popup = [&] {
            Rect face;
            return frame_of(*s.label, face);
        }();
        auto over_it = [&](const Control& c) {
            if (c.top == s.top) return true;
            return in_popup && std::find(w.check.bars_over_panels.begin(), w.check.bars_over_panels.end(),
                                         c.top->name()) != w.check.bars_over_panels.end();
        };
        auto above = [&](const Control& c) {
            return over_it(c) && !is_ancestor(c.node, *s.label) && !is_ancestor(s.label, *c.node) &&
                   order(c.node) > order(s.label);
        };
        // A text wholly under a cover (a lock over a button not yet usable) is hidden on
        // purpose: what lies on the cover is not in its way.
        bool covered = std::any_of(w.controls.begin(), w.controls.end(),
                                   [&](const Control& c) { return above(c) && inside(s.text, c.rect, 0); });
        if (covered) continue;
        for (const Control& c : w.controls) {
            if (!above(c)) continue;
            Rect shrunk{s.text.x0 + slack, s.text.y0 + slack, s.text.x1 - slack, s.text.y1 - slack};
            if (intersect(shrunk, c.rect).empty() || inside(s.text, c.rect, slack)) continue;
            out.push_back(describe(*s.label) + ": runs under " + c.node->path());
        }
    }
}

}  // namespace

std::vector<std::string> text_fit_problems(World& world, const TextFitCheck& check) {
    Walk w{check, {}, {}, {}, {}};
    DrawOrder draw;
    for (Node* root : {world.scene_root(), world.persistent_root()}) {
        if (!root) continue;
        draw.collect(root);
        for (const DrawEntry& e : draw.entries()) w.drawn_at.emplace(e.node, w.drawn_at.size() + 1);
        walk(*root, w);
    }
    std::vector<std::string>& out = w.out;
    const std::vector<Seen>& seen = w.seen;
    check_controls(w, out);
    // Lines of text carry a little air above and below: touching by two units is fine.
    const float slack = 2;
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            if (seen[i].top != seen[j].top) continue;
            Rect a = seen[i].text, b = seen[j].text;
            a = {a.x0 + slack, a.y0 + slack, a.x1 - slack, a.y1 - slack};
            if (!intersect(a, b).empty())
                out.push_back(describe(*seen[i].label) + ": overlaps " + describe(*seen[j].label));
        }
    return out;
}

}  // namespace tr
