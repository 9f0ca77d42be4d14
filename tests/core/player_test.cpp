/*
 * Exercises the lumberjack frame by frame with simulated fingers, a silent sound device and a
 * small hand-built scene. Input goes into the world, engine.step moves the game on by one frame,
 * and the results are read from the sound count, the sprites, the pooled damage numbers and the
 * controller's fields. Taps and automatic swings both end in a hit, but only taps raise
 * ItouchCount, and the tests use that to tell them apart. Most expected frame numbers follow from
 * the fixed step of a thirtieth of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/effects.h"
#include "core/player.h"
#include "core/axe_wearing.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "engine/core/audio.h"
#include "engine/core/engine.h"
#include "engine/prefs/memory_store.h"
#include "engine/util/random.h"
#include "tests/support/test_services.h"

using namespace tr;

namespace {

constexpr float kDt = 1.f / 30.f;

// The chopping screen's lumberjack with what it talks to: the controller, the sound
// player (every hit plays one hit sound, so the device counts hits) and the pools.
class PlayerTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the services must stay above the
    // references into them and above the engine that takes their context. The fixed seed makes the
    // random parts repeat from run to run.
    test::TestServices services{{.seed = 11}};
    MemoryStore& prefs = services.secure;
    Random& random = services.random;
    SilentAudio& audio = services.audio;
    Engine engine{services.context()};
    World& world = engine.world();
    UImanager* ui = nullptr;
    Player* player = nullptr;
    Cs_ObjectPool* pool = nullptr;
    Sprite* fairy = nullptr;
    Node* anchor0 = nullptr;
    Panel* check_auto = nullptr;

    void SetUp() override {
        world.set_scene_identity("GameScene", 1);
        check_auto = world.create<Panel>("Check_Auto_Panel");
        // The panel starts hidden so that the tap-rate test can see it being opened.
        check_auto->set_active(false);
        auto u = std::make_unique<UImanager>();
        u->Check_Auto_Panel = check_auto;
        ui = world.create("UImanager")->attach(std::move(u));
        create_sound_manager(world);
        anchor0 = world.create("EffectAnchor0");
        pool = build_effect_pools(world, {anchor0, world.create("EffectAnchor1"), world.create("EffectAnchor2")});

        Node* root = world.create("PlayerRoot");
        Sprite* body = world.create<Sprite>("Player1", root);
        auto p = std::make_unique<Player>();
        p->Player1 = body;
        p->Weapon1 = world.create<Sprite>("Weapon1", body);
        fairy = world.create<Sprite>("fairyObj", root);
        fairy->set_active(false);
        p->fairyObj = fairy;
        p->base_eff_candy = world.create("base_eff_candy", body);
        p->base_eff_gift = world.create("base_eff_gift", body);
        player = root->attach(std::move(p));
        // With a wait of 1000 s no swing falls inside a test, so each counted hit comes from a
        // tap.
        swing_every(1000);  // no automatic swing unless a test asks for one
    }

    // The controller hands its swing delay to the lumberjack after the first frame.
    void swing_every(float seconds) {
        // The controller holds the setting and the lumberjack a copy. Writing both keeps them
        // equal even before the first frame has run.
        ui->HitdelayTime = seconds;
        player->delayTime = seconds;
    }

    // Counts every clip the device was asked to play, so it equals the hits only as long as
    // nothing else in the scene makes a sound.
    int hits() const { return audio.plays; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // A tap takes two frames, one with the finger down and one after it lifts. Ten taps are
    // therefore 20 frames, which matters wherever time is counted.
    void tap(float x = 100, float y = 0, int64_t finger = 1) {
        world.input().finger_down(finger, x, y);
        frames(1);
        world.input().finger_up(finger, x, y);
        frames(1);
    }
    // Returns the first visible number under anchor 0, or null. An older number still on screen
    // can hide a newer one, so tests let it fade before the next tap.
    Label* shown_number() const {
        for (Node* c : anchor0->children())
            if (c->active_self() && c->name() == "PlayerDamage") return static_cast<Label*>(c);
        return nullptr;
    }
    int shown_particles(const std::array<Handle<Sprite>, Player::kParticleCopies>& list) const {
        int n = 0;
        // A handle without a live node counts as zero, so the lists can be read before any
        // particle has been made.
        for (auto& h : list) n += h.resolve() && h.resolve()->active_self();
        return n;
    }
};

}  // namespace

TEST_F(PlayerTest, OneHitPerFrameHoweverManyFingersLandAndNoneWhileHeld) {
    frames(1);
    world.input().finger_down(1, 100, 0);
    world.input().finger_down(2, 150, 40);
    frames(1);
    // Both fingers landed in the same frame, which gives one hit and one counted touch, not two.
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(player->ItouchCount, 1);
    EXPECT_EQ(ui->iPoint, 3) << "one hit of a fresh game";
    ASSERT_NE(shown_number(), nullptr);
    EXPECT_EQ(shown_number()->text(), "[ffffff]+3");
    EXPECT_EQ(player->Player1->sprite(), "p1_2");
    Sprite* axe = player->Weapon1.resolve();
    EXPECT_EQ(axe->sprite(), "item1");
    const AxeSpot hit = axe_wearing::in_hand({240, -5}, true);  // axe 1's hit placement
    EXPECT_FLOAT_EQ(axe->position.x, hit.x);
    EXPECT_FLOAT_EQ(axe->position.y, hit.y);
    EXPECT_FLOAT_EQ(axe->rotation.z, 125);

    frames(20);  // both fingers held
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(player->Player1->sprite(), "p1_1") << "the hit pose lasts one frame";
    EXPECT_FLOAT_EQ(axe->position.x, axe_wearing::in_hand({35, 71}, false).x);
    EXPECT_FLOAT_EQ(axe->rotation.z, 0);
    // A hit belongs to the landing of a finger. Fingers already held neither repeat it nor block a
    // new one.
    world.input().finger_down(3, 0, 0);  // a third finger lands while the others are held
    frames(1);
    EXPECT_EQ(hits(), 2);
}

TEST_F(PlayerTest, FingerOnTheInterfacePressesTheButtonNotTheTree) {
    Button* b = world.create<Button>("btn_Skill");
    // The button lies around the origin, so the tap at (0, 0) lands on it and the one at x = 300
    // falls well outside its 100 units.
    b->size = {100, 100};
    int clicks = 0;
    b->on_click = [&] { ++clicks; };
    frames(1);
    tap(0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hits(), 0);
    tap(300, 0);
    EXPECT_EQ(hits(), 1);
}

TEST_F(PlayerTest, WithAPanelOpenTapsDoNothingButTheSwingStillHits) {
    swing_every(0.5f);
    ui->newDialog = true;
    for (int i = 0; i < 16; ++i) tap();  // 32 frames, 1.07 s
    EXPECT_EQ(player->ItouchCount, 0);
    EXPECT_EQ(hits(), 2) << "swings at 0.5 s and 1.0 s";
}

TEST_F(PlayerTest, SwingEveryPointFifteenSecondsHitsOnTheFirstFrameAfterEachWait) {
    swing_every(0.15f);
    std::vector<int> hit_frames, hit_pose_frames;
    for (int f = 1; f <= 30; ++f) {
        // The first wait begins in frame 1, so the first swing falls in frame 6 and the others
        // follow five frames apart.
        int before = hits();
        frames(1);
        if (hits() != before) hit_frames.push_back(f);
        if (player->Player1->sprite() == "p1_2") hit_pose_frames.push_back(f);
    }
    // 0.15 s is 4.5 frames: every wait ends on the fifth frame after it began.
    EXPECT_EQ(hit_frames, (std::vector<int>{6, 11, 16, 21, 26}));
    // The swing sets the pose after the frame's tap handler; the next frame's handler
    // keeps it once more (bSwingFrameLock), so each swing shows the hit pose on exactly
    // two drawn frames.
    EXPECT_EQ(hit_pose_frames, (std::vector<int>{6, 7, 11, 12, 16, 17, 21, 22, 26, 27}));
    EXPECT_FALSE(player->bSwingFrameLock);
    EXPECT_EQ(player->ItouchCount, 0) << "swings are not taps";
}

TEST_F(PlayerTest, DelayChangeAppliesFromTheNextWait) {
    swing_every(0.5f);
    // Half a second is 15 frames and the wait begins in frame 1, so the swing falls in frame 16.
    // The second comes in frame 31 with the old delay, and the third in frame 37, six frames
    // later, with the new 0.2 s.
    frames(16);  // first swing at 0.5 s
    EXPECT_EQ(hits(), 1);
    ui->HitdelayTime = 0.2f;
    player->Update_delayTime();
    frames(15);  // the wait already running still ends at 1.0 s, the next at 1.2 s
    EXPECT_EQ(hits(), 2);
    frames(6);
    EXPECT_EQ(hits(), 3);
}

TEST_F(PlayerTest, FairyComesAboveLevelFifteenWalksWithTapsAndReturnsOneSecondAfterTheLastFinger) {
    frames(1);
    EXPECT_FALSE(fairy->active_self()) << "not before level 16";
    ui->iEnemyLevel = 16;
    frames(1);
    EXPECT_TRUE(fairy->active_self());
    // Each tap moves the fairy one unit to the right, so ten taps take it from its resting place
    // at -12 to -2.
    for (int i = 0; i < 10; ++i) tap();
    EXPECT_FLOAT_EQ(player->localx, -2);
    EXPECT_FLOAT_EQ(fairy->position.x, -2);
    EXPECT_FLOAT_EQ(fairy->position.y, -171);
    // 25 frames are 0.83 s, still inside the wait. The ten after them make 1.17 s, by which time
    // the fairy is back at -12.
    frames(25);
    EXPECT_FLOAT_EQ(fairy->position.x, -2) << "still out before a second has passed";
    frames(10);
    EXPECT_FLOAT_EQ(player->localx, -12);
    EXPECT_FLOAT_EQ(fairy->position.x, -12);

    // One more unit would give 72.5, so the first tap has to stop at 72 and the second must leave
    // it there.
    player->localx = 71.5f;
    tap();
    tap();
    EXPECT_FLOAT_EQ(player->localx, 72) << "never past 72";
}

TEST_F(PlayerTest, TapRateWindowOpensTheWarningAtSeventyTwoThousandTaps) {
    // The tap inside the loop makes these 71999 and 72000, one on each side of the limit. The
    // lower case has to come first because nothing closes the panel between the rounds.
    for (int before : {71998, 71999}) {
        frames(1);
        player->ItouchCount = before;
        // The two frames of the tap bring the clock to about 1899.97 and the three after it carry
        // it past 1900, where the window ends and the count starts again at zero.
        player->check_start = 1899.9f;
        tap();  // the last tap of the window, then the window ends
        frames(3);
        EXPECT_EQ(check_auto->active_self(), before + 1 >= 72000) << before + 1 << " taps";
        EXPECT_EQ(player->ItouchCount, 0);
        EXPECT_LT(player->check_start, 1.f) << "a new window began";
    }
}

TEST_F(PlayerTest, DuringTheAutoRunTheFrameHandsOverAndNeitherTapsNorSwingsHit) {
    static int auto_frames = 0;
    // A static keeps its value when the test is repeated in one process, so it is reset here. It
    // is static so that the lambda can reach it without a capture.
    auto_frames = 0;
    player->auto_run_step = [](Player&) { ++auto_frames; };
    swing_every(0.2f);
    ui->burningMode = true;
    for (int i = 0; i < 15; ++i) tap();
    EXPECT_EQ(hits(), 0);
    // 15 taps are 30 frames, so the step ran exactly once per frame.
    EXPECT_EQ(auto_frames, 30);
    ui->burningMode = false;
    // Seven frames are 0.23 s, just over the swing delay of 0.2 s, so at least one swing must fall
    // in them.
    frames(7);
    EXPECT_EQ(auto_frames, 30) << "only while the run is on";
    EXPECT_GE(hits(), 1) << "the swing comes back when the run ends";
}

TEST_F(PlayerTest, SpecialAxesSprayTwoToFourParticlesPerHit) {
    frames(1);
    // These three axes use the candy particles, while axe -5 below uses the gift list. The counts
    // are random between two and four, so only the range is checked.
    for (int axe : {13, -4, 82}) {
        player->Show_Weapon = axe;
        tap();
        int n = shown_particles(player->eff_list_candy);
        EXPECT_GE(n, 2) << "axe " << axe;
        EXPECT_LE(n, 4) << "axe " << axe;
        frames(60);  // they land and hide
        EXPECT_EQ(shown_particles(player->eff_list_candy), 0);
    }
    player->Show_Weapon = -5;
    tap();
    EXPECT_GE(shown_particles(player->eff_list_gift), 2);
    EXPECT_EQ(shown_particles(player->eff_list_candy), 0);
    player->Show_Weapon = 1;
    // The gift particles need time to hide, otherwise the check for the ordinary axe would count
    // those of the previous hit.
    frames(60);
    tap();
    EXPECT_EQ(shown_particles(player->eff_list_gift) + shown_particles(player->eff_list_candy), 0);
}

TEST_F(PlayerTest, CriticalNumberIsRedAndHigherAndClearsTheFlagUnlessTheFeverRuns) {
    frames(1);
    // The fever round comes first because it leaves bCretical set. The round without it clears the
    // flag, and the last tap of the test relies on that to show a white number.
    for (bool fever : {true, false}) {
        ui->bax_up = fever;
        ui->bCretical = true;  // without the fever: a critical hit not yet shown
        tap();
        Label* n = shown_number();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->text().rfind("[ff0000]+", 0), 0u) << n->text();
        EXPECT_FLOAT_EQ(find_tween(n, TweenKind::Position)->opt.to.y, -10);
        EXPECT_EQ(ui->bCretical, fever) << "fever " << fever;
        // A little over a second lets this number go before the next tap, as shown_number returns
        // the first visible one.
        frames(31);
    }
    tap();
    ASSERT_NE(shown_number(), nullptr);
    EXPECT_EQ(shown_number()->text().rfind("[ffffff]+", 0), 0u);
    EXPECT_FLOAT_EQ(find_tween(shown_number(), TweenKind::Position)->opt.to.y, -90);
}

TEST_F(PlayerTest, NumbersShowTheSawAndBillBonusesWhileTheyRun) {
    frames(1);
    // The numbers read their amount from DumpAddPoint, so it is set by hand and the label is taken
    // straight from the pool. A tap would not do here, since taps don't hit during the Auto run.
    ui->DumpAddPoint = 2227056;
    ui->burningMode = true;
    ui->bactive_Upgrade_Saw = true;
    ui->iSaw_level = 4;
    auto* hit = static_cast<Label*>(pool->SetOn(kPlayerDamage, pool->anchor(0)));
    // The bonus shown is the level plus one: saw level 4 gives (+5), and so does bill level 4
    // further down.
    EXPECT_EQ(hit->text(), "[ffffff]+2,227,056[4FDFF4FF](+5)");
    float to_x = find_tween(hit, TweenKind::Position)->opt.to.x;
    // The sideways drift is random, so the test accepts the range from 70 up to, but not
    // including, 300.
    EXPECT_GE(to_x, 70);
    EXPECT_LT(to_x, 300);
    ui->burningMode = false;
    EXPECT_EQ(static_cast<Label*>(pool->SetOn(kPlayerDamage, pool->anchor(0)))->text(), "[ffffff]+2,227,056")
        << "the saw's bonus shows only during the Auto run";

    ui->bHelper_ad_bill = true;
    ui->iHelper_ad_bill_level = 4;
    ui->bCretical = true;
    Node* strike = pool->SetOn(kHelperDamage, pool->anchor(0));
    ASSERT_NE(strike, nullptr);
    // For the helper's strike the pooled node is a parent and the label sits beneath it, unlike
    // the player's number, which is itself the label.
    auto* bird = static_cast<Label*>(strike->find_descendant("DamageText"));
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->text(), "[ff0000]+2,227,056[4FDFF4FF](+5)");
    EXPECT_FLOAT_EQ(find_tween(bird, TweenKind::Position)->opt.to.y, 90);
    EXPECT_FALSE(ui->bCretical);
}
