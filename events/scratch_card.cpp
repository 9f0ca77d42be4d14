/*
 * Runs the scratch cards, from the press that opens a card to the payment of its prizes in Sam.
 * OpenPanel draws the win and the bonus at once, and rubbing merely uncovers them. The first rub
 * takes the price, or starts the video card's rest, and saves the decided prizes in the same
 * batch. A saved prize key means that the prize is still owed: the paying methods remove it before
 * adding the Sam, and pay_pending settles what an interrupted play left behind. ScratchSurface
 * turns touches into erased mask cells and reports the erased share, which progress acts on.
 */
#include "events/scratch_card.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "core/game_session.h"
#include "core/stored_moment.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "ui/cs_warning.h"

namespace tr {

// Set by the first controller to awake and cleared when that one is destroyed.
Cs_Scratch* Cs_Scratch::Instance = nullptr;

namespace {

constexpr const char* kJackpotKey = "Scratch_Prize_Jackpot";  // a won jackpot not yet paid
constexpr const char* kBonusKey = "Scratch_Prize_Bonus";      // a bonus (doubled or not) not yet paid

// The number is the slot, 0 to 2, not the card: card 3 rests under Scratch_Ad_Delay1. Changing the
// text would orphan the rests already saved.
std::string delay_key(int slot) { return "Scratch_Ad_Delay" + std::to_string(slot); }

// The win chance in its shortest form: 5, 3, 0.5.
std::string chance_text(float p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%g", double(p));
    return buf;
}

}  // namespace

// --- The scratch surface -------------------------------------------------------------------

void ScratchSurface::awake() { mask = std::make_shared<EraseMask>(kCellsW, kCellsH); }

// Readies the surface for another card: the same mask is covered again, and the alpha that FadeOut
// took to 0 is restored. The mask is made in awake, which must have run before.
void ScratchSurface::Prepare() {
    mask->cover();
    completed = false;
    fading_ = false;
    had_touch_ = false;
    node().set_alpha(1);
    if (auto* s = dynamic_cast<Sprite*>(&node())) s->erase_mask = mask;
}

void ScratchSurface::FadeOut() { fading_ = true; }

// Once `completed` is set, update returns before it reads touches, so this surface reports no more
// progress until Prepare.
void ScratchSurface::Complete() {
    completed = true;
    mask->clear();
}

void ScratchSurface::update() {
    // Fading comes before the `completed` check below, because a finished surface still has to
    // fade. At 5 per second it takes about 0.2 seconds, in unscaled time, so a changed time scale
    // does not affect it.
    if (fading_) {
        const float a = node().alpha() - 5.f * world().time().unscaled_delta;
        node().set_alpha(std::max(0.f, a));
        if (a <= 0) fading_ = false;
    }
    // An unset `allowed` counts as a no. Forgetting the last touch here keeps the next rub from
    // drawing a line from an old position.
    if (completed || !allowed || !allowed()) {
        had_touch_ = false;
        return;
    }
    auto* s = dynamic_cast<Sprite*>(&node());
    const auto& touches = world().input().touches();
    // A panel over the card (the jackpot, the bonus) takes the finger: nothing rubs.
    if (!s || touches.empty() || !world().in_top_layer(node())) {
        had_touch_ = false;
        return;
    }
    const Touch& t = touches.front();
    // The finger in mask cells: the cover's own frame (it may be scaled by its panel).
    float m[6];
    node().world_matrix(m);
    const float det = m[0] * m[3] - m[1] * m[2];
    // A cover scaled to nothing has no inverse matrix, and the division below would fail.
    if (std::fabs(det) < 1e-6f) return;
    const float dx = t.x - m[4], dy = t.y - m[5];
    const float lx = (m[3] * dx - m[2] * dy) / det, ly = (-m[1] * dx + m[0] * dy) / det;
    const Vec2 size = s->drawn_size();
    // Pivot and size turn the local point into a share of the cover, then into cells. With a width
    // of 200 and a pivot of 0.5, x = 50 gives 0.75 of kCellsW. The y share is flipped because mask
    // rows count from the top.
    const float cx = (lx / size.x + s->pivot.x) * float(kCellsW);
    const float cy = (1.f - (ly / size.y + s->pivot.y)) * float(kCellsH);
    const float r = brush / size.x * float(kCellsW);
    // The finger may be outside by up to one brush radius and still rub the edge cells.
    const bool inside = cx > -r && cy > -r && cx < float(kCellsW) + r && cy < float(kCellsH) + r;
    bool changed = false;
    if (inside) {
        // A moving finger erases the whole stretch since the last frame, so a fast swipe leaves no
        // gaps. A new touch has no earlier point and erases a single disc.
        changed = had_touch_ && t.phase != TouchPhase::Began ? mask->erase_line(last_x_, last_y_, cx, cy, r)
                                                              : mask->erase_disc(cx, cy, r);
    }
    had_touch_ = t.phase != TouchPhase::Ended;
    // The position is kept even when the finger is outside, so a swipe that comes in from beyond
    // the edge is joined up from there.
    last_x_ = cx;
    last_y_ = cy;
    if (changed && on_progress) on_progress(mask->erased_fraction());
}

// --- The card controller ----------------------------------------------------------------

Cs_Scratch::~Cs_Scratch() {
    // A second controller that goes away must not clear the pointer to the first.
    if (Instance == this) Instance = nullptr;
}

void Cs_Scratch::awake() {
    if (!Instance) Instance = this;
}

void Cs_Scratch::start() {
    Set_Delay();
    Label_Localization();
}

int Cs_Scratch::bonus_max(int card) {
    if (card < 0 || card >= kCards) return 1;
    // Half the price less one keeps even a doubled bonus below the price: a price of 30 gives at
    // most 14, doubled 28.
    if (lstBtnType[size_t(card)] == 0) return lstNeedSam[size_t(card)] / 2 - 1;
    return card == 1 ? 6 : card == 3 ? 19 : 29;
}

// The cards with a rest are 1, 3 and 5. Any other gives -1, which Check_Delay reads as no rest and
// Delay ignores.
int Cs_Scratch::slot_of(int card) { return card == 1 ? 0 : card == 3 ? 1 : card == 5 ? 2 : -1; }

void Cs_Scratch::Label_Localization() {
    for (int i = 0; i < kCards; ++i)
        set_text(arr_lbReward[size_t(i)], text("G_Scratch_Reward_Count") + " : " + std::to_string(lstReward[size_t(i)]));
}

// With `ad` false this is the press on a card. With `ad` true `card` is not read, and the card
// that Btn_Scratch_Ad remembered in inCurrentBtn is opened.
void Cs_Scratch::Btn_Scratch(bool ad, int card) {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    if (!ad) {
        if (card < 0 || card >= kCards) return;
        inCurrentBtn = card;
        if (lstBtnType[size_t(card)] == 1) return;  // its video button leads here
        // This only checks that the price can be met. The Sam are taken at the first rub, so a
        // card closed untouched costs nothing.
        if (ui->iSamPoint < lstNeedSam[size_t(card)]) {
            if (Cs_Warning* w = ui->warning()) w->Call_Warning(5);
            return;
        }
    }
    if (inCurrentBtn < 0 || inCurrentBtn >= kCards) return;
    OpenPanel(inCurrentBtn);
}

void Cs_Scratch::Btn_Scratch_Ad(int card) {
    if (card < 0 || card >= kCards || lstBtnType[size_t(card)] != 1) return;
    if (Check_Delay(slot_of(card)) > 0) return;
    inCurrentBtn = card;
    game_events(world()).ad_requested.emit("Btn_Scratch_Ad", card);
}

void Cs_Scratch::OpenPanel(int btnIndex) {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    ui->pause_flag = false;
    blDontTouch = true;
    // The controller is passed as a parameter, not captured: a coroutine keeps its parameters in
    // its own frame, while captures would die with the temporary lambda at the first wait.
    start_routine([](Cs_Scratch* s) -> Routine {
        co_await wait_seconds(0.3f);
        s->blDontTouch = false;
    }(this));
    Scratch_Set();
    if (!blOneTime) {
        Set_Guide(true);
        blOneTime = true;
    }
    Win_Percent(btnIndex);
    Bonus();
    // With both areas unfinished, Set_Btn_Exit turns the exit button off and dims it.
    blComplete0 = blComplete1 = false;
    Set_Btn_Exit();
    const std::string& pct = text("G_Scratch_Percent");
    set_text(lbPercent0, pct + " : " + chance_text(lstPercent[size_t(btnIndex)]) + "%");
    set_text(lbPercent1, pct + " : 100%");
    const bool sam = lstBtnType[size_t(btnIndex)] == 0;
    if (Sprite* b = sprBG.resolve()) b->set_sprite(sam ? "Scratch_Sam_BG" : "Scratch_Ad_BG");
    if (Sprite* b = sprBG2.resolve()) b->set_sprite(sam ? "Scratch_Sam_BG2" : "Scratch_Ad_BG2");
    if (Node* p = goPnScratch.resolve()) ui->OpenPanel(p, false);
    if (Analytics* a = ctx().analytics) a->event("btn_open_panel_scratch_" + std::to_string(btnIndex));
}

void Cs_Scratch::Win_Percent(int btnIndex) {
    Random* rnd = ctx().random;
    // Without a random source the draw is 100, which loses on any chance below 100. With a chance
    // of 5, a draw of 5 or less wins.
    const float r = rnd ? rnd->range(0.f, 100.f) : 100.f;
    blWin = r <= lstPercent[size_t(btnIndex)];
    // Three winning pictures make a win and two a loss, so the pictures must be set from the same
    // draw as blWin.
    Change_Sprite(blWin ? 3 : 2);
    if (Analytics* a = ctx().analytics)
        a->event("btn_scratch_" + std::to_string(btnIndex) + (blWin ? "_Win" : "_Fail"));
}

std::array<int, 6> Cs_Scratch::GetRandomInt() {
    // A random order of the six positions: each drawn again until it is new.
    std::array<int, 6> out{};
    Random* rnd = ctx().random;
    for (size_t i = 0; i < 6; ++i) {
        int v = 0;
        // The upper bound is left out, so draws are 0 to 5. Without a random source the value is
        // the position itself, which is always new, so the loop ends.
        do v = rnd ? rnd->range(0, 6) : int(i);
        while (std::find(out.begin(), out.begin() + long(i), v) != out.begin() + long(i));
        out[i] = v;
    }
    return out;
}

void Cs_Scratch::Change_Sprite(int count) {
    Sprite_Reset();
    const std::array<int, 6> order = GetRandomInt();
    for (int i = 0; i < count && i < 6; ++i)
        if (Sprite* s = lstItem[size_t(order[size_t(i)])].resolve()) s->set_sprite("Scratch_Win");
}

void Cs_Scratch::Sprite_Reset() {
    for (auto& h : lstItem)
        if (Sprite* s = h.resolve()) s->set_sprite("Scratch_Fail");
}

// Reads inCurrentBtn, so the card must be chosen before this runs. The draw goes from 1 to
// bonus_max, both included, hence top + 1.
void Cs_Scratch::Bonus() {
    Random* rnd = ctx().random;
    const int top = bonus_max(inCurrentBtn);
    inRandCount = rnd ? rnd->range(1, top + 1) : 1;
    set_text(lbBonusCount, std::to_string(inRandCount));
}

void Cs_Scratch::Scratch_Set() {
    for (auto& h : surfaces)
        if (Node* n = h.resolve())
            if (auto* s = n->get<ScratchSurface>()) s->Prepare();
    // Arms the payment again: the next rub of the new card counts as its first.
    blOnce = false;
}

void Cs_Scratch::Set_Guide(bool show) {
    if (Node* n = animator.resolve()) n->set_active(show);
}

void Cs_Scratch::Decrease_Sam() {
    if (UImanager* ui = UImanager::Instance) {
        ui->Decrease_iSam(lstNeedSam[size_t(inCurrentBtn)]);
        ui->Savefuc();  // the price is paid for good, like the prize later
    }
}

void Cs_Scratch::first_rub() {
    Context& c = ctx();
    Set_Guide(false);
    // The play is paid for now (the price, or the video card's rest), and what the
    // card decided when it opened is written down with the payment in one commit:
    // from here on a quit, a crash or an early close still pays it, once.
    PrefBatch batch(c.prefs);
    if (lstBtnType[size_t(inCurrentBtn)] == 0) {
        Decrease_Sam();
    } else if (const int k = slot_of(inCurrentBtn); k >= 0 && c.prefs && c.clock) {
        // The start of the rest is stored before Delay, because the countdown reads it back
        // through Check_Delay. The other way round it could find no rest and lift the blocker at
        // once.
        c.prefs->set_string(delay_key(k), pack_device_now(c));
        Delay(k, lstCoolTime[size_t(k)]);
    }
    if (c.prefs) {
        // The jackpot key is written only on a win, while the bonus key is written for every paid
        // play, since a bonus is at least 1.
        if (blWin) c.prefs->set_int(kJackpotKey, lstReward[size_t(inCurrentBtn)]);
        c.prefs->set_int(kBonusKey, inRandCount);
    }
    if (UImanager* ui = UImanager::Instance) ui->Savefuc();
    if (!batch.commit()) log_warning("scratch card: the paid play could not be written yet; the next save retries");
}

void Cs_Scratch::progress(int area, float p) {
    if (area < 0 || area > 1 || inCurrentBtn < 0) return;
    // The payment comes before the check for completion, so even a single report that finishes an
    // area finds its prize already written down.
    if (p != 0 && !blOnce) {
        first_rub();
        blOnce = true;
        Set_Btn_Exit();
    }
    if (p < kComplete) return;
    if (area == 0) {
        blComplete0 = true;
        isWin();
    } else {
        blComplete1 = true;
        Reward_Bonus_Panel();
    }
    Set_Btn_Exit();
    if (Node* n = surfaces[size_t(area)].resolve())
        if (auto* s = n->get<ScratchSurface>()) {
            // Completing the surface also stops its reports, so the prize panel of this area is
            // not opened again by further rubbing.
            s->FadeOut();
            s->Complete();
        }
}

void Cs_Scratch::Set_Btn_Exit() {
    if (Button* b = btnExit.resolve()) {
        b->enabled = blComplete0 && blComplete1;
        b->color.a = b->enabled ? 1.f : 0.45f;
    }
}

void Cs_Scratch::isWin() {
    // Clearing blWin lets the jackpot panel open once per card. Nothing is paid here;
    // Reward_Jackpot does that from the saved key.
    if (!blWin) return;
    blWin = false;
    const int prize = lstReward[size_t(inCurrentBtn)];  // written down since the first rub
    set_text(lbRewardCount, std::to_string(prize));
    if (UImanager* ui = UImanager::Instance)
        if (Node* p = goPnReward.resolve()) ui->OpenPanel(p, false);
    if (Node* fx = ptEffect.resolve()) {
        fx->set_active(true);
        start_routine([](Cs_Scratch* s) -> Routine {
            co_await wait_seconds(3.f);
            if (Node* f = s->ptEffect.resolve()) f->set_active(false);
        }(this));
    }
}

void Cs_Scratch::Reward_Bonus_Panel() {
    set_text(lbResultBonusCount, std::to_string(inRandCount));
    blDontTouch = true;  // the bonus is written down since the first rub
    if (UImanager* ui = UImanager::Instance)
        if (Node* p = goPnRewardBonus.resolve()) ui->OpenPanel(p, false);
}

void Cs_Scratch::Reward_Bonus() {
    UImanager* ui = UImanager::Instance;
    PrefStore* s = ctx().prefs;
    // The amount comes from memory, and the saved key only tells whether it is still owed. A bonus
    // of 7 pays 14 when doubled. The flag is cleared before the checks below, so a doubling never
    // carries over to another card.
    const int pay = inRandCount * (blDouble ? 2 : 1);
    blDouble = false;
    if (!ui || !s || s->get_int(kBonusKey, 0) <= 0) return;  // paid already
    s->remove(kBonusKey);
    ui->Increse_iSam(pay);
    ui->Savefuc();  // the Sam and the cleared record in one commit
}

void Cs_Scratch::Reward_Jackpot() {
    UImanager* ui = UImanager::Instance;
    PrefStore* s = ctx().prefs;
    if (!ui || !s) return;
    // The amount is read from the save, so it does not depend on which card is current. A missing
    // or zero record pays nothing, which makes a second call harmless.
    const int pay = s->get_int(kJackpotKey, 0);
    if (pay <= 0) return;
    s->remove(kJackpotKey);
    ui->Increse_iSam(pay);
    ui->Savefuc();
}

void Cs_Scratch::pay_pending() {
    UImanager* ui = UImanager::Instance;
    PrefStore* s = ctx().prefs;
    if (!ui || !s) return;
    const int jackpot = s->get_int(kJackpotKey, 0), bonus = s->get_int(kBonusKey, 0);
    if (jackpot <= 0 && bonus <= 0) return;
    // Each record counts only if positive, so an odd value in one cannot eat into the other: 200
    // and 7 pay 207, 200 and -7 pay 200.
    const int sam = std::max(0, jackpot) + std::max(0, bonus);
    log_info("scratch card: a paid play ended before its prizes were collected; paying " + std::to_string(sam) +
             " Sam now");
    s->remove(kJackpotKey);
    s->remove(kBonusKey);
    ui->Increse_iSam(sam);
    ui->Savefuc();  // the Sam and the cleared records in one commit
    // The effect starts after the save, so stopping the game during it does not lose the Sam.
    ui->start_routine(ui->GetEffect(sam));
}

// --- Cooldowns of the advertisement cards -------------------------------------------------

int Cs_Scratch::Check_Delay(int slot) const {
    if (slot < 0 || slot > 2) return 0;
    Context& c = ctx();
    if (!c.prefs || !c.clock) return 0;
    // In UTC seconds: a save read in another time zone keeps its rest.
    const auto at_ms = read_moment(c, delay_key(slot));
    if (!at_ms) return 0;
    const int64_t diff_ms = c.clock->now_unix_ms() - *at_ms;
    // Rounds down, not towards zero. A start half a second ahead gives -500 / 1000 = 0, less 1 is
    // -1, and the check below ends the rest. Plain division would give 0 and a full rest.
    const int64_t elapsed = diff_ms / 1000 - (diff_ms % 1000 < 0);
    // A start ahead of the clock (set back) ends the rest rather than lengthening it.
    if (elapsed < 0 || elapsed >= lstCoolTime[size_t(slot)]) return 0;
    // The result lies between 1 and the full rest: with 600 seconds, 599 elapsed leaves 1, and at
    // 600 the check above has already returned 0.
    return int(lstCoolTime[size_t(slot)] - elapsed);
}

// Called at start, so a rest begun before the game was closed goes on with what is left of it.
void Cs_Scratch::Set_Delay() {
    for (int k = 0; k < 3; ++k)
        if (const int t = Check_Delay(k); t > 0) Delay(k, t);
}

void Cs_Scratch::Delay(int slot, int time) {
    if (slot < 0 || slot > 2) return;
    if (Node* n = goBtnScratch_Collider[size_t(slot)].resolve()) n->set_active(true);
    // An older countdown for this slot is stopped first, or two would write to the same label.
    if (timers_[size_t(slot)]) stop_routine(timers_[size_t(slot)]);
    (void)time;
    timers_[size_t(slot)] = start_routine(countdown(slot));
}

// The time left is worked out anew from the saved start on each pass and not counted down, so late
// frames or a pause do not stretch the rest.
Routine Cs_Scratch::countdown(int slot) {
    for (;;) {
        const int time = Check_Delay(slot);
        if (time <= 0) break;
        // Only minutes and seconds are shown: 125 seconds left reads 02:05.
        const int t = time % 3600;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d", t / 60, t % 60);
        set_text(lbTimer[size_t(slot)], buf);
        co_await wait_seconds(1.f);
    }
    if (Node* n = goBtnScratch_Collider[size_t(slot)].resolve()) n->set_active(false);
    // Forgets the finished routine, so a later Delay does not try to stop it.
    timers_[size_t(slot)] = {};
}

}  // namespace tr
