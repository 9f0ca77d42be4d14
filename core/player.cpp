/*
 * Turns taps and a timed routine into hits on the tree and runs the lumberjack's frame. awake()
 * claims the one instance and dresses the figure, start() launches the swing routine and fills the
 * particle lists, and update() handles taps or the Auto run, then the fairy and the tap-rate
 * window. Taps and automatic swings meet in strike() followed by spray_particles(). They share
 * bSwingFrameLock, through which a swing's hit pose outlasts the next TextChange() call.
 */
#include "core/player.h"

#include <algorithm>

#include "core/auto_run.h"
#include "core/axe_wearing.h"
#include "core/effect_pool.h"
#include "core/game_session.h"
#include "core/particles.h"
#include "core/saturating.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "engine/util/random.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

Player* Player::Instance = nullptr;

// Covers a Player destroyed without on_destroy(). The comparison keeps a duplicate that lost the
// claim from clearing the pointer of the one that holds it.
Player::~Player() {
    if (Instance == this) Instance = nullptr;
}

void Player::on_destroy() {
    if (Instance == this) Instance = nullptr;
}

bool Player::isCandyAxe(int id) {
    switch (id) {
        case -4: case 13: case 29: case 30: case 31: case 81: case 82: return true;
        default: return false;
    }
}

bool Player::isGiftAxe(int id) { return id == -5; }

// --- Lifecycle -----------------------------------------------------------------------

void Player::awake() {
    // After a failed claim claimed_ stays false, so start() and update() return at once and a
    // duplicate neither swings nor counts taps.
    if (!claim_instance(Instance, this)) return;
    claimed_ = true;
    // Copied before the calls below, so they receive a player that already has the worn id.
    // Without a UImanager the default id 1 stays.
    if (UImanager* ui = UImanager::Instance) Show_Weapon = ui->Show_Weapon;
    WeaponChange(*this);
    Set_Weapon_Image_Idle(*this);
    Set_Weapon_Image_Hit(*this);
}

void Player::start() {
    if (!claimed_) return;
    CountHit(delayTime);
    check_start = 0;
    Idle_Motion();
    build_particles(base_eff_candy, eff_list_candy, true);
    build_particles(base_eff_gift, eff_list_gift, false);
}

// When the base handle resolves to nothing, the list keeps its empty handles and spray_particles()
// skips them.
void Player::build_particles(Handle<Node>& base, std::array<Handle<Sprite>, kParticleCopies>& out, bool candy) {
    Node* b = base.resolve();
    if (!b) return;
    // A node with a particle on it is the template (its copies go beside it); a plain
    // node is where the copies go.
    auto type = candy ? move_eff::E_EffectType::CANDY : move_eff::E_EffectType::GIFT;
    Node* parent = b;
    if (auto* tmpl = b->get<move_eff>()) {
        // The template's own type overrides the candy argument.
        type = tmpl->EffectType;
        parent = b->parent();
    }
    for (auto& slot : out) {
        Sprite* s = make_particle(world(), parent, type);
        s->set_scale(1);
        s->position = {};
        slot = s;
    }
}

void Player::update() {
    UImanager* ui = UImanager::Instance;
    if (!ui || !claimed_) return;
    if (!ui->newDialog && !ui->burningMode) TextChange();
    // A null auto_run_step means the normal SkillBruning. This step takes the place of
    // TextChange(), so taps make no hits here during the Auto run.
    if (ui->burningMode) (auto_run_step ? auto_run_step : &tr::SkillBruning)(*this);
    if (repos_flag) repos_delay();
    if (!one_flag && ui->iEnemyLevel > kFairyLevel) {
        // Set before the handle is resolved, so the fairy is tried once, even when there is no
        // sprite to show.
        one_flag = true;
        if (Sprite* f = fairyObj.resolve()) {
            place_fairy();
            f->set_active(true);
        }
    }
    check_automouse();
}

// --- Poses ---------------------------------------------------------------------------

void Player::Update_delayTime() {
    if (UImanager* ui = UImanager::Instance) delayTime = ui->HitdelayTime;
}

void Player::Idle_Motion() {
    if (Sprite* p = Player1.resolve()) p->set_sprite(lan_img_p1);
    if (Sprite* w = Weapon1.resolve()) {
        const AxeSpot at = axe_wearing::in_hand({Idle_x, Idle_y}, false);
        w->position = {at.x, at.y, 0};
        w->rotation = {0, 180, 0};
    }
}

void Player::Hit_Motion() {
    if (Sprite* p = Player1.resolve()) p->set_sprite(lan_img_p2);
    if (Sprite* w = Weapon1.resolve()) {
        const AxeSpot at = axe_wearing::in_hand({Hit_x, Hit_y}, true);
        w->position = {at.x, at.y, 0};
        w->rotation = {0, 180, 125};
    }
}

// --- Hits ----------------------------------------------------------------------------

void Player::strike() {
    if (SoundManager::Instance) SoundManager::Instance->Hit_Sound_Play();
    Hit_Motion();
    if (UImanager* ui = UImanager::Instance) ui->PointAdd(true);
    if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) pool->SetOn("PlayerDamage", pool->anchor(0));
}

void Player::TextChange() {
    // A swing since the last call set the lock: this call uses it up and leaves the hit pose, and
    // the next one returns to idle.
    if (bSwingFrameLock)
        bSwingFrameLock = false;
    else
        Idle_Motion();

    const Input& in = world().input();
    if (!in.any_touch()) {
        repos_flag = true;
        return;
    }
    // One hit a frame however many fingers land. A finger that landed on a button
    // pressed the button, not the tree.
    const auto& touches = in.touches();
    bool began = std::any_of(touches.begin(), touches.end(),
                             [](const Touch& t) { return t.phase == TouchPhase::Began && !t.over_ui; });
    if (!began) {
        bSwingFrameLock = false;
        return;
    }
    strike();
    UImanager* ui = UImanager::Instance;
    // Above level 15 a tap stops the return timer and moves the fairy one unit, so going from -12
    // to 72 takes 84 taps. A held finger does neither.
    if (ui && ui->iEnemyLevel > kFairyLevel) {
        repos_flag = false;
        repos_start = 0;
        localx = std::min(localx + 1, kFairyFar);
        place_fairy();
    }
    bSwingFrameLock = false;
    // Automatic swings don't reach this line, so they neither count towards the tap-rate check nor
    // emit tree_tapped.
    add_saturating(ItouchCount, 1);
    game_events(world()).tree_tapped.emit();
    spray_particles();
}

void Player::CountHit(float /*DelayTime*/) {
    start_routine(swing_routine());
}

Routine Player::swing_routine() {
    for (;;) {
        // delayTime is read at every wait, so an attack-speed purchase applies from the next.
        co_await wait_seconds(delayTime);
        UImanager* ui = UImanager::Instance;
        // A swing that falls due during the Auto run is dropped, not saved up; the loop simply
        // waits another delayTime.
        if (!ui || ui->burningMode) continue;
        strike();
        bSwingFrameLock = true;
        spray_particles();
    }
}

void Player::spray_particles() {
    std::array<Handle<Sprite>, kParticleCopies>* list = nullptr;
    if (isCandyAxe(Show_Weapon))
        list = &eff_list_candy;
    else if (isGiftAxe(Show_Weapon))
        list = &eff_list_gift;
    if (!list) return;
    // n is an upper limit: particles still showing are passed over rather than restarted, so fewer
    // appear when the list runs short of hidden ones.
    int n = ctx().random->range(2, 5);
    for (auto& h : *list) {
        if (n == 0) break;
        Sprite* s = h.resolve();
        if (!s || s->active_self()) continue;
        s->set_active(true);
        --n;
    }
}

// --- Fairy and the tap-rate check -------------------------------------------------------

void Player::place_fairy() {
    if (Sprite* f = fairyObj.resolve()) f->position = {localx, kFairyY, 0};
}

void Player::repos_delay() {
    repos_start += world().time().delta;
    if (repos_start < repos_end) return;
    // The fairy returns in one jump. repos_flag stays set, so this repeats every repos_end
    // seconds, with no visible change, until a tap clears it.
    localx = kFairyHome;
    place_fairy();
    repos_start = 0;
}

void Player::check_automouse() {
    check_start += world().time().delta;
    if (check_start < check_end) return;
    // 72000 taps in a 1900 s window is an average of about 38 a second. The count and the clock
    // restart together, so windows never overlap.
    if (ItouchCount >= kTooFastTaps)
        if (UImanager* ui = UImanager::Instance) ui->btn_Check_Auto_Panel();
    ItouchCount = 0;
    check_start = 0;
}

LumberjackFigure build_lumberjack_figure(World& w, const char* body_name, const char* axe_name) {
    using namespace game_layout;
    Node* root = w.create("PlayerRoot");
    root->set_position(kPlayerRoot.x, kPlayerRoot.y);
    auto* shadow = ui::sprite(w, root, "PlayerShadow", "Player_Shadow", {kPlayerFeet.x + 10, kPlayerFeet.y}, {}, 0);
    shadow->set_scale(0.9f);
    auto* body = ui::sprite(w, root, body_name, "p1_1", kPlayerFeet, {}, 4);
    body->pivot = {0.5f, 0.0f};
    // The axe is a child of the body, so its position is relative to the body's and it moves along
    // with it.
    auto* axe = ui::sprite(w, body, axe_name, "item1", {40, 110}, {}, 5);
    axe->set_scale(0.55f);
    axe->pivot = {0.5f, 0.15f};  // the grip of every axe picture
    return {root, body, axe};
}

}  // namespace tr
