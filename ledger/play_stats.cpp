/*
 * Counts what the player does and shows the totals on a page of label rows. build_play_stats
 * creates the page and a PlayStats behaviour and leaves a pointer in g_stats; wire_play_stats
 * takes it and connects the game's events, so build has to run first. Events change the totals in
 * memory and mark them dirty, write copies them to the preference store at intervals and on pause,
 * quit and destruction, and refresh formats them for the labels. No total is written until
 * save_loaded has made load read the stored ones.
 */
#include "ledger/play_stats.h"

#include <algorithm>
#include <cstdio>

#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/clock.h"
#include "engine/util/number_format.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using game_layout::kPopup;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
// Lies just under the signed 64-bit maximum of about 9.22e18 and is exact as a double, so it
// converts to int64_t without overflow.
constexpr double kMaxCount = 9.0e18;
constexpr float kWriteEvery = 3.f;  // seconds between copies into the store (its autosave commits them)

// Built at compile time from kStatKeys, so a stat added there gets its rule without a change here.
// The extra last slot is for the start date, the one text among the whole numbers.
constexpr std::array<SaveKeyRule, kStatCount + 1> make_rules() {
    std::array<SaveKeyRule, kStatCount + 1> r{};
    for (size_t i = 0; i < kStatCount; ++i) r[i] = {kStatKeys[i], SavedAs::Long, 0, kMaxCount, 0};
    r[kStatCount] = {kFirstStartKey, SavedAs::Text, 0, 10, 0};
    return r;
}
constexpr auto kStatRules = make_rules();

// The page's rows: the label key and how its value is read.
enum class Row : int {
    FirstStart, PlayTime, Taps, AutoHits, CriticalHits, Wood, SamEarned, SamSpent, TreesEarth, TreesWater,
    TreesFire, BoostBBong, BoostAuto, BoostHelper, Videos, DungeonRuns, DungeonBest, TowerBest, CardsDrawn, Count
};
// The keys stand in the order of Row, because building and refreshing both index by it: position 3
// is AutoHits and takes L_Stat_Auto_Hits. A key missing at the end would still compile and leave a
// null pointer.
constexpr std::array<const char*, size_t(Row::Count)> kRowKeys = {
    "L_Stat_First_Start", "L_Stat_Play_Time",  "L_Stat_Taps",        "L_Stat_Auto_Hits",  "L_Stat_Critical_Hits",
    "L_Stat_Wood",        "L_Stat_Sam_Earned", "L_Stat_Sam_Spent",   "L_Stat_Trees_Earth", "L_Stat_Trees_Water",
    "L_Stat_Trees_Fire",  "L_Stat_BBong",      "L_Stat_Auto",        "L_Stat_Helper",      "L_Stat_Videos",
    "L_Stat_Dungeon_Runs", "L_Stat_Dungeon_Best", "L_Stat_Tower_Best", "L_Stat_Cards"};

class PlayStats : public Behaviour {
public:
    // Running totals indexed by Stat. Between two writes they are ahead of the store.
    std::array<int64_t, kStatCount> n{};
    Handle<Node> panel;
    std::array<Handle<Label>, size_t(Row::Count)> values;

    // Replaces anything counted before the save was loaded with the stored totals; a missing key
    // reads as 0. The start date is written only while its key is absent, so later loads leave it
    // alone. Without a store it returns early and writing stays off.
    void load() {
        PrefStore* p = ctx().prefs;
        if (!p) return;
        for (size_t i = 0; i < kStatCount; ++i) n[i] = p->get_long(kStatKeys[i], 0);
        if (!p->has(kFirstStartKey) && ctx().clock) {
            const LocalDateTime t = ctx().clock->local_now();
            char d[16];
            std::snprintf(d, sizeof d, "%04d-%02d-%02d", t.year, t.month, t.day);
            p->set_string(kFirstStartKey, d);
        }
        // Opens the gate in write. Without it, a write before loading could put fresh zeros over
        // the saved totals.
        loaded_ = true;
    }

    // A negative amount counts as 0, so a total never goes down, and the addition saturates
    // instead of wrapping.
    void add(Stat s, int64_t by) {
        int64_t& v = n[size_t(s)];
        v = saturating_add(v, std::max<int64_t>(by, 0));
        dirty_ = true;
    }
    // For records rather than sums: with 500 held, 300 changes nothing and 800 replaces it.
    void at_least(Stat s, int64_t v) {
        if (v > n[size_t(s)]) {
            n[size_t(s)] = v;
            dirty_ = true;
        }
    }

    // Both timers use unscaled time, so a changed game speed does not alter the intervals. The
    // refresh timer advances only while the page is active.
    void update() override {
        since_write_ += world().time().unscaled_delta;
        if (since_write_ >= kWriteEvery) write();
        Node* p = panel.resolve();
        if (p && p->active()) {
            since_refresh_ += world().time().unscaled_delta;
            if (since_refresh_ >= 1.f) refresh();
        }
    }
    void on_application_pause(bool paused) override {
        if (paused) write();
    }
    void on_application_quit() override { write(); }
    // Catches the counts made since the last timed write when the behaviour goes away without a
    // pause or quit.
    void on_destroy() override { write(); }

    // The page's values as they stand now (the chart button and every second while open).
    void refresh() {
        // Resetting here also covers the call from the chart button, so the next automatic refresh
        // comes a full second later.
        since_refresh_ = 0;
        PrefStore* p = ctx().prefs;
        auto set = [&](Row r, std::string_view text) {
            if (Label* l = values[size_t(r)].resolve()) l->set_text(text);
        };
        auto count = [&](Row r, int64_t v) { set(r, format_n0(v).view()); };
        set(Row::FirstStart, p ? p->get_string(kFirstStartKey, "-") : "-");
        // Hours are not wrapped into days, and minutes are the remainder: 5,430,000 ms gives 1
        // hour and 90 % 60 = 30, shown as "1:30".
        const int64_t ms = p ? p->get_long("Play_Time_ms", 0) : 0;
        char played[48];
        std::snprintf(played, sizeof played, "%lld:%02lld", static_cast<long long>(ms / 3'600'000),
                      static_cast<long long>(ms / 60'000 % 60));
        set(Row::PlayTime, played);
        // The automatic row below is a difference: 250 hits and 100 taps show 150, and it stops at
        // 0 when taps are ahead of hits.
        count(Row::Taps, n[size_t(Stat::Taps)]);
        // Every tap swings the axe once; the other hits are the automatic ones.
        count(Row::AutoHits, std::max<int64_t>(0, n[size_t(Stat::Hits)] - n[size_t(Stat::Taps)]));
        count(Row::CriticalHits, n[size_t(Stat::CriticalHits)]);
        count(Row::Wood, n[size_t(Stat::WoodEarned)]);
        count(Row::SamEarned, n[size_t(Stat::SamEarned)]);
        count(Row::SamSpent, n[size_t(Stat::SamSpent)]);
        count(Row::TreesEarth, n[size_t(Stat::TreesEarth)]);
        count(Row::TreesWater, n[size_t(Stat::TreesWater)]);
        count(Row::TreesFire, n[size_t(Stat::TreesFire)]);
        count(Row::BoostBBong, n[size_t(Stat::BoostBBong)]);
        count(Row::BoostAuto, n[size_t(Stat::BoostAuto)]);
        count(Row::BoostHelper, n[size_t(Stat::BoostHelper)]);
        count(Row::Videos, n[size_t(Stat::Videos)]);
        count(Row::DungeonRuns, n[size_t(Stat::DungeonRuns)]);
        count(Row::DungeonBest, n[size_t(Stat::DungeonBest)]);
        // The tower keeps its own record of the highest stage cleared.
        count(Row::TowerBest, p ? p->get_int("ClearStage_ToI", 0) : 0);
        count(Row::CardsDrawn, n[size_t(Stat::CardsDrawn)]);
    }

private:
    bool loaded_ = false, dirty_ = false;
    float since_write_ = 0, since_refresh_ = 0;

    // Restarts the interval even when there is nothing to copy, so an idle game looks again only
    // after another kWriteEvery seconds.
    void write() {
        since_write_ = 0;
        if (!loaded_ || !dirty_) return;
        if (PrefStore* p = ctx().prefs)
            for (size_t i = 0; i < kStatCount; ++i) p->set_long(kStatKeys[i], n[i]);
        dirty_ = false;
    }
};

PlayStats* g_stats = nullptr;  // between build and wire of one scene

}  // namespace

void build_play_stats(SceneBuild& b) {
    World& w = b.world;
    add_save_key_rules(kStatRules);
    // The raw pointer s outlives the move into attach below, since moving a unique_ptr does not
    // move the object it owns.
    auto stats = std::make_unique<PlayStats>();
    PlayStats* s = stats.get();
    UImanager* u = b.ui;
    auto* p = ui::popup(w, nullptr, "Stats_Panel", kPopup + 4,
                        {.size = {900, 600}, .title = ui::text(w, "L_Stat_Title"), .close = [u] {
                             if (u) u->btn_Exit(false);
                         }});
    // Two columns of rows, names left and values right in each.
    constexpr int kPerColumn = 10;
    // Rows 0 to 9 fill the left column and the rest the right. Row 12 gets x = 220 and y = 200 -
    // 88 = 112, with its name at 20 and its value at 420; the lowest row, at -196, stays above the
    // OK button.
    for (size_t i = 0; i < kRowKeys.size(); ++i) {
        const float x = i < kPerColumn ? -220.f : 220.f;
        const float y = 200.f - 44.f * float(i % kPerColumn);
        ui::label(w, p, std::string("lbStatName") + std::to_string(i), ui::text(w, kRowKeys[i]), {x - 200, y},
                  ui::fitted({.size = 22, .align = TextAlign::Left, .color = kInk, .outline = 0}, {250, 40}), 2);
        s->values[i] = ui::label(w, p, std::string("lbStatValue") + std::to_string(i), "0", {x + 200, y},
                                 ui::fitted({.size = 22, .align = TextAlign::Right, .color = kInk, .outline = 0}, {150, 40}), 2);
    }
    p->default_button = ui::button(w, p, "btn_Stats_Ok", "ui/button_green@220x70", {0, -235}, [u] {
        if (u) u->btn_Exit(false);
    }, {.caption = ui::text(w, "UI_Ok")});
    s->panel = p;
    // The page opens from the home panel, by a chart button in its corner.
    if (Node* home = w.find("HomePanel"); home && u)
        ui::button(w, home, "btn_Stats", "ui/button_blue@64x64", {-250, 150}, [s, u] {
            // Filled before the page opens, so it does not appear with the values of its last
            // showing.
            s->refresh();
            u->btn_Exit(false);  // the home panel gives way (and takes its banner along)
            u->OpenPanel(s->panel.resolve());
        }, {.icon = "icon/leaderboard", .icon_scale = 0.7f}, 3);
    g_stats = s;
    w.create("PlayStats")->attach(std::move(stats));
}

void wire_play_stats(SceneBuild& b) {
    // Taking the pointer and clearing it means a second call without a new build connects nothing
    // twice.
    PlayStats* s = g_stats;
    g_stats = nullptr;
    if (!s) return;
    GameEvents& e = game_events(b.world);
    Connections& c = module_connections(b.world, "play_stats");
    c += e.save_loaded.connect([s] { s->load(); });
    c += e.tree_tapped.connect([s] { s->add(Stat::Taps, 1); });
    c += e.hit_landed.connect([s](bool critical, int32_t points) {
        s->add(Stat::Hits, 1);
        if (critical) s->add(Stat::CriticalHits, 1);
        s->add(Stat::WoodEarned, points);
    });
    c += e.sam_moved.connect([s](int32_t delta) {
        // Spending arrives as a negative delta. It is widened before the sign is turned, because
        // the lowest 32-bit value has no positive counterpart in 32 bits.
        if (delta > 0) s->add(Stat::SamEarned, delta);
        else s->add(Stat::SamSpent, -int64_t{delta});
    });
    c += e.tree_level_up.connect([s](int world, int) {
        // The three tree stats must stay adjacent and in world order: world 2 lands on TreesFire.
        // Any other number is dropped, as it would land on an unrelated stat.
        if (world >= 0 && world <= 2) s->add(Stat(int(Stat::TreesEarth) + world), 1);
    });
    // Relies on the three boost stats being adjacent and in the order of BoostKind's values.
    c += e.boost_started.connect([s](BoostKind kind, int) { s->add(Stat(int(Stat::BoostBBong) + int(kind)), 1); });
    c += e.ad_watched.connect([s](int) { s->add(Stat::Videos, 1); });
    c += e.dungeon_entered.connect([s](int) { s->add(Stat::DungeonRuns, 1); });
    c += e.dungeon_paid.connect([s](int64_t points) { s->at_least(Stat::DungeonBest, points); });
    c += e.cards_drawn.connect([s](int cards) { s->add(Stat::CardsDrawn, cards); });
}

}  // namespace tr
