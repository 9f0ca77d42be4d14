/*
 * Puts the game services on screen in both scenes and counts play time. The build functions create
 * the manager and two hidden-by-name popups whose scripts refill themselves in on_enable, so
 * opening a panel is what refreshes it. The wire functions then connect the sign-in button, the
 * session's usable flag and the events to them. Lobby and chopping screen share the panels and the
 * show functions, and differ in the Opener and Closer they pass in: Cs_Panel in one, UImanager in
 * the other.
 */
#include "services/play_services_panels.h"

#include <functional>
#include <string>

#include "core/cs_panel.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/localization.h"
#include "engine/util/number_format.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "services/achievement_ladders.h"
#include "services/gpgs_manager.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

using Opener = std::function<void(Node*)>;
using Closer = std::function<void()>;

// Fills the achievements screen from what the services hold, each time it shows.
struct AchievementScreen : Behaviour {
    struct Row {
        Handle<Label> count;
        Handle<Sprite> bar;
    };
    // Same order as achievement_rows returns: the ladders first, then the extra achievement. The
    // fill pairs the two lists by index alone.
    std::vector<Row> rows;
    Handle<Label> signed_out;
    void on_enable() override {
        Context& c = ctx();
        // The flag decides just the signed-out notice; the rows are filled either way.
        bool usable = game_session(world()).play_services_usable;
        set_shown(signed_out, !usable);
        // With no platform the rows keep what they were built with, "0" and an empty bar.
        if (!c.platform) return;
        auto data = achievement_rows(c.platform->game_services(), c.settings);
        for (size_t i = 0; i < rows.size() && i < data.size(); ++i) {
            const LadderRow& r = data[i];
            // The last entry is measured in percent, the others in steps. A ladder with 3 of 5
            // unlocked shows "3 / 5" and a bar at 0.6; the last row at 37.5 shows "37%", as the
            // cast drops the fraction, with its bar at 0.375.
            bool sam = i + 1 == data.size();
            double fill = sam ? r.next_percent / 100.0 : double(r.unlocked) / double(r.steps);
            std::string text = sam ? std::to_string(int(r.next_percent)) + "%"
                                   : std::to_string(r.unlocked) + " / " + std::to_string(r.steps);
            if (Label* l = rows[i].count.resolve()) l->set_text(text);
            if (Sprite* s = rows[i].bar.resolve()) s->set_fill(float(fill));
        }
    }
};

// The leaderboard screen: the services' best and the player's own highest floor.
struct LeaderboardScreen : Behaviour {
    Handle<Label> best, mine;
    void on_enable() override {
        Context& c = ctx();
        // Stays empty when there is no platform or no score, which keeps "no score yet" apart from
        // a real score of 0.
        std::optional<int64_t> score;
        if (c.platform) score = c.platform->game_services().best_score(leaderboard_id(c.settings));
        if (Label* l = best.resolve()) {
            if (score)
                ui::localize(l, "L_Board_Best", "", ": " + format_n0(*score).str());
            else
                ui::localize(l, "L_Board_No_Score");
        }
        // The player's own floor comes from the local prefs, so it is shown without asking the
        // services.
        int cleared = c.prefs ? c.prefs->get_int("ClearStage_ToI", 0) : 0;
        if (Label* l = mine.resolve()) ui::localize(l, "L_Board_Mine", "", ": " + format_n0(int64_t(cleared)).str());
    }
};

Panel* build_achievements_panel(World& w, int depth, const Closer& close) {
    auto* p = ui::popup(w, nullptr, "Panel_Achievements", depth, {.size = {940, 640}, .title = " ", .close = close});
    ui::localize_title(p, "UI_Achieve");
    auto* screen = p->add<AchievementScreen>();
    // One row more than the ladders, for the achievement that has no steps.
    const size_t count = kLadders.size() + 1;
    for (size_t i = 0; i < count; ++i) {
        // Rows go down from 215 in steps of 56, which leaves 6 between the 50-high cards. The
        // ninth row sits at -233; a tenth, at -289, would run into the signed-out notice at -285.
        float y = 215.f - float(i) * 56.f;
        const char* key = i < kLadders.size() ? kLadders[i].name_key : kSamAchievementName;
        std::string row = "AchRow" + std::to_string(i);
        ui::sprite(w, p, row + "Back", "ui/card@860x50", {0, y}, {}, 1);
        ui::localize(ui::label(w, p, row + "Name", " ", {-410, y}, {.size = 24, .align = TextAlign::Left, .color = kInk,
                                                                  .max_width = 330, .outline = 0}, 2), key);
        ui::sprite(w, p, row + "Trough", "ui/bar_bg@260x24", {120, y}, {}, 2);
        // The bar is 4 smaller than its trough each way, leaving a rim of 2 around it. on_enable
        // later sets how much of its width shows.
        auto* bar = ui::sprite(w, p, row + "Bar", "ui/bar_fill_gold@256x20", {120, y}, {}, 3);
        bar->fill_kind = FillKind::Horizontal;
        bar->set_fill(0);
        auto* n = ui::label(w, p, row + "Count", "0", {400, y}, {.size = 24, .align = TextAlign::Right, .color = kInk, .outline = 0, .box = {110, 40}}, 2);
        // The push order must follow the loop, since on_enable finds a row by its index.
        screen->rows.push_back({n, bar});
    }
    screen->signed_out = ui::localize(
        ui::label(w, p, "lbAchSignedOut", " ", {0, -285}, {.size = 22, .color = {0.7f, 0.2f, 0.15f, 1}, .max_width = 800, .outline = 0}, 2),
        "L_Warning_1");
    return p;
}

Panel* build_leaderboard_panel(World& w, int depth, const Closer& close) {
    auto* p = ui::popup(w, nullptr, "Panel_Leaderboard", depth, {.size = {700, 420}, .title = " ", .close = close});
    ui::localize_title(p, "UI_Leaderboard");
    // The script sits on the panel itself, so showing the panel is what triggers the reading of
    // the scores.
    auto* screen = p->add<LeaderboardScreen>();
    ui::sprite(w, p, "BoardIcon", "icon/tower", {-250, 70}, {}, 2)->set_scale(1.3f);
    ui::localize(ui::label(w, p, "lbBoardName", " ", {40, 70}, {.size = 32, .color = kInk, .max_width = 440, .outline = 0}, 2),
                 "L_Board_Tower");
    screen->best = ui::label(w, p, "lbBoardBest", " ", {0, -20}, {.size = 28, .color = kInk, .max_width = 600, .outline = 0}, 2);
    screen->mine = ui::label(w, p, "lbBoardMine", " ", {0, -80}, {.size = 24, .color = kInk, .max_width = 600, .outline = 0}, 2);
    auto* ok = ui::button(w, p, "btn_Board_Ok", "ui/button_green@200x70", {0, -160}, close, {.caption = " "});
    ui::localize_caption(ok, "UI_Ok");
    return p;
}

// The two screens open after the services' own "show" (which the desktop only logs).
void show_achievements(World& w, const Opener& open) {
    if (GPGSManager* m = GPGSManager::get(w)) m->ShowGooglePlayAchievement();
    // Found by name at the moment of the press, so this string must match the one in
    // build_achievements_panel. The panel opens even without a manager.
    open(w.find("Panel_Achievements"));
}

void show_leaderboard(World& w, const Opener& open) {
    // The manager goes first because opening the panel makes LeaderboardScreen read the best
    // score.
    if (GPGSManager* m = GPGSManager::get(w)) m->ShowLeaderboard();
    open(w.find("Panel_Leaderboard"));
}

// Counts the time played on the chopping screen into "Play_Time_ms" (the saved game's
// play time, which settles a conflict in the slot); written every few seconds and when
// the screen goes, flushed with the game's own saves.
struct PlayTime : Behaviour {
    // Kept as a double so that parts of a millisecond are carried over from frame to frame.
    double pending_ms = 0;
    float since_write = 0;
    // Adds the whole milliseconds to the stored total and keeps the rest: 16.7 pending writes 16
    // and leaves 0.7. Without prefs the time stays pending.
    void store() {
        PrefStore* p = ctx().prefs;
        if (!p || pending_ms < 1) return;
        int64_t add = int64_t(pending_ms);
        // The total is read afresh at each write instead of being cached, so a value stored by
        // other code in the meantime is added to, not overwritten.
        p->set_long(GPGSManager::kPlayTimeKey, p->get_long(GPGSManager::kPlayTimeKey, 0) + add);
        pending_ms -= double(add);
    }
    void update() override {
        const Time& t = world().time();
        // Unscaled time, so slowing or stopping the game's clock does not change the count.
        pending_ms += double(t.unscaled_delta) * 1000.0;
        since_write += t.unscaled_delta;
        if (since_write >= 3.f) {
            since_write = 0;
            store();
        }
    }
    void on_disable() override { store(); }
    // Quitting may follow or precede on_disable; whichever comes second finds less than 1 ms
    // pending and adds nothing, so no time is counted twice.
    void on_application_quit() override { store(); }
};

// The caption names what a press will do, not the present state: signed in gives the logout key.
const char* sign_in_key(bool in) { return in ? "L_Option_Btn_Logout" : "L_Option_Btn_Login"; }

}  // namespace

// --- Lobby ------------------------------------------------------------------------------------

void build_lobby_play_services(SceneBuild& b) {
    World& w = b.world;
    // The manager outlives scene loads, so on a return to the lobby this finds the live one and
    // makes no second.
    create_gpgs_manager(w);
    // Both callbacks look up Cs_Panel when pressed and do nothing if it has gone by then.
    Closer close = [] { if (Cs_Panel::instance) Cs_Panel::instance->ClosePanel(); };
    Opener open = [](Node* p) { if (Cs_Panel::instance) Cs_Panel::instance->OpenPanel(p); };
    build_achievements_panel(w, kPopup + 4, close);
    build_leaderboard_panel(w, kPopup + 4, close);
    // The option panel's row of the services' screens.
    if (Node* options = w.find("Panel_Option")) {
        // The callbacks keep the World's address and a copy of open, as the locals here are gone
        // by the time a button is pressed.
        World* pw = &w;
        auto* a = ui::button(w, options, "btn_Achievements", "ui/button_purple@300x70", {-200, -65},
                             [pw, open] { show_achievements(*pw, open); }, {.caption = " ", .caption_size = 24});
        ui::localize_caption(a, "UI_Achieve");
        auto* l = ui::button(w, options, "btn_Leaderboard", "ui/button_purple@300x70", {200, -65},
                             [pw, open] { show_leaderboard(*pw, open); }, {.caption = " ", .caption_size = 24});
        ui::localize_caption(l, "UI_Leaderboard");
    }
}

void wire_lobby_play_services(SceneBuild& b) {
    World* w = &b.world;
    if (Cs_Panel* p = Cs_Panel::instance) {
        p->login = [w] { if (GPGSManager* m = GPGSManager::get(*w)) m->toggle_sign_in(); };
        p->signed_in = [w] { return game_session(*w).play_services_usable; };
    }
    // Looks the button up on each call, so a missing button is simply skipped.
    auto relabel = [w](bool in) {
        if (Node* btn = w->find("btn_Login")) ui::localize_caption(btn, sign_in_key(in));
    };
    // The event reports changes alone, so the caption has to be set once by hand for a player who
    // is already signed in.
    relabel(game_session(*w).play_services_usable);
    module_connections(*w, "play_services") += game_events(*w).play_services_changed.connect(relabel);
}

// --- Chopping screen ----------------------------------------------------------------------------

void build_game_play_services(SceneBuild& b) {
    World& w = b.world;
    create_gpgs_manager(w);
    // Counts from here until the screen goes, when on_disable stores the remainder.
    w.create("PlayTime")->add<PlayTime>();
    Closer close = [] { if (UImanager::Instance) UImanager::Instance->btn_Exit(false); };
    build_achievements_panel(w, kPopup + 8, close);
    build_leaderboard_panel(w, kPopup + 8, close);
}

void wire_game_play_services(SceneBuild& b) {
    World* w = &b.world;
    // The achievements feature's buttons ask for the services' screens while signed in.
    Opener open = [](Node* p) { if (UImanager* ui = UImanager::Instance) ui->OpenPanel(p); };
    // The event's flag picks the screen: true for the leaderboard, false for the achievements.
    module_connections(*w, "play_services") += game_events(*w).services_screen_wanted.connect([w, open](bool board) {
        if (board)
            show_leaderboard(*w, open);
        else
            show_achievements(*w, open);
    });
}

}  // namespace tr
