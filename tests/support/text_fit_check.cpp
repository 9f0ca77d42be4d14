#include "tests/support/text_fit_check.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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
    Rect clip;
    if (clip_of(l, clip)) text = intersect(text, clip);
    // Free texts (floating numbers) pass over everything by design: no overlap check.
    if (!text.empty() && !under_free_text(l, check)) seen.push_back({&l, top_level(l), text});
}

void walk(const Node& n, const TextFitCheck& check, std::vector<Seen>& seen, std::vector<std::string>& out) {
    if (!n.active() || n.world_alpha() <= 0.002f) return;
    if (n.kind() == NodeKind::Label) {
        auto& l = static_cast<const Label&>(n);
        if (!l.text().empty()) check_label(l, check, seen, out);
    }
    for (const Node* c : n.children()) walk(*c, check, seen, out);
}

}  // namespace

std::vector<std::string> text_fit_problems(World& world, const TextFitCheck& check) {
    std::vector<Seen> seen;
    std::vector<std::string> out;
    for (const Node* root : {world.scene_root(), world.persistent_root()})
        if (root) walk(*root, check, seen, out);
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
