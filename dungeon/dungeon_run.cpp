/*
 * Runs the dungeon fight from the first touch to the return to the chopping screen. DungeonGun
 * turns touches into axes, DungeonAx flies them to the tree, and DungeonTree takes the damage and
 * reports hits and deaths to Cs_Dungeon through its static instance. Points gather in
 * DungeonManager, and every way of ending the run passes through ClearPanel, which shows the
 * result and stores it for payout. An open panel sets the time scale to 0. build_dungeon_run has
 * to come before make_cs_dungeon, which finds the nodes by name.
 */
#include "dungeon/dungeon_run.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/effect_pool.h"
#include "core/effects.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/scene_module.h"
#include "core/sound_manager.h"
#include "dungeon/dungeon_manager.h"
#include "dungeon/dungeon_reward_store.h"
#include "engine/core/engine.h"
#include "engine/core/trigger2d.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "engine/util/random.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "ui/ui_factory.h"

namespace tr {

// Set in awake and cleared by the destructor. Axes, tree, gun and buttons look it up at each use
// and check for null.
Cs_Dungeon* Cs_Dungeon::instance = nullptr;

namespace {

// Both are in the stage's coordinates; a hit moves the tree 30 units to the right, away from the
// thrower.
constexpr Vec3 kTreeHome{390, 70, 0}, kTreeShaken{420, 70, 0};
// Units per second. From the launch point to the tree at x 390 an axe needs less than 0.2 seconds.
constexpr float kAxeSpeed = 2000;
constexpr size_t kMaxStoppedAxes = 20;
// The order matters: the input blocker at 59 lies over the HUD but just under the panels at 60,
// and the loading page covers them all.
constexpr int kPanelDepth = 60, kColliderDepth = 59, kLoadingDepth = 90;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
// What the chopping screen resumes of the boosts that ran at entry.
constexpr const char* kRemnantKeys[15] = {
    "remnant_bbong_time",   "remnant_bbong_end_time",   "remnant_bbong_auto",       "remnant_bbong_type",
    "remnant_auto_time",    "remnant_auto_end_time",    "remnant_auto_auto",        "remnant_auto_type",
    "remnant_helper_time",  "remnant_helper_type",      "remnant_helper_auto",      "remnant_upgrade_saw_time",
    "remnant_upgrade_saw_auto", "remnant_upgrade_bill_time", "remnant_upgrade_bill_auto"};

SoundManager* sound(World& w) { return SoundManager::find(w); }

void log_event(Context& ctx, std::string_view name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

// Works in the plane and drops z. A zero vector stays zero instead of dividing by zero; (3, 4)
// becomes (0.6, 0.8).
Vec3 normalised(Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? Vec3{v.x / len, v.y / len, 0} : Vec3{};
}

}  // namespace

// --- DungeonAx --------------------------------------------------------------------

void DungeonAx::start() {
    node().scale = {-std::fabs(node().scale.x), node().scale.y, 1};  // mirrored
    // The fade has to stand at its start, fully visible, until the tree is touched.
    if (Tween* t = find_tween(&node(), TweenKind::Alpha)) t->reset_to_beginning();
    // Together with End_Position this fixes the line of flight; update works out the direction
    // from these two points and not from the current position.
    Start_Position = node().position;
}

// An axe has two states: flying until Collision is set, then standing still while it fades.
// Removal is checked in the second part, which an axe still in the air also reaches while the
// clock is stopped.
void DungeonAx::update() {
    World& w = world();
    const bool stopped_clock = w.time().time_scale == 0;
    if (!Collision && !stopped_clock) {
        // The turn is per frame, whereas the movement below is scaled by time: a frame of 0.02
        // seconds moves the axe 40 units.
        node().rotation.z += Right.z;
        const Vec3 dir = normalised({End_Position.x - Start_Position.x, End_Position.y - Start_Position.y, 0});
        const float step = w.time().delta * kAxeSpeed;
        node().position.x += dir.x * step;
        node().position.y += dir.y * step;
        return;
    }
    Tween* fade = find_tween(&node(), TweenKind::Alpha);
    // Without a fade tween this stays false, and the axe then goes only through the limit on
    // children below.
    const bool faded = fade && fade->factor() >= 1.f;
    Node* parent = node().parent();
    // The count covers the gun's children, flying axes included. From 21 on, a stopped axe leaves
    // at once instead of finishing its fade.
    if (faded || (parent && parent->children().size() > kMaxStoppedAxes)) node().destroy();
}

// Handles the look of the hit only; damage and points are counted in DungeonTree's own handler.
// Collision is the guard that keeps the fade and the effect from starting twice.
void DungeonAx::on_trigger_enter_2d(Trigger2D& other) {
    if (other.tag != "Tree" || Collision) return;
    if (Tween* fade = find_tween(&node(), TweenKind::Alpha)) fade->play_forward();
    if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) pool->SetOn(kPlayerDamage, &node());
    Collision = true;
}

// --- DungeonTree ------------------------------------------------------------------

void DungeonTree::Set(const Monster& info) {
    // loTempHealth keeps the full health as the divisor for the bar, while loHealth goes down with
    // each hit.
    loHealth = loTempHealth = info.loHealth;
    if (Sprite* s = sprThis.resolve()) s->set_sprite(info.stSpriteName);
    if (Sprite* bar = sprHelthBar.resolve()) bar->set_fill(loTempHealth > 0 ? float(loHealth) / float(loTempHealth) : 0.f);
}

// Collisiontree is separate from the axe's own Collision flag, so the result does not depend on
// which of the two trigger handlers runs first. The order below matters: the point is added before
// MonsterDeath, so the felling hit still earns at the current damage and is part of the result
// that ClearPanel reads.
void DungeonTree::on_trigger_enter_2d(Trigger2D& other) {
    if (other.tag != "Ax") return;
    auto* axe = other.node().get<DungeonAx>();
    if (!axe) return;
    currentAxe = &other.node();
    if (axe->Collisiontree) return;  // each axe counts once
    // Uses the damage stored in the axe when it was thrown. The bar loses the same share of full
    // health: 20,000,000 against 200,000,000 takes off 0.1.
    loHealth -= axe->loDamage;
    if (Sprite* bar = sprHelthBar.resolve())
        bar->set_fill(bar->fill() - float(axe->loDamage) / float(loTempHealth));
    if (SoundManager* s = sound(world())) s->Hit_Sound_Play();
    Cs_Dungeon* run = Cs_Dungeon::instance;
    if (run) run->Add_Point();
    axe->Collisiontree = true;
    start_routine(Effect());
    // Comes last because MonsterDeath may call Set, which overwrites loHealth with the next tree's
    // health. Damage beyond zero is not carried over.
    if (loHealth <= 0 && run) run->MonsterDeath();
}

// Hits during a running shake return at once, so the tree always goes home 0.3 seconds after the
// shake began and is not held aside by quick throws.
Routine DungeonTree::Effect() {
    if (blOnce) co_return;
    blOnce = true;
    node().position = kTreeShaken;
    co_await wait_seconds(0.3f);
    node().position = kTreeHome;
    blOnce = false;
}

// --- DungeonGun -------------------------------------------------------------------

void DungeonGun::Shoot_Ax() {
    Cs_Dungeon* run = Cs_Dungeon::instance;
    World& w = world();
    if (!run || run->blDungeonEnd || !w.input().any_touch()) return;
    Node* gun = Gun.resolve();
    Node* tree = Tree.resolve();
    DungeonManager* dm = DungeonManager::Instance;
    if (!gun || !tree) return;
    // Each finger that began its touch in this frame throws one axe, so two fingers throw two.
    // Held touches, touches on the UI and touches during the wait or an open panel throw none.
    for (const Touch& t : w.input().touches()) {
        if (t.phase != TouchPhase::Began || t.over_ui || run->blWait || run->blnewDialog) continue;
        if (SoundManager* s = sound(w)) s->Shoot_Sound_Play();
        Random* rnd = ctx().random;
        // a scatters the launch height and r lowers the aim point. With the tree at y 70 and r at
        // -60 the axe aims at y 10. Without a random source the middle values are used.
        const int a = rnd ? rnd->range(-100, 100) : 0;
        const float r = rnd ? rnd->range(-70.f, -50.f) : -60.f;
        auto* axe = w.create<Sprite>("Ax", gun);
        // Shows the axe chosen at the manager, or item1 when there is no manager.
        axe->set_sprite("item" + std::to_string(dm ? dm->inShowWeapon : 1));
        axe->set_position(0, float(a));
        axe->scale = {-0.45f, 0.45f, 1};
        axe->depth = 3;
        // The fade is created without playing; DungeonAx starts it on contact, and update removes
        // the axe once it has run out.
        play_tween(axe, {.kind = TweenKind::Alpha, .from = {1, 0, 0}, .to = {0, 0, 0}, .seconds = 0.25f}, false);
        axe->add<Trigger2D>("Ax", Vec2{120, 120});
        auto* b = axe->add<DungeonAx>();
        b->End_Position = {tree->position.x, tree->position.y + r, 0};
        // Copied at the throw, so an axe in flight when a tree falls keeps its old damage for the
        // next tree.
        b->loDamage = run->loDamage;
        // Counts throws and not hits; ClearPanel prints this number.
        ++run->inHitCount;
    }
}

// --- Cs_Dungeon -------------------------------------------------------------------

void Cs_Dungeon::awake() {
    instance = this;
    initialize();
}

// Clears the pointer only if it still refers to this object, so destroying an old controller does
// not wipe out a newer one.
Cs_Dungeon::~Cs_Dungeon() {
    if (instance == this) instance = nullptr;
}

// Puts the run into its waiting state: large start text in the middle, no countdown. The first
// touch in update begins the run.
void Cs_Dungeon::initialize() {
    inTime = kRunSeconds;
    inDungeonLevel = 0;
    inDeathCount = 0;
    inHitCount = 0;
    if (Label* l = lbTimer.resolve()) {
        l->set_text(text("UI_Dungeon_Start"));
        l->set_position(0, 0);
        l->set_font_size(130);
    }
    blWait = true;
    blDungeonEnd = false;
    DungeonManager* dm = DungeonManager::Instance;
    loDamage = dm ? dm->loDamage : 0;
    // Types 1..3 map to levels 0..2, the first index of the health and sprite tables. For any
    // other value the level stays 0, which keeps the table access below in range.
    const int type = dm ? int(dm->dungeonTpye) : 0;
    if (type >= 1 && type <= 3) {
        inDungeonLevel = type - 1;
        if (Sprite* bg = sprBG.resolve()) bg->set_sprite(std::string(arr_SpriteName[size_t(inDungeonLevel)]) + "_bg");
    } else {
        log_debug("Dungeon Error!!");
    }
    if (SoundManager* s = sound(world()); s && s->BG_State) s->Play_Music(SoundManager::Dungeon_Sound);
    // Needs inDungeonLevel, so it comes after the type has been read.
    set_tree(0);
}

// index has to be 0..2. Level 1 with index 2 gives 3,600,000,000 health and the sprite "average2".
void Cs_Dungeon::set_tree(int index) {
    Node* n = MonsterObject.resolve();
    DungeonTree* tree = n ? n->get<DungeonTree>() : nullptr;
    if (!tree) return;
    tree->Set(Monster{inDungeonLevel, arr_MonsterHealth[size_t(inDungeonLevel)][size_t(index)],
                      std::string(arr_SpriteName[size_t(inDungeonLevel)]) + std::to_string(index)});
}

void Cs_Dungeon::update() {
    World& w = world();
    // The first touch ends the wait and starts the countdown once, since blWait is not set again
    // during the run. The label moves up to make room for the fight.
    if (w.input().any_touch() && !blnewDialog && blWait) {
        blWait = false;
        if (Label* l = lbTimer.resolve()) {
            l->set_position(0, 160);
            l->set_font_size(180);
        }
        timer_ = start_routine(Timer());
    }
    const float now = float(w.time().time);
    // After a handled press, further back presses are left alone until 0.3 seconds of world time
    // have passed.
    if (now - flCurrentTime >= kBackGuard && w.input().back_pressed()) {
        w.input().consume_back();
        if (blDungeonEnd)
            Go_GameScene();  // the run is over: back leads home, where the result is paid
        else if (blnewDialog)
            ClosePanel();
        else
            OpenPanel(goExitPanel.resolve());
        flCurrentTime = now;
    }
}

// The count drops before it is shown, so 61 first appears as 60. The 0 also stays for one second
// before the result opens.
Routine Cs_Dungeon::Timer() {
    char text[16];  // room for any int
    while (inTime > 0) {
        --inTime;
        std::snprintf(text, sizeof text, "%d", inTime);
        if (Label* l = lbTimer.resolve()) l->set_text(text);
        co_await wait_seconds(1);
    }
    // Cleared before ClearPanel, which would otherwise try to stop the very routine that is
    // calling it.
    timer_ = 0;
    ClearPanel();
}

// Does nothing after the end, so the stored result and the shown points stay equal.
void Cs_Dungeon::Add_Point() {
    if (blDungeonEnd) return;
    DungeonManager* dm = DungeonManager::Instance;
    if (!dm) return;
    // A damage of 1,000,000 earns 10,000,000 per hit, or 20,000,000 after a video entry.
    // Multiplication and sum both stop at the limit instead of wrapping round.
    add_saturating(dm->loReward, saturating_mul(dm->blAdReward ? 20 : 10, loDamage));
    if (Label* l = lbPoint.resolve()) l->set_text(format_n0(dm->loReward).view());
}

// Starts from the manager's entry damage and not from the current loDamage, so the bonus does not
// compound: 1000 becomes 1200 after one tree and 1400 after two.
double Cs_Dungeon::Calc_Damage() const {
    const DungeonManager* dm = DungeonManager::Instance;
    return double(dm ? dm->loDamage : 0) * (double(inDeathCount) * 0.2 + 1.0);
}

// inDeathCount is the index of the tree that just fell. At 0 or 1 the next tree is set up; at 2
// the run ends and the count stays as it is.
void Cs_Dungeon::MonsterDeath() {
    SoundManager* s = sound(world());
    const std::string level = std::to_string(inDungeonLevel);
    if (inDeathCount >= 2) {
        log_event(ctx(), "dungeon_clear_" + level + "_2");
        if (s) s->Boss_Defeat_Sound_Play(2);
        ClearPanel();
        return;
    }
    log_event(ctx(), "dungeon_clear_" + level + "_" + std::to_string(inDeathCount));
    if (s) s->Boss_Defeat_Sound_Play(inDeathCount);
    ++inDeathCount;
    // Calculated after the increment, because Calc_Damage reads inDeathCount. The cast drops the
    // fraction: 7 becomes 8.4 and then 8.
    loDamage = int64_t(Calc_Damage());
    game_session(world()).dungeon_damage = loDamage;
    set_tree(inDeathCount);
}

// The common end for the countdown, the third tree and leaving early. It stops a countdown that is
// still running, so that it cannot open the result a second time.
void Cs_Dungeon::ClearPanel() {
    if (timer_ != 0) {
        stop_routine(timer_);
        timer_ = 0;
    }
    DungeonManager* dm = DungeonManager::Instance;
    const int64_t reward = dm ? dm->loReward : 0;
    std::string result = text("G_DG_Clear_Info_1");
    result += format_n0(reward).view();
    result += "\n\n";
    result += text("G_DG_Clear_Info_2");
    result += format_n0(int64_t(inHitCount)).view();
    if (Label* l = lbResult.resolve()) l->set_text(result);
    OpenPanel(goClearPanel.resolve());
    if (Platform* p = ctx().platform) p->ads().show_banner();
    // From here on Add_Point and Shoot_Ax return early, and the back key leads home instead of to
    // the pause panel.
    blDungeonEnd = true;
    if (dm) {
        dm->blReward = true;
        // Decided: kept in the store until the chopping screen has paid it.
        if (PrefStore* prefs = ctx().prefs)
            write_pending_dungeon_reward(*prefs, {reward, int(dm->dungeonTpye), dm->blAdReward});
    }
}

// A null panel changes nothing, so the clock is not stopped without a panel to close. The banner
// is shown here for the pause panel only; ClearPanel shows it for the result.
void Cs_Dungeon::OpenPanel(Node* go) {
    if (!go) return;
    if (go == goExitPanel.resolve())
        if (Platform* p = ctx().platform) p->ads().show_banner();
    goCurrentPanel = go;
    go->set_active(true);
    if (Node* c = goCollider.resolve()) c->set_active(true);
    blnewDialog = true;
    // Halts axes in flight; DungeonAx::update tests for exactly this value.
    world().time().time_scale = 0;
}

// Hides the panel, lifts the input blocker and restarts the clock. The banner stays when
// blClickBtn is set, because ExitDungeon opens the result straight afterwards.
void Cs_Dungeon::ClosePanel() {
    Node* open = goCurrentPanel.resolve();
    if (open && open == goExitPanel.resolve() && !blClickBtn)
        if (Platform* p = ctx().platform) p->ads().hide_banner();
    if (open) open->set_active(false);
    if (Node* c = goCollider.resolve()) c->set_active(false);
    blnewDialog = false;
    world().time().time_scale = 1;
}

// blClickBtn has to be set before ClosePanel reads it. The pause panel is closed before the result
// opens, because goCurrentPanel remembers a single panel and ClearPanel overwrites it.
void Cs_Dungeon::ExitDungeon() {
    blClickBtn = true;
    blDungeonEnd = true;
    inTime = 0;
    if (timer_ != 0) {
        stop_routine(timer_);
        timer_ = 0;
    }
    ClosePanel();
    ClearPanel();
}

void Cs_Dungeon::Btn_More_Game() {
    log_event(ctx(), "btn_more_game_in_exit_dungeon");
    Platform* p = ctx().platform;
    Settings* s = ctx().settings;
    if (p && s) p->links().open(s->get_string("links.developer_page"));
}

void Cs_Dungeon::Go_GameScene() {
    if (Platform* p = ctx().platform) p->ads().hide_banner();
    LoadingPage();
}

// blOnce lets a second tap on the button or a back press pass without starting another load.
void Cs_Dungeon::LoadingPage() {
    if (blOnce) return;
    blOnce = true;
    if (Node* page = goPnLoading.resolve()) page->set_active(true);
    start_routine(loading());
}

Routine Cs_Dungeon::loading() {
    Engine* engine = world().engine();
    auto load = engine ? engine->load_scene_async(1) : nullptr;
    if (!load) {
        log_error("the dungeon cannot load the chopping screen");
        // Releases the guard, so the player can try again.
        blOnce = false;
        co_return;
    }
    blLoading = true;
    while (!load->is_done) {
        const float fill = load->progress;
        if (Sprite* bar = sprLoadingBar.resolve()) bar->set_fill(fill);
        // Moves the picture along with the bar: -550 at progress 0, 0 at one half and 550 at 1.
        if (Node* img = tfLoadingImg.resolve()) img->set_position(fill * 1100.f - 550.f, -165.f);
        // blLoading makes this branch run once per load, at the first frame with progress of 0.9
        // or more.
        if (load->progress >= 0.9f && blLoading) {
            blLoading = false;
            blOnce = false;
            load->allow_scene_activation = true;
        }
        // Waits by frames and not by seconds, as the result panel has left the time scale at 0.
        co_await next_frame();
    }
}

void Cs_Dungeon::on_application_pause(bool paused) {
    (void)paused;  // pausing and resuming alike
    // One panel at a time: the result or an open pause panel stays as it is.
    if (!blDontPause && !blnewDialog) OpenPanel(goExitPanel.resolve());
}

void Cs_Dungeon::on_application_focus(bool focused) {
    if (focused) blDontPause = false;
}

// Drops the saved boost remnants when the game quits in the dungeon. The pending reward keys are
// not in this list, so an unpaid result survives.
void Cs_Dungeon::on_application_quit() {
    PrefStore* prefs = ctx().prefs;
    if (!prefs) return;
    for (const char* key : kRemnantKeys) prefs->remove(key);
    prefs->flush();
}

// --- The screen -------------------------------------------------------------------

namespace {

Panel* panel(World& w, const char* name, const char* title_key, Vec2 size) {
    auto* p = ui::popup(w, nullptr, name, kPanelDepth, {.size = size, .title = ui::text(w, title_key)});
    p->set_scale(1);
    return p;
}

}  // namespace

void build_dungeon_run(SceneBuild& b) {
    World& w = b.world;
    ui::sprite(w, nullptr, "sprBG", "DungeonBG", {0, 0}, {1280, 720}, -10);

    // The stage: the launch point on the left, the tree on the right.
    Node* stage = w.create("Stage");
    // The stage's offset puts the tree's home at (190, 10) on the screen.
    stage->set_position(-200, -60);
    auto* thrower = ui::sprite(w, stage, "Thrower", "p1_2", {-110, -200}, {}, 1);
    thrower->pivot = {0.5f, 0.0f};
    thrower->set_scale(0.8f);
    // The launch point at the stage's origin: its axes fly in the stage's coordinates,
    // where the tree stands.
    Node* gun = w.create("Gun", stage);
    gun->depth = 3;
    auto* tree = ui::sprite(w, stage, "MonsterObject", "above_average0", {kTreeHome.x, kTreeHome.y}, {}, 2);
    tree->set_scale(0.75f);
    // The tags "Tree" here and "Ax" in Shoot_Ax are what the two trigger handlers compare, so they
    // have to change together.
    tree->add<Trigger2D>("Tree", Vec2{300, 520});
    // The health bar hangs on the stage and not on the tree, so it stays still while the tree
    // shakes.
    auto* health = ui::sprite(w, stage, "HealthTrough", "ui/bar_bg@320x28", {kTreeHome.x, 330}, {}, 4);
    auto* bar = ui::sprite(w, health, "sprHelthBar", "ui/bar_fill_red@310x20", {0, 0}, {}, 5);
    bar->fill_kind = FillKind::Horizontal;
    auto* dt = tree->add<DungeonTree>();
    dt->sprThis = tree;
    dt->sprHelthBar = bar;
    auto* g = gun->add<DungeonGun>();
    g->Gun = gun;
    g->Tree = tree;

    // Points and countdown.
    auto* hud = w.create<Panel>("Hud");
    hud->depth = 20;
    ui::sprite(w, hud, "PointPlate", "ui/card@360x58", {-440, 318}, {}, 1);
    ui::sprite(w, hud, "WoodIcon", "icon/wood", {-590, 318}, {}, 2)->set_scale(0.8f);
    ui::label(w, hud, "lbPoint", "0", {-550, 318}, {.size = 32, .align = TextAlign::Left, .box = {300, 48}}, 3);
    ui::label(w, hud, "lbTimer", "", {0, 0}, {.size = 130, .box = {1200, 200}, .min_size = 40}, 3);
    ui::button(w, hud, "btn_Pause", "ui/button_blue@80x80", {580, 310}, [] {
        if (Cs_Dungeon* d = Cs_Dungeon::instance) d->OpenPanel(d->goExitPanel.resolve());
    }, {.icon = "icon/settings", .icon_scale = 0.8f}, 2);

    // The input blocker behind a panel.
    auto* collider = w.create<Panel>("goCollider");
    collider->depth = kColliderDepth;
    // Covers the whole 1280x720 screen without an action of its own; it is there to catch touches
    // meant for the game and the HUD behind a panel.
    auto* dim = ui::button(w, collider, "Blocker", "ui/white@64x64", {0, 0}, nullptr);
    dim->size = {1280, 720};
    dim->color = {0.02f, 0.02f, 0.05f, 0.62f};
    collider->set_active(false);

    auto* pause = panel(w, "goExitPanel", "UI_Pause_Title", {620, 420});
    // Turns a controller method into a click handler. The instance is looked up at the click,
    // because the controller is created after these buttons.
    auto run = [](void (Cs_Dungeon::*f)()) {
        return [f] {
            if (Cs_Dungeon* d = Cs_Dungeon::instance) (d->*f)();
        };
    };
    pause->default_button = ui::button(w, pause, "btn_Resume", "ui/button_green@400x76", {0, 70}, run(&Cs_Dungeon::ClosePanel),
               {.caption = ui::text(w, "UI_Resume")});
    ui::button(w, pause, "btn_ExitDungeon", "ui/button_red@400x76", {0, -25}, run(&Cs_Dungeon::ExitDungeon),
               {.caption = ui::text(w, "UI_Dungeon_Leave")});
    ui::button(w, pause, "btn_More_Game", "ui/button_grey@400x76", {0, -120}, run(&Cs_Dungeon::Btn_More_Game),
               {.caption = ui::text(w, "UI_More_Games")});

    auto* clear = panel(w, "goClearPanel", "UI_Dungeon_Result", {640, 440});
    ui::sprite(w, clear, "Shine", "ui/coin_burst", {0, 95}, {}, 1)->set_scale(1.6f);
    ui::sprite(w, clear, "WoodIcon", "icon/wood", {0, 95}, {}, 2)->set_scale(1.3f);
    ui::label(w, clear, "lbResult", "", {0, -20}, {.size = 28, .color = kInk, .max_width = 560, .outline = 0, .box = {560, 150}, .wrap = true}, 2);
    clear->default_button = ui::button(w, clear, "btn_Go_GameScene", "ui/button_green@260x80", {0, -150}, run(&Cs_Dungeon::Go_GameScene),
               {.caption = ui::text(w, "UI_Ok")});

    ui::loading_page(w, kLoadingDepth);
}

// The names have to match those used when the screen was built, and the casts are unchecked, so a
// node under one of these names has to keep its type. The controller resolves and tests each
// handle before using it.
std::unique_ptr<Cs_Dungeon> make_cs_dungeon(World& w) {
    auto c = std::make_unique<Cs_Dungeon>();
    c->sprBG = static_cast<Sprite*>(w.find("sprBG"));
    c->lbPoint = static_cast<Label*>(w.find("lbPoint"));
    c->lbTimer = static_cast<Label*>(w.find("lbTimer"));
    c->lbResult = static_cast<Label*>(w.find("lbResult"));
    c->goExitPanel = w.find("goExitPanel");
    c->goClearPanel = w.find("goClearPanel");
    c->goCollider = w.find("goCollider");
    c->MonsterObject = w.find("MonsterObject");
    c->goPnLoading = w.find("goPnLoading");
    c->sprLoadingBar = static_cast<Sprite*>(w.find("sprLoadingBar"));
    c->tfLoadingImg = w.find("tfLoadingImg");
    return c;
}

}  // namespace tr
