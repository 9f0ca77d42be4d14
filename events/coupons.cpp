/*
 * Builds the coupon entry and result panels and carries a typed code from the field to its gift.
 * btn_coupon opens the entry panel; the field's submit and the OK button both lead to
 * btn_Coupon_OK, which looks the normalized text up in the `coupon` list and hands the position
 * found to Coupon_reward. That position picks both the gift in gift_of and the character in
 * `coupon_switch`, so the order of the list is part of what a save means. build_coupons fills the
 * list; while it is empty no code matches.
 */
#include "events/coupons.h"

#include <string>

#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace coupons {

std::string normalized(std::string_view typed) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!typed.empty() && space(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && space(typed.back())) typed.remove_suffix(1);
    // Copied only after the trimming. Spaces inside the code stay: " ab c1 " becomes "AB C1".
    std::string out(typed);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');  // bytes of Korean text are never in a-z
    return out;
}

}  // namespace coupons

namespace {

// The result lies above the entry panel, which stays open under it when a code is refused.
constexpr int kCouponDepth = 45, kResultDepth = 47;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

struct Gift {
    // boosts is the number given of each of the three boosts, not their sum.
    int sam, boosts;
    const char* event;
};

// Codes 0-3 give 50 Sam, 4-6 100, 7-11 50 (the social codes), 12 the big gift.
Gift gift_of(int i) {
    if (i <= 3) return {50, 0, "coupon_use"};
    if (i <= 6) return {100, 0, "coupon_use"};
    if (i <= 11) return {50, 0, "coupon_use_fb"};
    // Every index from 12 up ends here, so a code appended to the list also gives 500 Sam and 10
    // of each boost unless a case is added above.
    return {500, 10, "coupon_use_new"};
}

std::string result_text(World& w, const Gift& g) {
    std::string t = ui::text(w, "G_Store_Kategorie_1") + " + " + std::to_string(g.sam);
    // A gift of {100, 0} is one line ending in "+ 100"; {500, 10} adds three lines, each ending in
    // "+ 10".
    if (g.boosts > 0) {
        const std::string n = std::to_string(g.boosts);
        t += "\n" + ui::text(w, "G_Bbong_Label") + " + " + n + "\n" + ui::text(w, "G_Auto_Label") + " + " + n + "\n" +
             ui::text(w, "G_Helper_Label") + " + " + n;
    }
    return t;
}

void show_result(UImanager& ui, std::string_view text) {
    set_text(ui.coupon_list, text);
    ui.OpenPanel(ui.coupon_info_panel.resolve(), false);
}

void build_panels(World& w, UImanager& ui) {
    // The callbacks run after this function has returned, so they hold a copy of this pointer.
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "CouponPanel", kCouponDepth,
                        {.size = {660, 380}, .title = ui::text(w, "UI_Coupon"), .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});
    ui::sprite(w, p, "Icon", "icon/coupon", {0, 85}, {}, 1)->set_scale(1.2f);
    // A light field: the typed code is drawn in the dark ink of the game's texts.
    ui::sprite(w, p, "FieldBack", "ui/card@520x70", {0, 0}, {}, 1);
    auto* field = w.create<InputField>("coupon_input", p);
    field->set_position(0, 0);
    field->size = {500, 60};
    field->font_size = 30;
    field->placeholder = ui::text(w, "UI_Coupon_Hint");
    field->max_length = 64;
    field->depth = 2;
    field->on_submit = [u](const std::string&) { u->btn_Coupon_OK(); };
    ui.coupon_input = field;
    p->default_button = ui::button(w, p, "btn_Coupon_OK", "ui/button_green@230x80", {0, -110},
                                   [u] { u->btn_Coupon_OK(); }, {.caption = ui::text(w, "UI_Ok")}, 2);
    ui.CouponPanel = p;

    auto* r = ui::popup(w, nullptr, "coupon_info_panel", kResultDepth,
                        {.size = {620, 400}, .title = ui::text(w, "UI_Coupon"), .close = [u] { u->coupon_info_exit(); }});
    ui.coupon_list = ui::label(w, r, "coupon_list", "", {0, 30},
                               {.size = 28, .color = kInk, .outline = 0, .box = {540, 200}, .min_size = 12, .wrap = true}, 1);
    r->default_button = ui::button(w, r, "btn_Coupon_Info_OK", "ui/button_green@220x80", {0, -125},
                                   [u] { u->coupon_info_exit(); }, {.caption = ui::text(w, "UI_Ok")}, 2);
    ui.coupon_info_panel = r;

    // The way in: a coupon button on the top bar, left of the interface switches.
    if (Node* bar = w.find("TopBar"))
        ui::button(w, bar, "btn_coupon", "icon/coupon", {455, 322}, [u] { u->btn_coupon(); }, {}, 2);
}

}  // namespace

void UImanager::btn_coupon() {
    Node* p = CouponPanel.resolve();
    if (!p || p->active()) return;
    if (newDialog) btn_Exit(true);
    if (InputField* f = coupon_input.resolve()) {
        f->text.clear();
        f->touch();
    }
    OpenPanel(p, false);
}

void UImanager::btn_Coupon_OK() {
    InputField* f = coupon_input.resolve();
    // Only the typed text is normalized. The list is compared as loaded, so a code in the settings
    // must be in upper case without spaces around it.
    const std::string typed = coupons::normalized(f ? std::string_view(f->text) : std::string_view{});
    for (size_t i = 0; i < coupon.size(); ++i) {
        // Empty input never matches, even an empty entry in the list. Of two equal codes the first
        // one wins.
        if (typed.empty() || coupon[i] != typed) continue;
        // The entry panel closes before Coupon_reward opens the result.
        btn_Exit(false);
        Coupon_reward(int(i));
        return;
    }
    show_result(*this, ui::text(world(), "G_Coupon_Result_0"));
}

void UImanager::Coupon_reward(int i) {
    // A code beyond the switch (a shorter list in an older save) counts as unused; the
    // switch grows to hold its mark.
    if (i < 0 || size_t(i) >= coupon.size()) return;
    // With a 12-character switch, code 12 grows it to 13 characters, the new one '0', so the test
    // below stays in range.
    if (coupon_switch.size() <= size_t(i)) coupon_switch.resize(size_t(i) + 1, '0');
    if (coupon_switch[size_t(i)] != '0') {
        show_result(*this, ui::text(world(), "G_Coupon_Result_x"));
        return;
    }
    const Gift g = gift_of(i);
    // Every part of the gift and the code's mark reach the disk in one commit before
    // the player sees the result: the boosts' own flushes wait for the batch's end.
    PrefBatch batch(ctx().prefs);
    Increse_iSam(g.sam);
    if (g.boosts > 0) {
        Mng_BBong(true, g.boosts);
        Mng_Auto(true, g.boosts);
        Mng_Helper(true, g.boosts);
    }
    coupon_check(i);
    if (Analytics* a = ctx().analytics) a->event(g.event);
    Savefuc();
    if (!batch.commit()) log_warning("coupon: the gift could not be written yet; the next save retries");
    show_result(*this, result_text(world(), g));
}

void UImanager::coupon_check(int i) {
    if (i < 0) return;
    if (coupon_switch.size() <= size_t(i)) coupon_switch.resize(size_t(i) + 1, '0');
    // Changes only the string in memory; saving is the caller's part. Marking code 2 in "0" gives
    // "001".
    coupon_switch[size_t(i)] = '1';
}

void UImanager::coupon_info_exit() {
    Node* r = coupon_info_panel.resolve();
    // btn_Exit is not told which panel to close, so a call while the result is hidden must stop
    // here.
    if (!r || !r->active()) return;
    btn_Exit(false);
}

void build_coupons(SceneBuild& b) {
    if (!b.ui) return;
    // New codes belong at the end: removing or reordering one moves the later codes onto other
    // gifts and other used marks. An entry that is not a string is skipped, which shifts the rest
    // in the same way.
    if (const Settings* s = b.world.ctx().settings) b.ui->coupon = s->get_string_list("coupon_codes");
    if (b.ui->coupon.empty()) log_warning("settings: no \"coupon_codes\"; every typed coupon is refused");
    build_panels(b.world, *b.ui);
}

}  // namespace tr
