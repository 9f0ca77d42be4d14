// Daily missions on the real chopping screen: the day's reset by network time across
// local midnight and its absence without one, counters that hear the boosts and the
// dungeon and stop at their goals, ten minutes of game time, a reward paid once and on
// disk before it shows (also across a crash and a failing disk), a reset cut short by a
// stop, and the panel's texts in every language.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "dungeon/dungeon_manager.h"
#include "engine/core/engine.h"
#include "engine/prefs/cached_store.h"
#include "events/daily_missions.h"
#include "render/art/art.h"
#include "shell/scenes.h"
#include "tests/core/real_scene.h"
#include "tests/support/scene_check.h"
#include "tests/support/test_services.h"
#include "tests/support/text_fit_check.h"

namespace tr {
namespace {

using namespace std::chrono;
using namespace daily_missions;

UtcTime at(int y, int mo, int d, int h, int mi) {
    return UtcTime{sys_days{year{y} / mo / d}.time_since_epoch() + hours(h) + minutes(mi)};
}

// A store whose commits land on a "disk" the test can read, copy (what a crash leaves)
// and make fail; `on_commit` sees the world at the moment of each commit.
class DiskStore final : public CachedStore {
public:
    using Disk = std::map<std::string, PrefValue, std::less<>>;
    explicit DiskStore(const Disk& from = {}) : disk(from) {
        for (const auto& [k, v] : from) load_value(k, v);
    }
    Disk disk;
    bool fail = false;
    int commits_seen = 0;
    std::function<void()> on_commit;
    std::string on_disk(std::string_view key) const {
        auto it = disk.find(key);
        if (it == disk.end()) return "-";
        return it->second.kind == PrefKind::String ? it->second.s : std::to_string(it->second.i);
    }

protected:
    bool commit(const std::vector<Change>& changes) override {
        if (fail) return false;
        ++commits_seen;
        for (const Change& c : changes) {
            if (c.value)
                disk[*c.key] = *c.value;
            else
                disk.erase(*c.key);
        }
        if (on_commit) on_commit();
        return true;
    }
};

// The chopping screen on a desktop nine hours east of UTC, its save on a DiskStore.
struct MissionWorld {
    test::TestServices services{{.seed = 5, .time = LocalDateTime{2026, 12, 22, 10, 0, 0}, .game_data = true,
                                 .resources_dir = TR_SOURCE_DATA_DIR}};
    std::unique_ptr<DiskStore> store = std::make_unique<DiskStore>();
    std::unique_ptr<Engine> engine;
    ScriptedNetworkTime& time = services.platform->scripted.time;

    MissionWorld() {
        services.resources.set_texture_lookup([](std::string_view path) { return art::is_known(path); });
        services.resources.set_size_lookup(&art::size_lookup);
        services.clock.set_utc_offset(9 * 3600);
        time.set(at(2026, 12, 22, 14, 58));  // 23:58 local
    }
    // A new start of the game on what the disk holds (`from`: a copy taken earlier).
    void start(const DiskStore::Disk* from = nullptr) {
        engine.reset();
        if (from) store = std::make_unique<DiskStore>(*from);
        engine = std::make_unique<Engine>(services.context({.prefs = store.get()}));
        register_scenes(*engine);
        engine->load_scene("GameScene");
        frames(3);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            services.platform->pump(1.0 / 30);
            engine->step(1.f / 30);
        }
    }
    World& world() { return engine->world(); }
    Cs_DailyMission& dm() { return *Cs_DailyMission::instance; }
    bool shown(std::string_view name) { return world().find_visible(name) != nullptr; }
    bool blocked(int kind) {
        Node* n = world().find("goCollider" + std::string(info(kind).button.substr(11)));
        return n && n->active_self();
    }
    std::string text_of(int kind) {
        Node* row = world().find("MissionRow" + std::to_string(kind));
        Node* n = row ? row->find("ProgressPlate/lbProgress") : nullptr;
        return n ? static_cast<Label*>(n)->text() : std::string();
    }
    // A press as the player makes it: refused when something lies over the button.
    bool press(std::string_view name) {
        Node* n = world().find_visible(name);
        if (!n) return false;
        Node* hit = engine->ui().hit_test(world(), n->world_position());
        if (hit != n && (!hit || hit->parent() != n)) return false;
        auto* b = static_cast<Button*>(n);
        world().set_current_button(b);
        if (b->on_click) b->on_click();
        world().set_current_button(nullptr);
        frames(1);
        return true;
    }
    void close_panels() {
        UImanager::Instance->btn_Exit(true);
        frames(2);
    }
};

TEST(DailyMissions, ANewLocalDayStartsOverOnceAndNoNetworkTimeKeepsTheDay) {
    MissionWorld t;
    t.start();
    Cs_DailyMission& dm = t.dm();
    EXPECT_EQ(dm.inPre_Login, 1);
    EXPECT_TRUE(t.shown("goNew"));  // the login reward waits at once
    EXPECT_FALSE(t.blocked(Login));
    EXPECT_TRUE(t.blocked(BBong));
    for (int i = 0; i < 5; ++i) dm.Mission(0);
    dm.Mission(2);
    t.close_panels();
    dm.OpenPanel();
    t.frames(2);
    EXPECT_EQ(t.text_of(Login), "1 / 1");
    EXPECT_EQ(t.text_of(BBong), "5 / 5");
    EXPECT_EQ(t.text_of(Helper), "1 / 3");
    EXPECT_EQ(t.text_of(Dungeon), "0 / 2");
    ASSERT_TRUE(t.press("Btn_Reward_BBong"));
    EXPECT_TRUE(dm.blBBong);

    // 23:59 the same local day: the day stays, the collected reward stays collected.
    t.time.set(at(2026, 12, 22, 14, 59));
    t.start();
    EXPECT_TRUE(t.dm().blBBong);
    EXPECT_TRUE(t.blocked(BBong));
    EXPECT_EQ(t.dm().inPre_BBong, 5);
    EXPECT_EQ(t.dm().inPre_Helper, 1);

    // The next local day, but no network time: nothing is known, nothing changes.
    t.time.set(std::nullopt);
    t.start();
    EXPECT_TRUE(t.dm().blBBong);
    EXPECT_EQ(t.dm().inPre_Helper, 1);

    // 00:01 local (15:01 UTC, still the 22nd there): the missions start over.
    t.time.set(at(2026, 12, 22, 15, 1));
    t.start();
    EXPECT_FALSE(t.dm().blBBong);
    EXPECT_EQ(t.dm().inPre_BBong, 0);
    EXPECT_EQ(t.dm().inPre_Helper, 0);
    EXPECT_EQ(t.dm().inPre_Login, 1);
    EXPECT_EQ(t.store->on_disk("complete_daily_bbong"), "-");
    EXPECT_EQ(t.store->on_disk("daily_bbong"), "0");
    EXPECT_FALSE(t.blocked(Login));
    EXPECT_TRUE(t.blocked(BBong));

    // A restart that day before any use shows the counters at 0.
    t.time.set(at(2026, 12, 23, 2, 0));
    t.start();
    EXPECT_EQ(t.dm().inPre_BBong, 0);
    EXPECT_FALSE(t.dm().blBBong);
}

TEST(DailyMissions, CountersHearTheBoostsAndTheDungeonAndStopAtTheirGoals) {
    MissionWorld t;
    t.store->set_int("iBBong", 100);
    t.store->set_int("iAuto", 100);
    t.store->set_int("iHelper", 100);
    t.start();
    UImanager* ui = UImanager::Instance;
    ASSERT_NE(ui, nullptr);
    ui->btn_auto10();  // a real start of a run tells the boosts' event
    EXPECT_EQ(t.dm().inPre_Auto, 1);
    ui->btn_auto10();  // already running: no second use
    EXPECT_EQ(t.dm().inPre_Auto, 1);
    // More uses than any goal.
    GameEvents& ev = game_events(t.world());
    for (int i = 0; i < 7; ++i) {
        ev.boost_started.emit(BoostKind::BBong, 1);
        ev.boost_started.emit(BoostKind::Auto, 1);
        ev.boost_started.emit(BoostKind::Helper, 1);
        ev.dungeon_entered.emit(1);
    }
    t.dm().Mission(7);  // not a mission: only a refresh
    EXPECT_EQ(t.dm().inPre_BBong, 5);
    EXPECT_EQ(t.dm().inPre_Auto, 3);
    EXPECT_EQ(t.dm().inPre_Helper, 3);
    EXPECT_EQ(t.dm().inPre_Dungeon, 2);
    t.frames(100);  // the autosave has written them
    EXPECT_EQ(t.store->on_disk("daily_bbong"), "5");
    EXPECT_EQ(t.store->on_disk("daily_dungeon"), "2");
    for (int k : {Login, BBong, Auto, Helper, Dungeon}) EXPECT_FALSE(t.blocked(k)) << k;
    EXPECT_TRUE(t.blocked(PlayTime));

    // A save that holds more than a goal (edited, or from an older build) reads as the goal.
    DiskStore::Disk edited = t.store->disk;
    edited["daily_bbong"] = PrefValue{.kind = PrefKind::Int, .i = 9};
    edited["daily_dungeon"] = PrefValue{.kind = PrefKind::Int, .i = 0};
    t.start(&edited);
    EXPECT_EQ(t.dm().inPre_BBong, 5);
    EXPECT_FALSE(t.blocked(BBong));

    // A dungeon run as its entry starts it: counted, and on disk once the screen is left.
    DungeonManager& run = DungeonManager::ensure(t.world());
    run.dungeonTpye = DungeonType::above_average;
    run.In_Dungeon();
    EXPECT_EQ(t.dm().inPre_Dungeon, 1);
    t.frames(60);
    EXPECT_EQ(t.store->on_disk("daily_dungeon"), "1");
}

TEST(DailyMissions, PlayTimeCountsRunningSecondsUpToTenMinutesWithoutADiskWriteEachSecond) {
    MissionWorld t;
    t.start();
    t.close_panels();
    // Paused, the game's clock stands still and so does the count.
    t.world().time().time_scale = 0;
    t.frames(90);
    EXPECT_EQ(t.dm().inPre_Play_Time, 0);
    t.world().time().time_scale = 1;
    const int before = t.store->commits_seen;
    t.frames(30 * 60 + 2);  // one minute of play
    EXPECT_EQ(t.dm().inPre_Play_Time, 60);
    EXPECT_LT(t.store->commits_seen - before, 40);  // the autosave's commits, not one a second
    EXPECT_GE(std::stoi(t.store->on_disk("daily_play_time")), 56);  // a few seconds behind at most

    // Two seconds short of the goal on the same day.
    DiskStore::Disk almost = t.store->disk;
    almost["daily_play_time"] = PrefValue{.kind = PrefKind::Int, .i = 598};
    t.start(&almost);
    t.close_panels();
    t.dm().OpenPanel();
    t.frames(2);
    EXPECT_EQ(t.text_of(PlayTime), "9 / 10");
    EXPECT_TRUE(t.blocked(PlayTime));
    t.frames(30 * 3);
    EXPECT_EQ(t.dm().inPre_Play_Time, 600);
    EXPECT_EQ(t.text_of(PlayTime), "10 / 10");
    EXPECT_FALSE(t.blocked(PlayTime));
    t.frames(30 * 5);
    EXPECT_EQ(t.dm().inPre_Play_Time, 600);  // the routine has ended
}

TEST(DailyMissions, ARewardIsOnDiskBeforeItShowsAndPaysOnceAlsoAcrossACrash) {
    MissionWorld t;
    t.start();
    t.close_panels();
    Cs_DailyMission& dm = t.dm();
    dm.OpenPanel();
    t.frames(2);
    const int32_t sam = UImanager::Instance->iSamPoint;
    bool popup_at_commit = true, mark_at_commit = true;
    std::string done_at_commit, sam_at_commit;
    t.store->on_commit = [&] {
        if (done_at_commit == "True") return;
        done_at_commit = t.store->on_disk("complete_daily_login");
        sam_at_commit = t.store->on_disk("iDiaPoint");
        popup_at_commit = t.shown("DailyMission_Reward");
        mark_at_commit = t.shown("goComlpeteLabel0");
    };
    ASSERT_TRUE(t.press("Btn_Reward_Login"));
    t.store->on_commit = nullptr;
    EXPECT_EQ(done_at_commit, "True");
    EXPECT_EQ(sam_at_commit, std::to_string(sam + 50));  // in the same commit
    EXPECT_FALSE(popup_at_commit);
    EXPECT_FALSE(mark_at_commit);
    EXPECT_TRUE(t.shown("DailyMission_Reward"));
    EXPECT_EQ(static_cast<Label*>(t.world().find("DailyMission_Reward")->find("lbRewardCount"))->text(), "x50");
    EXPECT_TRUE(t.shown("goComlpeteLabel0"));
    EXPECT_EQ(UImanager::Instance->iSamPoint, sam + 50);
    EXPECT_EQ(t.services.analytics.count("btn_daily_get_login"), 1);

    // Once: the button is gone under its mark and blocked; a call from code pays nothing.
    EXPECT_FALSE(t.press("Btn_Reward_Login"));
    dm.Btn_Complete(t.world().find("Btn_Reward_Login"));
    dm.Btn_Complete(t.world().find("Btn_Reward_Auto"));  // not reached
    dm.Btn_Complete(nullptr);
    EXPECT_EQ(UImanager::Instance->iSamPoint, sam + 50);
    EXPECT_EQ(t.services.analytics.count("btn_daily_get == null"), 1);

    // A crash right after: the next start has the Sam once and the mission done.
    const DiskStore::Disk crash = t.store->disk;
    t.start(&crash);
    EXPECT_EQ(UImanager::Instance->iSamPoint, sam + 50);
    EXPECT_TRUE(t.dm().blLogin);
    EXPECT_TRUE(t.blocked(Login));
    EXPECT_FALSE(t.shown("goNew"));
}

TEST(DailyMissions, ACollectionTheDiskRefusedLeavesNeitherTheSamNorTheMarkAfterACrash) {
    MissionWorld t;
    t.start();
    t.close_panels();
    t.dm().OpenPanel();
    t.frames(2);
    const int32_t sam = UImanager::Instance->iSamPoint;
    t.store->fail = true;
    ASSERT_TRUE(t.press("Btn_Reward_Login"));
    EXPECT_EQ(t.store->disk.count("complete_daily_login"), 0u);
    // Crashed before any later save could write them: the reward is still to collect.
    t.store->fail = false;
    const DiskStore::Disk crash = t.store->disk;
    t.start(&crash);
    EXPECT_EQ(UImanager::Instance->iSamPoint, sam);
    EXPECT_FALSE(t.dm().blLogin);
    EXPECT_FALSE(t.blocked(Login));
}

TEST(DailyMissions, AResetCutShortByAStopIsDoneAtTheNextStart) {
    MissionWorld t;
    t.start();
    t.dm().Mission(0);
    t.close_panels();
    t.dm().OpenPanel();
    t.frames(2);
    ASSERT_TRUE(t.press("Btn_Reward_Login"));
    // The next day's check wrote its mark, and the game stopped before the reset's commit.
    DiskStore::Disk cut = t.store->disk;
    const int64_t next_day_ms = at(2026, 12, 23, 14, 58).time_since_epoch() / milliseconds(1);
    const int64_t next_day = kUnixEpochTicks + next_day_ms * (kTicksPerSecond / 1000);
    cut["sysString_DailyMisson"] = PrefValue{.kind = PrefKind::String, .s = std::to_string(pack_local_date(next_day))};
    t.time.set(std::nullopt);  // and this start has no network time
    t.start(&cut);
    EXPECT_FALSE(t.dm().blLogin);
    EXPECT_EQ(t.dm().inPre_BBong, 0);
    EXPECT_EQ(t.store->on_disk("daily_mission_day"), t.store->on_disk("sysString_DailyMisson"));
    // A later start the same way keeps what it reset.
    t.dm().Mission(0);
    t.frames(100);
    const DiskStore::Disk later = t.store->disk;
    t.start(&later);
    EXPECT_EQ(t.dm().inPre_BBong, 1);
}

TEST(DailyMissions, TheButtonOpensThePanelClosingOthers) {
    MissionWorld t;
    t.start();
    UImanager* ui = UImanager::Instance;
    ui->btn_Skill();
    t.frames(2);
    ASSERT_TRUE(ui->newDialog);
    // Under the open panel's dim back: the button as a raised bar would pass it on.
    auto* button = static_cast<Button*>(t.world().find("btn_DailyMission"));
    button->on_click();
    t.frames(2);
    EXPECT_TRUE(t.shown("DailyMission_Panel"));
    EXPECT_EQ(ui->lstOpenPanel.size(), 1u);
    EXPECT_EQ(unknown_sprites(t.world()), std::vector<std::string>{});
    EXPECT_EQ(missing_text_keys(t.world()), std::vector<std::string>{});
}

// The panel with every kind of row (collected, waiting, counting, locked) and the
// reward pop-up, in every language.
class DailyMissionTextFit : public ::testing::TestWithParam<int> {};

TEST_P(DailyMissionTextFit, ThePanelAndItsPopUpFit) {
    RealScene s(GetParam(), [](RealScene& r) {
        r.secure.set_string("complete_daily_login", "True");
        r.secure.set_int("daily_play_time", 600);
        r.secure.set_int("daily_bbong", 4);
        r.secure.set_int("daily_dungeon", 2);
    });
    Cs_DailyMission* dm = Cs_DailyMission::instance;
    ASSERT_NE(dm, nullptr);
    const TextFitCheck check{.free_text_under = {"EffectAnchor0", "EffectAnchor1", "EffectAnchor2"}};
    dm->OpenPanel();
    s.frames(12);
    ASSERT_NE(s.world().find_visible("DailyMission_Panel"), nullptr);
    EXPECT_EQ(text_fit_problems(s.world(), check), std::vector<std::string>{}) << "language " << GetParam();
    dm->Btn_Complete(s.world().find("Btn_Reward_Play"));
    s.frames(12);
    ASSERT_NE(s.world().find_visible("DailyMission_Reward"), nullptr);
    EXPECT_EQ(text_fit_problems(s.world(), check), std::vector<std::string>{}) << "language " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, DailyMissionTextFit, ::testing::Range(1, 13));

}  // namespace
}  // namespace tr
