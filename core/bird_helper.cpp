#include "core/bird_helper.h"

#include <algorithm>
#include <cmath>

#include "core/effects.h"
#include "core/game_session.h"
#include "core/ui_manager.h"

namespace tr {

namespace {

constexpr const char* kRestFrame = "enemy1";
constexpr const char* kStrikeFrame = "enemy2";

// The flight path over the crown of the tree, in canvas units: a slow sweep from one
// side of the crown to the other with a quicker bob of the wings, just under the top
// of the tree showing, and never up into the gauge under the top bar.
constexpr float kPathCentreX = 150, kPathCentreY = 60;
constexpr float kCrownShare = 0.8f;                  // trees fill about this much of their picture
constexpr float kPathBelowTop = 40;                  // path centre under the crown's top
constexpr float kPathLowest = -60, kPathHighest = 170;
constexpr float kPathHalfWidth = 140, kPathBob = 16;  // clear of the lumberjack on the left
constexpr float kSweepRate = 0.9f, kBobRate = 5.2f;  // radians per second of flight
constexpr float kStrikeDip = 14;  // a strike tips the bird down towards the crown

// Canvas height of the top of the tree showing, or nothing when none shows.
bool tree_top(const UImanager& ui, float& top) {
    for (const Handle<Sprite>* h : {&ui.Enemy2, &ui.Enemy, &ui.Water_Enemy, &ui.Fire_Enemy}) {
        const Sprite* s = h->resolve();
        if (!s || !s->active()) continue;
        top = s->world_position().y + s->drawn_size().y * (1.f - s->pivot.y) * s->scale.y * kCrownShare;
        return true;
    }
    return false;
}

}  // namespace

float Helper::strike_interval(int helper_type) {
    switch (helper_type) {
        case 1: return 0.2f;
        case 2: return 0.1f;
        default: return 0.05f;
    }
}

float Helper::gauge_length(const UImanager& ui) { return ui.HelperTimeEnd + ui.HelperUp; }

float Helper::flight_length(const UImanager& ui) {
    return ui.HelperTimeEnd + ui.HelperUp + game_session(ui.world()).passives.flHelper_Percent;
}

void Helper::awake() {
    // A flight never outlives its game scene on its own: the only way one continues in
    // a new scene is the carry-over, which restores this time from its key. Starting at
    // 0 keeps a flight cut short by leaving for the lobby from shortening the next one.
    BirdAttackTime = 0;
}

void Helper::start() {
    if (Sprite* s = BirdHelper.resolve()) s->set_active(false);
}

void Helper::update() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    BirdAniTimeEnd = strike_interval(ui->HelperType);
    if (!ui->bBirdHelper) return;
    if (Sprite* s = BirdHelper.resolve()) s->set_active(true);
    StartEventBridHelper();
}

void Helper::StartEventBridHelper() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    const Time& t = world().time();
    // A paused game (time scale 0) freezes the flight and the pose, and no new strike
    // comes even when the last pose ended just before the pause.
    if (t.time_scale == 0) return;
    const float dt = t.delta;

    BirdAniTime += dt;
    BirdAttackTime += dt;
    const float gauge = gauge_length(*ui);
    if (Sprite* f = ui->Helper_Filter.resolve()) f->set_fill(gauge > 0 ? BirdAttackTime / gauge : 1.f);

    if (!AttackAni) strike(*ui);
    if (BirdAniTime > BirdAniTimeEnd) {
        AttackAni = false;
        BirdAniTime = 0;
        if (Sprite* s = BirdHelper.resolve()) s->set_sprite(kRestFrame);
    }
    fly(dt);
    if (BirdAttackTime > flight_length(*ui)) end_flight(*ui);
}

void Helper::strike(UImanager& ui) {
    if (Sprite* s = BirdHelper.resolve()) s->set_sprite(kStrikeFrame);
    AttackAni = true;
    ui.PointAdd(false);
    // The bill bonus counts towards the next hit's level-up check, not this one's.
    if (ui.bHelper_ad_bill) {
        const int row = std::clamp(ui.iHelper_ad_bill_level, 0, 19);
        if (float* counter = ui.counter_of(ui.inPlanetState))
            *counter += float(ui.Helper_Ad_array[size_t(row)][0]);
    }
    if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) pool->SetOn(kHelperDamage, pool->anchor(0));
}

void Helper::end_flight(UImanager& ui) {
    BirdAttackTime = 0;
    if (Sprite* s = BirdHelper.resolve()) s->set_active(false);
    ui.bBirdHelper = false;
    if (Sprite* f = ui.Helper_Filter.resolve()) f->set_fill(0);
    path_phase_ = 0;
    if (!ui.Auto_use_Helper) return;
    switch (ui.HelperType) {
        case 1: ui.btn_helper1(); break;
        case 2: ui.btn_helper2(); break;
        case 3: ui.btn_helper3(); break;
        default: break;
    }
}

void Helper::fly(float dt) {
    Sprite* s = BirdHelper.resolve();
    if (!s) return;
    path_phase_ += dt;
    float centre_y = kPathCentreY;
    if (float top; UImanager::Instance && tree_top(*UImanager::Instance, top))
        centre_y = std::clamp(top - kPathBelowTop, kPathLowest, kPathHighest);
    const float x = kPathCentreX + kPathHalfWidth * std::sin(path_phase_ * kSweepRate);
    float y = centre_y + kPathBob * std::sin(path_phase_ * kBobRate);
    if (AttackAni) y -= kStrikeDip;
    s->set_position(x, y);
    // The bird faces the trunk it pecks: right on the left side, left on the right.
    s->scale.x = x > kPathCentreX ? -1.f : 1.f;
}

Helper* build_bird_helper(World& world, Node* parent) {
    Node* root = world.create("HelperBird", parent);
    auto* bird = world.create<Sprite>("BirdHelper", root);
    bird->set_sprite(kRestFrame);
    bird->set_position(kPathCentreX, kPathCentreY);
    bird->depth = 5;  // over the tree, under the lucky-touch bubbles
    bird->set_active(false);
    auto helper = std::make_unique<Helper>();
    helper->BirdHelper = bird;
    return root->attach(std::move(helper));
}

}  // namespace tr
