/*
 * Runs one tower battle from the start prompt to the ride back to the game scene. Touches flow
 * from Cs_ToIPlayer::update through Hit and Attack into Cs_ToIMonster::Damage, which calls Respawn
 * once the health is used up; Respawn refills the same monster object or ends the stage. The
 * countdown runs beside this, and blEnd settles which of clear and lost came first. Cs_Connect
 * brings the stage and fighter in and carries the result out, so start needs both filled. Panels
 * share goPnCurrent, blnewDialog and the world's time scale, which OpenPanel and ClosePanel change
 * together.
 */
#include "tower/cs_toi_scene.h"

#include <algorithm>
#include <cmath>

#include "core/axe_wearing.h"
#include "core/cs_connect.h"
#include "core/effect_pool.h"
#include "core/effects.h"
#include "core/game_session.h"
#include "core/sound_manager.h"
#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/resources.h"
#include "engine/util/settings.h"
#include "platform/platform.h"
#include "tower/cs_toi.h"
#include "ui/cs_warning.h"

namespace tr {
namespace {

void log_event(Context& ctx, std::string_view name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

// Pads but never cuts: 5 gives "05", 42 gives "42" and 125 stays "125", so a clock of 100 minutes
// or more still reads right.
std::string two_digits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// --- The standing tree ------------------------------------------------------------------------

void Cs_ToIMonster::Set(const ToIMonster& info) {
    // loTempHealth keeps the full health for the bar's ratio while loHealth falls. Respawn calls
    // this again on the same object for each following tree, so both must be reset together.
    loHealth = loTempHealth = info.loHealth;
    if (Sprite* bar = sprHealthBar.resolve()) bar->set_fill(1);
    stSpriteName = info.stSpriteName;
    if (Sprite* s = sprThis.resolve()) s->set_sprite(stSpriteName);
}

void Cs_ToIMonster::Damage(float power) {
    // The fraction of the power is dropped: 12.7 takes 12 health.
    const double cut = std::trunc(double(power));
    // A cut too large for int64_t cannot be converted, so it sets the health to the lowest value,
    // which fells any tree; smaller cuts are subtracted normally.
    loHealth = cut >= double(INT64_MAX) ? INT64_MIN : loHealth - int64_t(cut);
    // 30 health left of 40 fills the bar to 0.75. A tree with no full health gets an empty bar
    // instead of a division by zero.
    if (Sprite* bar = sprHealthBar.resolve())
        bar->set_fill(loTempHealth > 0 ? float(loHealth) / float(loTempHealth) : 0.f);
    // Hits that land during a running wobble still do damage but start no second one, whose end
    // would otherwise overlap the first.
    if (!blOnce) start_routine(Effect());
    // Kept as the last step: Respawn may call Set on this very object, and from then on the health
    // and bar belong to the next tree. Damage beyond what the old tree had left is not carried
    // over.
    if (loHealth <= 0)
        if (Cs_ToIScene* scene = Cs_ToIScene::get(world())) scene->Respawn();
}

Routine Cs_ToIMonster::Effect() {
    blOnce = true;
    if (Sprite* s = sprThis.resolve()) s->scale = {0.98f, 0.98f, 1};
    // The sprite is resolved again after the wait, since it may have gone in the meantime.
    co_await wait_seconds(0.3f);
    if (Sprite* s = sprThis.resolve()) s->scale = {1, 1, 1};
    blOnce = false;
}

// --- The fighter -------------------------------------------------------------------------------

void Cs_ToIPlayer::Set(const ToIPlayer& info) {
    // A costume number outside the table is pulled to the nearest end, so the unchecked indexing
    // here and in the motions stays in range: -1 becomes 0 and 20 becomes 13.
    inPlayerCustom = std::clamp(info.inPlayer, 0, int(stCustom.size()) - 1);
    if (Sprite* s = sprThis.resolve()) s->set_sprite(stCustom[size_t(inPlayerCustom)][0]);
    inWeapon = info.inWeapon;
    if (Sprite* w = sprWeapon.resolve()) w->set_sprite("item" + std::to_string(inWeapon));
    // Needs inPlayerCustom and inWeapon set above, as it picks the picture and the axe's spot from
    // them.
    Idle_Motion();
    inPower = float(info.inPower);
    if (Cs_ToIScene* scene = Cs_ToIScene::Instance) Monster = scene->Monster;
}

// The tower's pose positions are the lumberjack's, moved by (+30, +100) in the tower's
// own frame; the fighter wears the same pictures as the lumberjack, so his axe goes to
// the same hands (the frame's offset is taken back before placing it).
void Cs_ToIPlayer::Set_Weapon_Image_Idle() {
    const AxeSpot s = axe_wearing::idle_spot(inWeapon);
    flIdle_x = s.x + 30;
    flIdle_y = s.y + 100;
}

void Cs_ToIPlayer::Set_Weapon_Image_Hit() {
    const AxeSpot s = axe_wearing::hit_spot(inWeapon);
    flHit_x = s.x + 30;
    flHit_y = s.y + 100;
}

void Cs_ToIPlayer::Idle_Motion() {
    if (Sprite* s = sprThis.resolve()) s->set_sprite(stCustom[size_t(inPlayerCustom)][0]);
    Set_Weapon_Image_Idle();
    if (Sprite* w = sprWeapon.resolve()) {
        const AxeSpot at = axe_wearing::in_hand({flIdle_x - 30, flIdle_y - 100}, false);
        w->position = {at.x, at.y, 0};
        w->rotation = {0, 180, 0};
    }
}

void Cs_ToIPlayer::Hit_Motion() {
    if (Sprite* s = sprThis.resolve()) s->set_sprite(stCustom[size_t(inPlayerCustom)][1]);
    Set_Weapon_Image_Hit();
    if (Sprite* w = sprWeapon.resolve()) {
        const AxeSpot at = axe_wearing::in_hand({flHit_x - 30, flHit_y - 100}, true);
        w->position = {at.x, at.y, 0};
        w->rotation = {0, 180, 125};
    }
}

void Cs_ToIPlayer::Attack() {
    if (Monster) Monster->Damage(inPower);
}

// The damage lands at once, before the swing picture shows; the 0.1 second wait is for the pose
// alone. Attack may therefore already have ended the stage when the pose changes.
Routine Cs_ToIPlayer::Hit() {
    Attack();
    Hit_Motion();
    co_await wait_seconds(0.1f);
    Idle_Motion();
}

void Cs_ToIPlayer::update() {
    Cs_ToIScene* scene = Cs_ToIScene::Instance;
    const Input& in = world().input();
    if (!scene || !in.any_touch() || scene->blnewDialog) return;
    if (Node* loading = scene->goPnLoading.resolve(); loading && loading->active_self()) return;
    if (scene->blWait) {
        // The touch that leaves the start prompt is spent on that. Returning here keeps it from
        // also swinging the axe in the same frame.
        scene->isWait(false);
        return;
    }
    for (const Touch& t : in.touches()) {
        // Held or moving fingers do not swing, and neither do touches on buttons; the search goes
        // on to the next finger, so one resting on the screen does not block another.
        if (t.phase != TouchPhase::Began || t.over_ui) continue;
        if (SoundManager* s = SoundManager::Instance) s->Hit_Sound_Play();
        start_routine(Hit());
        if (Cs_ObjectPool* pool = Cs_ObjectPool::instance) pool->SetOn(kPlayerDamage, pool->anchor(0));
        break;  // one swing a frame
    }
}

// --- The scene ---------------------------------------------------------------------------------

Cs_ToIScene* Cs_ToIScene::Instance = nullptr;

void Cs_ToIScene::awake() { claim_instance(Instance, this); }

Cs_ToIScene::~Cs_ToIScene() {
    // Another scene object may hold Instance by now; its pointer must survive the end of this one.
    if (Instance == this) Instance = nullptr;
}

Cs_ToIScene* Cs_ToIScene::get(World& world) {
    if (Instance) return Instance;
    // The walk has no early stop, so the check on Instance makes the first match win. Nodes
    // already being destroyed are passed over, or the pointer would soon dangle.
    world.for_each_behaviour([](Behaviour& b) {
        if (!Instance)
            if (auto* c = dynamic_cast<Cs_ToIScene*>(&b); c && !c->node().destroying()) Instance = c;
    });
    if (!Instance) log_debug("Cs_ToIScene == null");
    return Instance;
}

Cs_Warning* Cs_ToIScene::warning() const {
    Node* n = goWarning.resolve();
    return n ? n->get<Cs_Warning>() : nullptr;
}

bool Cs_ToIScene::shown(const Handle<Node>& h) const {
    Node* n = h.resolve();
    return n && n->active_self();
}

void Cs_ToIScene::set_time_scale(float s) { world().time().time_scale = s; }

void Cs_ToIScene::start() {
    // A second scene object that is not the registered one must not set up the battle again.
    if (Instance != this) return;
    Cs_Connect* connect = Cs_Connect::get(world());
    if (!connect || !connect->CurrentStageInfo || !connect->CurrentPlayerInfo) {
        // Opened without a stage (never from the lobby): straight back to the game.
        log_warning("the tower scene started without a stage; returning to the game");
        LoadingPage();
        return;
    }
    const ToIStageInfo& stage = *connect->CurrentStageInfo;
    // The level and the tree list are copied into this object; the rewards are not, and
    // Stage_Clear reads them from Cs_Connect again.
    inLv = stage.inLv;
    set_text(lbLv, "LV." + std::to_string(inLv));
    stBGSpriteName = stage.stBGSpriteName;
    if (Sprite* bg = TextureBG.resolve()) {
        const std::string path = "GameBG/" + stBGSpriteName;
        const bool there = ctx().resources && ctx().resources->has_texture(path);
        // Without the texture the background is hidden rather than drawn with a missing picture.
        bg->set_sprite(there ? path : "");
        bg->set_active(there);
    }
    if (Player) Player->Set(*connect->CurrentPlayerInfo);
    inDeathCount = 0;
    lstMosnterInfo = stage.lstMonsterInfo;
    if (Monster && !lstMosnterInfo.empty()) Monster->Set(lstMosnterInfo[0]);
    inTime = stage.inTime;
    // The clock reads minutes and seconds from the start, as it does while it runs.
    set_text(lbTimer, two_digits(inTime / 60) + ":" + two_digits(inTime % 60));
    inMonsterCount = int(lstMosnterInfo.size());
    // The label counts the tree that stands, not the trees felled, hence 1 at the start.
    set_text(lbMonsterCount, "1/" + std::to_string(inMonsterCount));
    connect->blMoveScene = true;
    // The world stands still behind the prompt until isWait(false) sets the scale back to 1.
    set_time_scale(0);
    isWait(true);
}

// Passing false starts a countdown each time, so it must happen once per battle. The player's
// update keeps to this by asking blWait first, which is cleared here.
void Cs_ToIScene::isWait(bool wait) {
    if (Node* n = goPnBase.resolve()) n->set_active(wait);
    if (Label* l = lbTabtoStart.resolve()) l->set_active(wait);
    blWait = wait;
    if (!wait) {
        start_routine(Timer());
        set_time_scale(1);
    }
}

Routine Cs_ToIScene::Timer() {
    while (inTime > 0 && !blEnd) {
        co_await wait_seconds(1);
        // The stage may have been cleared during the wait; the remaining time then stays as it
        // was.
        if (blEnd) co_return;
        --inTime;
        // At zero Stage_Over sets blEnd, the label below still gets its last "00:00", and the loop
        // then ends by itself.
        if (inTime <= 0) Stage_Over();
        const int min = inTime / 60, sec = inTime % 60;
        // Time only falls, so the exact match starts the warning no more than once. The minutes
        // are tested too, since 70 seconds also shows 10 in the seconds place.
        if (min == 0 && sec == 10) start_routine(Warning());
        set_text(lbTimer, two_digits(min) + ":" + two_digits(sec));
    }
}

// Blinks three times, half a second on and half a second off, so it is over after about 3 seconds.
// The handle is resolved afresh after each wait, as the sprite may be gone by then.
Routine Cs_ToIScene::Warning() {
    if (Sprite* bg = sprTimerBG.resolve()) {
        bg->set_sprite("ToI_Timer1");
        if (Node* box = bg->parent())
            if (Tween* t = find_tween(box, TweenKind::Scale)) t->play_forward();
    }
    Sprite* w = sprWarning.resolve();
    if (w) w->set_active(true);
    for (int i = 0; i < 3; ++i) {
        if ((w = sprWarning.resolve())) w->set_alpha(1);
        co_await wait_seconds(0.5f);
        if ((w = sprWarning.resolve())) w->set_alpha(0);
        co_await wait_seconds(0.5f);
    }
    if ((w = sprWarning.resolve())) w->set_active(false);
}

void Cs_ToIScene::Respawn() {
    // Once the stage is won or lost, a felled tree no longer counts.
    if (blEnd) return;
    ++inDeathCount;
    log_event(ctx(), "respawn_monster_" + std::to_string(inLv) + "_" + std::to_string(inDeathCount) + "_ToI");
    // inDeathCount is both the number felled and the index of the next tree. With 3 trees, the
    // first fall shows "2/3" and sets entry 1; the third fall finds no entry left and clears the
    // stage.
    if (inDeathCount < inMonsterCount) {
        set_text(lbMonsterCount, std::to_string(inDeathCount + 1) + "/" + std::to_string(inMonsterCount));
        if (Monster) Monster->Set(lstMosnterInfo[size_t(inDeathCount)]);
        return;
    }
    if (Cs_Connect* c = Cs_Connect::get(world())) {
        c->blClear = true;
        c->blEnd = true;
        // Written before the panel opens, and as not doubled; toi_reward_watched overwrites it if
        // the video is watched.
        if (PrefStore* s = ctx().prefs) write_pending_clear(*s, inLv, c->blRewardSub, false);
    }
    Stage_Clear();
}

void Cs_ToIScene::Stage_Clear() {
    Cs_Connect* c = Cs_Connect::get(world());
    const bool sub = c && c->blRewardSub;
    log_event(ctx(), std::string(sub ? "sub_stage_clear_" : "stage_clear_") + std::to_string(inLv) + "_ToI");
    // All slots are hidden first, so a stage with fewer rewards than slots shows no leftovers.
    for (const auto& h : goRewardItem)
        if (Node* n = h.resolve()) n->set_active(false);
    if (c && c->CurrentStageInfo) {
        const ToIStageInfo& s = *c->CurrentStageInfo;
        const auto& kinds = sub ? s.arr_stSubRewardImg : s.arr_stRewardImg;
        const auto& amounts = sub ? s.arr_inSubRewardItemCount : s.arr_inRewardItemCount;
        // The shortest of the three lists sets the count. The image and label lists are indexed
        // without a check of their own, so each needs at least as many entries as goRewardItem.
        for (size_t i = 0; i < kinds.size() && i < amounts.size() && i < goRewardItem.size(); ++i) {
            if (Sprite* img = arr_sprRewardImg[i].resolve()) img->set_sprite(kinds[i]);
            set_text(arr_lbRewardCount[i], std::to_string(amounts[i]));
            if (Node* n = goRewardItem[i].resolve()) n->set_active(true);
        }
    }
    // Must come before OpenPanel: closing takes away the shared base, clears blnewDialog and
    // resets the time scale, which would undo the clear panel's setup.
    ClosePanel(goPnExit.resolve());
    if (Grid* g = gridRewardItem.resolve()) {
        g->reposition();
        // Centre the shown slots under the title.
        int n = 0;
        for (Node* ch : g->children()) n += ch->active_self();
        // Moves the grid left by half the span between the first and last shown slot: with cells
        // 120 wide, 3 slots give -120 and 2 give -60. One slot or none stays at 0.
        g->set_position(-g->cell.x * float(std::max(n - 1, 0)) / 2, g->position.y);
    }
    OpenPanel(goPnClear.resolve());
    blEnd = true;
}

void Cs_ToIScene::Stage_Over() {
    if (blEnd) return;  // a stage that is over stays as it ended
    ClosePanel(goPnExit.resolve());
    OpenPanel(goPnEnd.resolve());
    // blClear is left alone and no pending record is written, so a lost stage leaves nothing to
    // pay.
    if (Cs_Connect* c = Cs_Connect::get(world())) c->blEnd = true;
    blEnd = true;
    log_event(ctx(), "stage_failed_" + std::to_string(inLv) + "_ToI");
}

void Cs_ToIScene::OpenPanel(Node* panel) {
    if (!panel) return;
    Ads* ads = ctx().platform ? &ctx().platform->ads() : nullptr;
    // The banner goes with the pause and lost panels, not with the clear panel.
    if (ads && (panel == goPnExit.resolve() || panel == goPnEnd.resolve())) ads->show_banner();
    if (Node* b = goPnBase.resolve()) b->set_active(true);
    panel->set_active(true);
    if (Tween* t = find_tween(panel, TweenKind::Scale)) {
        t->reset_to_beginning();
        t->play_forward();
    }
    goPnCurrent = panel;
    blnewDialog = true;
    set_time_scale(0);
    if (panel == goPnClear.resolve()) {
        // The clear panel is the exception to the stop above, as its sparkles play and are
        // switched off after a one-second wait.
        set_time_scale(1);
        for (const auto& h : ptEffect)
            if (Node* n = h.resolve()) {
                n->set_active(true);
                for (const auto& t : n->tweens()) {
                    t->reset_to_beginning();
                    t->play_forward();
                }
            }
        start_routine(turnOff_Particle());
    }
}

Routine Cs_ToIScene::turnOff_Particle() {
    co_await wait_seconds(1);
    for (const auto& h : ptEffect)
        if (Node* n = h.resolve()) n->set_active(false);
}

// Null stands for the panel now open. Closing some other panel hides it but leaves goPnCurrent as
// it is; the base, blnewDialog and the time scale are reset in every case.
void Cs_ToIScene::ClosePanel(Node* panel) {
    Node* current = goPnCurrent.resolve();
    Node* pause = goPnExit.resolve();
    Node* lost = goPnEnd.resolve();
    if (ctx().platform && (current == pause || current == lost || panel == pause || panel == lost))
        ctx().platform->ads().hide_banner();
    if (Node* b = goPnBase.resolve()) b->set_active(false);
    if (Node* target = panel ? panel : current) target->set_active(false);
    if (!panel || panel == current) goPnCurrent = {};
    blnewDialog = false;
    set_time_scale(1);
}

void Cs_ToIScene::Btn_More_Game() {
    log_event(ctx(), "btn_more_game_in_ToI");
    const std::string url = ctx().settings ? ctx().settings->get_string("links.developer_page") : std::string();
    if (url.empty() || !ctx().platform) return;
    LinkOpener& opener = ctx().platform->links();
    // The toast appears just for a missing launcher; other failures to open the link pass
    // silently.
    if (!opener.open(url) && opener.launcher_missing())
        if (Cs_Warning* w = warning()) w->Call_Warning_Key("G_Link_No_Browser");
}

void Cs_ToIScene::Btn_ToI_Reward() {
    if (blOnce) return;
    // The ad controller plays the video (its event, the sound, the failure toast).
    game_events(world()).ad_requested.emit("Btn_ToI_Reward", -1);
}

void Cs_ToIScene::toi_reward_watched() {
    if (Cs_Connect* c = Cs_Connect::get(world())) {
        c->blDouble = true;
        // The written record has to say doubled as well as blDouble, or the doubling would be lost
        // if the program ended before the payout. Without a clear there is no record to change.
        if (PrefStore* s = ctx().prefs; s && c->blClear && c->CurrentStageInfo)
            write_pending_clear(*s, c->CurrentStageInfo->inLv, c->blRewardSub, true);
    }
    LoadingPage();
}

void Cs_ToIScene::LoadingPage() {
    // blOnce marks that the way home has begun. The back key, a watched video and the panels may
    // all ask for it, and the first request wins.
    if (blOnce) return;
    blOnce = true;
    // Hidden here directly because only the clear panel is closed below; a pause or lost panel
    // with its banner may still be up.
    if (ctx().platform) ctx().platform->ads().hide_banner();
    if (shown(goPnClear)) ClosePanel(goPnClear.resolve());
    if (world().time().time_scale == 0) set_time_scale(1);
    if (Node* p = goPnLoading.resolve()) p->set_active(true);
    start_routine(loading());
}

Routine Cs_ToIScene::loading() {
    co_await wait_seconds(1);
    Engine* engine = world().engine();
    // Held in a member so that the load's state outlives each wait of this routine.
    async_ = engine ? engine->load_scene_async(1) : nullptr;
    if (!async_) {
        log_error("the tower cannot load the game scene");
        co_return;
    }
    for (;;) {
        const float fill = async_->progress;
        if (Sprite* bar = sprLoadingBar.resolve()) bar->set_fill(fill);
        // The picture travels with the bar: fill 0 puts it at x -550, 0.5 at 0 and 0.9 at 440.
        if (Node* img = tfLoadingImg.resolve()) img->set_position(fill * 1100.f - 550.f, -165.f);
        // Progress of 0.9 counts as ready, and only then may the new scene take over.
        if (fill >= 0.9f) {
            async_->allow_scene_activation = true;
            co_return;
        }
        co_await next_frame();
    }
}

void Cs_ToIScene::update() {
    const double now = world().time().time;
    Input& in = world().input();
    // Presses closer than 0.3 seconds to the last accepted one are dropped, so one press cannot
    // open and close the pause panel. flCurrentTime starts at -1, which lets a press at time 0
    // through.
    if (!in.back_pressed() || now - flCurrentTime < 0.3) return;
    flCurrentTime = now;
    if (blOnce) return;
    if (blEnd) {
        // The stage is over: back leads home, as the panel's own button does.
        LoadingPage();
        return;
    }
    if (Node* current = goPnCurrent.resolve(); current && current->active_self()) {
        ClosePanel(current);
    } else {
        OpenPanel(goPnExit.resolve());
    }
}

void Cs_ToIScene::on_application_pause(bool) {
    // The argument is ignored, so a call for the return opens the pause panel too. It stays shut
    // while blDontPause holds, after the stage has ended and during the way home.
    if (blDontPause || shown(goPnEnd) || blEnd || blOnce) return;
    // Opening a panel that already shows would restart its tween.
    if (!shown(goPnExit)) OpenPanel(goPnExit.resolve());
}

void Cs_ToIScene::on_application_focus(bool focused) {
    if (focused) blDontPause = false;
}

void Cs_ToIScene::on_application_quit() {
    PrefStore* s = ctx().prefs;
    if (!s) return;
    // Quitting from the tower drops the carried-over boosts. The pending clear is not among these
    // keys and stays for the next start.
    for (const char* key : kToIRemnantKeys) s->remove(key);
    s->flush();
}

}  // namespace tr
