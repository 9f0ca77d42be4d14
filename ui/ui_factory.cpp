/*
 * Builds widgets as nodes of the world and returns pointers to them, the larger ones out of the
 * smaller: button() uses sprite() and label(), and the pop-up, loading page and toast are put
 * together from these. Pop-ups and the loading page are handed back inactive, while the toast
 * stays active with zero alpha. Texts arrive ready to show, except the loading caption, which is
 * looked up here.
 */
#include "ui/ui_factory.h"

#include <cmath>
#include <memory>

#include "engine/util/localization.h"
#include "ui/cs_warning.h"

namespace tr::ui {

// Rounds each side instead of cutting it, so a product such as 640 * 0.6f gives 384 even if the
// float lands just below.
std::string sized(std::string_view base, Vec2 size) {
    std::string s(base);
    s += '@';
    s += std::to_string(int(std::lround(size.x)));
    s += 'x';
    s += std::to_string(int(std::lround(size.y)));
    return s;
}

// Without a table the result refers to one buffer per thread, which the next such call overwrites;
// copy it before asking for another key.
const std::string& text(World& w, std::string_view key) {
    static thread_local std::string fallback;
    if (Localization* loc = w.ctx().loc) return loc->get(key);
    fallback.assign(key);
    return fallback;
}

Sprite* sprite(World& w, Node* parent, std::string_view name, std::string_view sprite_name, Vec2 pos, Vec2 size,
               int depth) {
    auto* s = w.create<Sprite>(name, parent);
    s->set_sprite(sprite_name);
    s->size = size;
    s->set_position(pos.x, pos.y);
    s->depth = depth;
    return s;
}

Label* label(World& w, Node* parent, std::string_view name, std::string_view text, Vec2 pos,
             const LabelOptions& o, int depth) {
    auto* l = w.create<Label>(name, parent);
    l->set_text(text);
    l->set_font_size(o.size);
    l->set_align(o.align);
    TextFit fit;
    fit.box = o.box;
    fit.wrap = o.wrap;
    if (o.max_width > 0) {
        // A width given in box wins over max_width, which then only turns wrapping on.
        if (fit.box.x <= 0) fit.box.x = o.max_width;
        fit.wrap = true;
    }
    // The lower limit for shrinking matters only when some side is bounded: a size of 28 may
    // shrink to 14 by default.
    if (fit.box.x > 0 || fit.box.y > 0) fit.min_size = o.min_size > 0 ? o.min_size : o.size * 0.5f;
    l->set_fit(fit);
    l->set_outline(o.outline);
    l->color = o.color;
    l->set_position(pos.x, pos.y);
    l->depth = depth;
    // With the pivot on the aligned edge, pos marks where the text starts (or ends, for right
    // alignment) instead of its centre.
    if (o.align == TextAlign::Left) l->pivot = {0, 0.5f};
    if (o.align == TextAlign::Right) l->pivot = {1, 0.5f};
    return l;
}

Button* button(World& w, Node* parent, std::string_view name, std::string_view sprite_name, Vec2 pos,
               std::function<void()> on_click, const ButtonOptions& o, int depth) {
    auto* b = w.create<Button>(name, parent);
    b->set_sprite(sprite_name);
    b->set_position(pos.x, pos.y);
    b->on_click = std::move(on_click);
    b->touch_size = o.touch_size;
    b->depth = depth;
    // A short squash on press, the button press effect players expect.
    Vec2 sz = b->drawn_size();
    // The caption fills the button right of its icon, clear of the rim and of the
    // badge that may sit on the top right corner.
    float box_left = -sz.x / 2 + 12, box_right = sz.x / 2 - 12;
    if (!o.icon.empty()) {
        // Depths rise from button to icon to caption, so each is drawn over the one before.
        // Without a caption the icon keeps this central place.
        auto* icon = sprite(w, b, "Icon", o.icon, {0, 2}, {}, depth + 1);
        icon->set_scale(o.icon_scale);
        if (!o.caption.empty()) {
            float icon_w = icon->drawn_size().x * o.icon_scale;
            float icon_x = -sz.x / 2 + 12 + icon_w / 2;
            icon->set_position(icon_x, 2);
            box_left = icon_x + icon_w / 2 + 6;  // air between the icon and a caption that fills its box
        }
    }
    if (!o.caption.empty()) {
        LabelOptions lo;
        lo.size = o.caption_size;
        lo.box = {box_right - box_left, sz.y - 12};
        lo.wrap = true;
        lo.min_size = o.caption_size * 0.45f;
        label(w, b, "Label", o.caption, {(box_left + box_right) / 2, 2}, lo, depth + 2);
    }
    return b;
}

// The depths of the parts (background 0, ribbon 1, title 2, X 3) set their order within the panel;
// `depth` is the panel's own. The title's box is narrower than its ribbon, 352 against 384 on a
// 640 wide panel, so a long title shrinks before it reaches the ribbon's ends.
Panel* popup(World& w, Node* parent, std::string_view name, int depth, const PanelOptions& o) {
    auto* p = w.create<Panel>(name, parent);
    p->depth = depth;
    p->modal = true;
    sprite(w, p, "Background", sized(o.background, o.size), {0, 0}, {}, 0);
    if (!o.title.empty()) {
        auto* ribbon = sprite(w, p, "TitleRibbon", sized("ui/button_orange", {o.size.x * 0.6f, 64}),
                              {0, o.size.y / 2 - 4}, {}, 1);
        LabelOptions lo;
        lo.size = 32;
        lo.box = {o.size.x * 0.55f, 54};
        label(w, ribbon, "Title", o.title, {0, 2}, lo, 2);
    }
    // Enter closes a dialog whose only answer is its X; a dialog with a better answer
    // (OK, Collect, Yes) names that one as its default instead.
    if (o.close) p->default_button = button(w, p, "btn_Exit", "icon/close", {o.size.x / 2 - 16, o.size.y / 2 - 16}, o.close, {}, 3);
    Tween* t = play_tween(p, {.kind = TweenKind::Scale, .from = {0.6f, 0.6f, 1}, .to = {1, 1, 1},
                              .seconds = 0.22f, .ease = Ease::BackOut, .ignore_time_scale = true},
                          false);
    // Leaves the panel at full scale, so it looks right even if it is shown without playing the
    // tween.
    t->sample(1);
    // A panel with nothing set gets no role, and panel_role() returns nullptr for it. A field
    // added to PanelRoleOptions has to join this test, or a panel setting only that field loses
    // it.
    if (o.role.raises != ButtonBar::None || o.role.banner || o.role.refresh || o.role.on_close || o.role.holds_popups)
        set_panel_role(*p, o.role);
    p->set_active(false);
    return p;
}

LoadingPage loading_page(World& w, int depth) {
    LoadingPage lp;
    auto* p = w.create<Panel>("goPnLoading");
    p->depth = depth;
    p->modal = true;  // nothing under the loading page takes a key
    auto* back = button(w, p, "LoadingBack", "ui/white@64x64", {0, 0}, nullptr);
    back->size = {1280, 720};
    back->color = {0.07f, 0.11f, 0.08f, 1};
    sprite(w, p, "Logo", "ui/logo", {0, 120}, {}, 1)->set_scale(0.8f);
    // The text is taken once, so this label does not follow a later change of language by itself.
    lp.label = label(w, p, "lbLoading", text(w, "UI_Loading"), {0, -110}, {.size = 30, .box = {900, 46}}, 2);
    sprite(w, p, "LoadingTrough", "ui/bar_bg@1120x30", {0, -165}, {}, 2);
    lp.bar = sprite(w, p, "sprLoadingBar", "ui/bar_fill_gold@1100x22", {0, -165}, {}, 3);
    lp.bar->fill_kind = FillKind::Horizontal;
    lp.bar->set_fill(0);
    // Starts at the bar's left end, -1100 / 2 = -550. Nothing here ties it to the fill, so whoever
    // advances the bar must move it too.
    lp.image = sprite(w, p, "tfLoadingImg", "ui/loading_axe", {-550, -165}, {}, 4);
    p->set_active(false);
    lp.panel = p;
    return lp;
}

Panel* toast_panel(World& w, int depth) {
    auto* p = w.create<Panel>("Warning");
    p->depth = depth;
    sprite(w, p, "ToastBack", "ui/toast", {0, 0}, {}, 0);
    auto toast = std::make_unique<Cs_Warning>();
    toast->lbMessage = label(w, p, "lbMessage", "", {0, 1}, {.size = 28, .max_width = 560, .box = {560, 74}}, 1);
    // The fade uses only the x component of from and to. Both tweens ignore the time scale, as the
    // toast's own timer does, so it also works in a paused game.
    toast->twAlpha = play_tween(p, {.kind = TweenKind::Alpha, .from = {0, 0, 0}, .to = {1, 0, 0}, .seconds = 0.2f,
                                    .ignore_time_scale = true},
                                false);
    // These positions are only starting values: Cs_Warning rewrites both ends each time it shows a
    // message.
    toast->twPos = play_tween(p, {.kind = TweenKind::Position, .from = {0, 140, 0}, .to = {0, 180, 0}, .seconds = 0.25f,
                                  .ease = Ease::EaseOut, .ignore_time_scale = true},
                              false);
    // Alpha and position match the start of the two tweens, so the first play begins without a
    // jump.
    p->set_alpha(0);
    p->set_position(0, 140);
    // Attached after its fields are set: awake() searches for a tween only where the pointer is
    // still null, and it does not look for the label at all.
    p->attach(std::move(toast));
    return p;
}

}  // namespace tr::ui
