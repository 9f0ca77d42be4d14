#include <gtest/gtest.h>

#include <vector>

#include "boost_fixture.h"

namespace tr::test {
namespace {

// Without the lumberjack (whose timed swing would hit too) every hit at Earth level 1
// is a strike of the bird, counted by the gauge counter.
struct BirdWorld : BoostWorld {
    UImanager* ui = nullptr;
    BirdWorld() : BoostWorld(false) {
        ui = &start();
        ui->iHitCount = 0;
    }
    void fly(int type) {
        ui->iHelper = 4;
        ui->HelperType = type;
        ui->use_Helper(type, 1);
        ASSERT_TRUE(ui->bBirdHelper);
    }
};

TEST(BirdHelper, StrikesComeOneIntervalPlusOneFrameApart) {
    struct Case {
        int type;
        float dt;
        int spacing;  // frames from one strike to the next
    };
    const Case cases[] = {
        {1, 0.03f, 7},        // 0.2 s: the pose ends on the frame past 0.2 s, then a rest frame
        {2, 0.03f, 4},        // 0.1 s
        {3, 1.f / 30.f, 2},   // 0.05 s: every second frame, 15 strikes a second
        {9, 1.f / 30.f, 2},   // any other type strikes like type 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        BirdWorld t;
        t.fly(c.type);
        std::vector<int> strikes;
        float seen = t.ui->iHitCount;
        for (int f = 0; f < 60; ++f) {
            t.frames_of(c.dt, 1);
            if (t.ui->iHitCount != seen) strikes.push_back(f);
            seen = t.ui->iHitCount;
        }
        ASSERT_GE(strikes.size(), 3u);
        for (size_t i = 1; i < strikes.size(); ++i) EXPECT_EQ(strikes[i] - strikes[i - 1], c.spacing) << i;
        EXPECT_FLOAT_EQ(t.ui->iHitCount, float(strikes.size()));  // one hit per strike
    }
}

TEST(BirdHelper, FlightLastsTheUpgradedTimePlusThePassive) {
    BirdWorld t;
    UImanager& ui = *t.ui;
    ui.HelperUp = 500;
    game_session(t.world).passives.flHelper_Percent = 10;
    t.fly(1);
    Helper::BirdAttackTime = 539.9f;
    t.frames(2);
    EXPECT_TRUE(ui.bBirdHelper);
    EXPECT_TRUE(t.shown("BirdHelper"));
    t.frames(2);
    EXPECT_FALSE(ui.bBirdHelper);
    EXPECT_FALSE(t.shown("BirdHelper"));
    EXPECT_FLOAT_EQ(Helper::BirdAttackTime, 0);
    EXPECT_EQ(ui.Helper_Filter->fill(), 0.f);
}

TEST(BirdHelper, GaugeIsFullForThePassiveSecondsAtTheEnd) {
    BirdWorld t;
    UImanager& ui = *t.ui;
    game_session(t.world).passives.flHelper_Percent = 10;
    t.fly(1);
    t.seconds(15);
    EXPECT_NEAR(ui.Helper_Filter->fill(), 0.5f, 0.01f);
    t.seconds(16);
    EXPECT_EQ(ui.Helper_Filter->fill(), 1.f);
    t.seconds(8.5f);
    EXPECT_TRUE(ui.bBirdHelper);
    EXPECT_EQ(ui.Helper_Filter->fill(), 1.f);
    t.seconds(1);
    EXPECT_FALSE(ui.bBirdHelper);
}

TEST(BirdHelper, StrikesNeverOpenALuckyTouch) {
    BirdWorld t;
    UImanager& ui = *t.ui;
    ui.LuckyPercent = 100;  // every tap's hit would open one
    t.fly(3);
    t.seconds(3);
    EXPECT_GT(ui.iHitCount, 40);
    EXPECT_EQ(t.lucky_touches, 0);
}

TEST(BirdHelper, NoStrikeWhileTheTimeScaleIsZero) {
    BirdWorld t;
    UImanager& ui = *t.ui;
    t.fly(3);
    t.frames(2);  // a strike, then the pose ends: the next frame would strike
    ASSERT_FALSE(t.bird->AttackAni);
    const float hits = ui.iHitCount;
    const float flown = Helper::BirdAttackTime;
    t.world.time().time_scale = 0;
    t.frames(10);
    EXPECT_FLOAT_EQ(ui.iHitCount, hits);
    EXPECT_FLOAT_EQ(Helper::BirdAttackTime, flown);
}

TEST(BirdHelper, BillBonusGoesToTheGaugeAndTheStrikeNumber) {
    BirdWorld t;
    UImanager& ui = *t.ui;
    ui.bHelper_ad_bill = true;
    ui.iHelper_ad_bill_level = 4;  // +5
    t.fly(3);
    t.frames(1);
    EXPECT_FLOAT_EQ(ui.iHitCount, 1 + 5);
    // The strike's number: white, the hit's points, and the bonus.
    Node* anchor = t.world.find("EffectAnchor1");
    std::string text;
    for (Node* n : anchor->children())
        if (n->active() && n->name() == "HelperDamage")
            if (Node* l = n->kind() == NodeKind::Label ? n : n->find_descendant("DamageText"))
                text = static_cast<Label*>(l)->text();
    const std::string points = std::to_string(ui.DumpAddPoint);
    EXPECT_EQ(text, "[ffffff]+" + points + "[4FDFF4FF](+5)");
}

TEST(BirdHelper, StrikeNumbersRiseFromAnchorZeroAndGoBackToTheirPool) {
    BirdWorld t;
    Node* a0 = t.world.find("EffectAnchor0");
    Node* a1 = t.world.find("EffectAnchor1");  // where the idle strike numbers wait
    a0->set_position(110, 60);
    a1->set_position(260, 150);
    t.fly(1);
    t.frames(1);
    Node* shown = nullptr;
    for (Node* n : a1->children())
        if (n->active() && n->name() == "HelperDamage") shown = n;
    ASSERT_NE(shown, nullptr);
    auto* number = shown->get<HelperDamage>();
    auto* label = static_cast<Label*>(shown->find_descendant("DamageText"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(shown->world_position().x, 110);
    EXPECT_EQ(shown->world_position().y, 60);
    // Its first frame of the 1 s rise: a thirtieth of the way from the start to the top.
    const float from_x = 110 + float(number->RandFrom + 80), from_y = 60 + 10;
    const float to_x = 110 + float(number->Randto + 80), to_y = 60 + 70;
    const Vec2 at = label->world_position();
    EXPECT_NEAR(at.x, from_x + (to_x - from_x) / 30.f, 0.01f);
    EXPECT_NEAR(at.y, from_y + (to_y - from_y) / 30.f, 0.01f);

    t.frames(31);
    EXPECT_FALSE(shown->active_self()) << "back in the pool after 1 s";
    EXPECT_EQ(shown->parent(), a1);
    EXPECT_FLOAT_EQ(label->position.y, 10) << "its rise is reset for the next strike";
}

TEST(BirdHelper, AutoUseBuysTheNextFlightUntilUnitsRunOut) {
    BirdWorld t;
    UImanager& ui = *t.ui;
    ui.iHelper = 2;
    ui.btn_helper2();
    ui.btn_helper();  // auto-use on
    ui.iHelper = 2;
    Helper::BirdAttackTime = 29.99f;
    t.frames(1);
    EXPECT_TRUE(ui.bBirdHelper);
    EXPECT_EQ(ui.iHelper, 0);
    EXPECT_EQ(ui.Helper_count, 2);
    Helper::BirdAttackTime = 29.99f;
    t.frames(1);
    EXPECT_FALSE(ui.bBirdHelper);
    EXPECT_FALSE(ui.Auto_use_Helper);
}

}  // namespace
}  // namespace tr::test
