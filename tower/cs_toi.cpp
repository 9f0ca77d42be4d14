/*
 * Runs the tower's lobby: fills pages of stage entries from the table, sends the player into a
 * battle, pays for a cleared one and keeps two timers, one refilling tickets and one resting the
 * ad entry. Entering a stage copies its data and the fighter's power into Cs_Connect, which also
 * brings the outcome flags back. ClearReward loads the progress that entries use to choose rewards
 * and locks, so it has to run before the pages are filled. The timers are saved as start moments,
 * from which isDelay works out what is left or owed after a restart.
 */
#include "tower/cs_toi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/cs_connect.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/saturating.h"
#include "core/stored_moment.h"
#include "core/ui_manager.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/resources.h"
#include "ui/cs_scrollview_helper.h"
#include "ui/cs_warning.h"

namespace tr {
namespace {


struct IntKey {
    int32_t def, min, max;
};
// A name without a rule gets the range 0 to 0, so read_int then answers 0 whatever is stored.
IntKey key_of(std::string_view name) {
    for (const SaveKeyRule& k : kToISaveRules)
        if (name == k.key) return {int32_t(k.def), int32_t(k.min), int32_t(k.max)};
    return {0, 0, 0};
}

// An int key of the tower, moved from the old plain store on first read and held to
// its range (a value outside it reads as the default).
int read_int(Context& ctx, const char* name) {
    const IntKey k = key_of(name);
    if (!ctx.prefs) return k.def;
    const int v = ctx.plain ? migrate_int(*ctx.plain, *ctx.prefs, name, k.def) : ctx.prefs->get_int(name, k.def);
    // Just the returned value is replaced here; the stored one stays as it is until something
    // writes the key again.
    if (v < k.min || v > k.max) {
        log_warning(std::string("tower: stored ") + name + " out of range; using the default");
        return k.def;
    }
    return v;
}

// Rounds down for moments before 1970 too, where plain division would round towards zero: -1500 ms
// gives -1 - 1 = -2, and 1500 ms gives 1.
int64_t floor_seconds(int64_t ms) { return ms / 1000 - (ms % 1000 < 0); }

void event(Context& ctx, std::string_view name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

std::string two_digits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

// Minutes are not wrapped into hours: 599 gives "09:59" and 7200 would give "120:00".
std::string min_sec(int seconds) { return two_digits(seconds / 60) + ":" + two_digits(seconds % 60); }

// The ticket period and the ad cooldown count in UTC seconds: a save read in another
// time zone sees the same period.
int64_t now_seconds(Context& ctx) { return ctx.clock ? floor_seconds(ctx.clock->now_unix_ms()) : 0; }

std::optional<int64_t> stored_start(Context& ctx, const char* key) {
    if (const auto ms = read_moment(ctx, key)) return floor_seconds(*ms);
    return std::nullopt;
}

// Costume index of the current pose set: the row of the tower's pose table whose idle
// picture the lumberjack wears ("p1_1", "p2_1", "p4_1", "p5_1", "p3_1", "p6_1" ...).
int costume_index() {
    // The rows do not follow the picture numbers: "p4_1" is row 2 and "p3_1" is row 4. A picture
    // outside the list falls back to row 0.
    static constexpr int kSetOfRow[14] = {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int row = 0; row < 14; ++row)
        if (Player::lan_img_p1 == "p" + std::to_string(kSetOfRow[row]) + "_1") return row;
    return 0;
}

}  // namespace

// --- A cleared battle on record ------------------------------------------------------------

void write_pending_clear(PrefStore& store, int lv, bool sub, bool doubled) {
    // Stage 37 cleared for the first time with a doubled reward is stored as "37,0,1". The flush
    // puts it on disk at once, so ClearReward can still pay if the program ends before the lobby
    // is back.
    store.set_string(kToIPendingKey,
                     std::to_string(lv) + "," + (sub ? "1" : "0") + "," + (doubled ? "1" : "0"));
    store.flush();
}

std::optional<ToIPendingClear> read_pending_clear(PrefStore& store) {
    const std::string text = store.get_string(kToIPendingKey, "");
    if (text.empty()) return std::nullopt;
    const auto pieces = Cs_CSVReader::split_fields(text);
    // The record is taken whole or not at all: exactly three pieces, a stage number inside the
    // tower and flags that are "0" or "1". Anything else reads as no record, and ClearReward then
    // deletes the key.
    if (pieces.size() != 3) return std::nullopt;
    const auto lv = Cs_CSVReader::parse_int64(pieces[0]);
    if (!lv || *lv < 1 || *lv > kToIPages * kToIStagesPerPage) return std::nullopt;
    if ((pieces[1] != "0" && pieces[1] != "1") || (pieces[2] != "0" && pieces[2] != "1")) return std::nullopt;
    return ToIPendingClear{int(*lv), pieces[1] == "1", pieces[2] == "1"};
}

// --- Packed dates and the fighter's power -----------------------------------------------------

int32_t toi_power(int32_t weapon_level, int32_t muscle_level, float muscle_passive) {
    const int32_t p = weapon_level * weapon_level * 3;
    // Weapon level 100 gives a base of 30000. With muscle level 10 and a passive of 0, the bonus
    // is 300 * (2.5 * 10) = 7500, for a power of 37500.
    const float bonus = float(p) / 100.f * ((muscle_passive + 2.5f) * float(muscle_level));
    const double total = double(p) + std::trunc(double(bonus));
    // The sum is held in a double and clamped before the cast, because converting a value beyond
    // int32 would be undefined.
    return int32_t(std::clamp(total, 0.0, double(std::numeric_limits<int32_t>::max())));
}

// --- One stage entry -----------------------------------------------------------------------

void Cs_StageInfo::Set(const ToIStageInfo& info) {
    ThisInfo = info;
    built = true;
    inLv = info.inLv;
    inTime = info.inTime;
    inMonsterCount = info.inMonsterCount;
    inTicket = info.inTicketCount;
    set_text(lbLv, "LV.[ffff00]" + std::to_string(inLv) + "[-]");
    set_text(lbTimer, std::to_string(inTime));
    set_text(lbMonsterCount, std::to_string(inMonsterCount));
    set_text(lbTicketCount, "x" + std::to_string(inTicket));
    set_text(lbTicketCount_Collider, "x" + std::to_string(inTicket));
    const Cs_ToI* toi = Cs_ToI::Instance;
    const int cleared = toi ? toi->inClearStage : 0;
    // Stages up to the highest cleared one show the repeat rewards. With 12 cleared, stage 12
    // shows the repeat set and stage 13 the first-clear set. enter makes the same choice for the
    // payout, so the two conditions must stay in step.
    if (inLv < cleared + 1) {
        inRewardCount = info.inSubRewardCount;
        arr_inRewardItemCount = info.arr_inSubRewardItemCount;
        arr_stRewardImg = info.arr_stSubRewardImg;
    } else {
        inRewardCount = info.inRewardCount;
        arr_inRewardItemCount = info.arr_inRewardItemCount;
        arr_stRewardImg = info.arr_stRewardImg;
    }
    Change_Reward(inRewardCount);
    Mng_Btn_Collider();
}

void Cs_StageInfo::Change_Reward(int end) {
    // Every slot is hidden first, so an entry filled again with fewer rewards keeps none of the
    // old ones. One index walks the pictures and the labels, so both arrays need the same length.
    for (size_t i = 0; i < arr_sprRewad.size(); ++i) {
        if (Sprite* s = arr_sprRewad[i].resolve()) s->set_active(false);
        if (Label* l = arr_lbReward[i].resolve()) l->set_active(false);
    }
    // The entry has three reward slots; a stage listing more shows its first three.
    const size_t n = std::min({size_t(std::max(end, 0)), arr_sprRewad.size(), arr_stRewardImg.size(),
                               arr_inRewardItemCount.size()});
    for (size_t i = 0; i < n; ++i) {
        if (Sprite* s = arr_sprRewad[i].resolve()) {
            s->set_sprite(arr_stRewardImg[i]);
            s->set_active(true);
        }
        if (Label* l = arr_lbReward[i].resolve()) {
            l->set_text("x" + std::to_string(arr_inRewardItemCount[i]));
            l->set_active(true);
        }
    }
}

bool Cs_StageInfo::locked() const {
    const Cs_ToI* toi = Cs_ToI::Instance;
    const int cleared = toi ? toi->inClearStage : 0;
    // The stage after the highest cleared one is open: with 12 cleared, 13 can be entered and 14
    // is locked. Stage 1 is open even with nothing cleared.
    return inLv > 1 && cleared + 1 < inLv;
}

// A cover stands in for the button it covers (the button goes while it shows).
static void show_cover(const Handle<Node>& cover, bool on) {
    Node* n = cover.resolve();
    if (!n) return;
    n->set_active(on);
    // The button is found by node name under the cover's parent, and a cover with any name but
    // goBtnCollider_Ticket is paired with the ad button. Renaming these nodes breaks the pairing.
    if (Node* parent = n->parent())
        if (Node* button = parent->find(n->name() == "goBtnCollider_Ticket" ? "Btn_Enter_Ticket" : "Btn_Enter_Ad_Infinite"))
            button->set_active(!on);
}

// Too few tickets do not cover the ticket button; that case is answered with a warning when it is
// pressed.
void Cs_StageInfo::Mng_Btn_Collider() {
    const bool lock = locked();
    show_cover(goBtnCollider_Ticket, lock);
    const Cs_ToI* toi = Cs_ToI::Instance;
    show_cover(goBtnCollider_Ad, lock || (toi && toi->blAdTimer));
}

// The end of the ad cooldown passes false here, yet a locked stage must stay covered, hence the
// second condition.
void Cs_StageInfo::Collider_Ad(bool value) { show_cover(goBtnCollider_Ad, value || locked()); }

void Cs_StageInfo::Btn_Enter_Ticket() {
    Cs_ToI* toi = Cs_ToI::get(world());
    if (!toi || !built || locked()) return;  // a covered stage is not entered, whatever pressed it
    if (toi->inTicketCount < inTicket) {
        if (UImanager* ui = UImanager::Instance)
            if (Cs_Warning* w = ui->warning()) w->Call_Warning(9);
        return;
    }
    // The price is saved and flushed before the loading page goes up. The ticket period is started
    // later, when Initialize sees blTicket on the way back.
    toi->Mng_ToI_Ticket(false, inTicket);
    enter(true);
}

void Cs_StageInfo::Btn_Enter_Ad() {
    if (!Cs_ToI::get(world()) || !built || locked()) return;
    enter(false);
}

void Cs_StageInfo::enter(bool by_ticket) {
    UImanager* ui = UImanager::Instance;
    Cs_Connect* connect = Cs_Connect::get(world());
    Cs_ToI* toi = Cs_ToI::Instance;
    if (!ui || !connect || !toi) return;
    // The battle gets its own copy, because the entry goes away when its page's list is released.
    connect->CurrentStageInfo = std::make_shared<const ToIStageInfo>(ThisInfo);
    const int32_t power = toi_power(ui->iWeaponLevel, ui->muscleLevel, game_session(world()).passives.flMusle_Percent);
    connect->CurrentPlayerInfo = std::make_shared<const ToIPlayer>(ToIPlayer{ui->Show_Weapon, costume_index(), power});
    game_session(world()).tower_power = power;
    // Decided now, against the progress before the battle; ClearReward raises inClearStage before
    // it pays and relies on this flag to tell a first clear from a repeat.
    const bool again = toi->inClearStage >= inLv;
    connect->blRewardSub = again;
    if (by_ticket) {
        event(ctx(), again ? "btn_sub_enter_ticket_ToI" : "btn_enter_ticket_ToI");
    } else {
        event(ctx(), again ? "btn_sub_enter_ad_ToI" : "btn_enter_ad_ToI");
    }
    ui->Set_Skill(false);
    if (by_ticket) connect->blTicket = true;
    // Comes last, so that everything the battle takes from Cs_Connect and the session is already
    // in place.
    ui->LoadingPage(3);
}

// --- One page -----------------------------------------------------------------------------

void Cs_StageTab::Set() {
    if (!ToI_DB) return;
    // The page shows its highest stage on top: row (position + 50 x page) goes to entry
    // 49 - position. A row that does not build stops the page there.
    for (int position = kToIStagesPerPage - 1; position >= 0; --position) {
        const size_t row = size_t(position + kToIStagesPerPage * TabIndex);
        // A table shorter than the page leaves the entries without a row unfilled, and the loop
        // goes on to the lower stages.
        if (row >= ToI_DB->size()) continue;
        const auto info = build_stage_info((*ToI_DB)[row]);
        if (!info) {
            // The logged number counts from 1 and includes the header line, so row 0 is reported
            // as 2.
            log_warning("tower: stage row " + std::to_string(row + 2) + " does not build; page " +
                        std::to_string(TabIndex + 1) + " stops there");
            return;
        }
        const size_t entry = size_t(kToIStagesPerPage - 1 - position);
        // With no list built there is no entry to fill, but the rows are still checked; that is
        // how the call from Initialize logs a broken row at the start.
        if (entry < lstStage.size() && lstStage[entry]) lstStage[entry]->Set(*info);
    }
}

void Cs_StageTab::ensure_built() {
    // Callers may ask repeatedly: a page already built is left alone. build_list makes the entries
    // first and Set then fills them, since Set skips entries that do not exist.
    if (built() || !build_list) return;
    build_list(*this);
    Set();
}

void Cs_StageTab::release() {
    if (Node* v = PnScroll.resolve()) v->destroy();
    PnScroll = {};
    content = {};
    // The entries are held as plain pointers, so they are dropped together with the list they
    // belong to.
    lstStage.clear();
}

void Cs_StageTab::on_enable() { ensure_built(); }
void Cs_StageTab::on_disable() { release(); }

void Cs_StageTab::Collider_Ad(bool value) {
    // Reaches just the entries that exist now. A list built later picks up the cooldown from
    // blAdTimer when its entries are set.
    for (Cs_StageInfo* s : lstStage)
        if (s) s->Collider_Ad(value);
}

int Cs_StageTab::focus_index() const {
    const Cs_ToI* toi = Cs_ToI::Instance;
    const int cleared = toi ? toi->inClearStage : 0;
    // Gives the entry of the next stage to beat, counted from the top. With 72 cleared, page index
    // 1 gives 50 - 72 + 49 = 27, which is stage 73. Pages already finished clamp to the top entry,
    // and pages not yet reached clamp to the bottom one.
    return std::clamp(kToIStagesPerPage * TabIndex - cleared + kToIStagesPerPage - 1, 0, kToIStagesPerPage - 1);
}

void Cs_StageTab::SetScrollFocus() { start_routine(CrtScrollFocus()); }

Routine Cs_StageTab::CrtScrollFocus() {
    // The content is looked up after the wait, so a page released during that frame is not
    // scrolled.
    co_await next_frame();
    // One entry in from either end, so the list fills the view at both ends.
    if (Node* c = content.resolve())
        if (auto* helper = c->get<Cs_ScrollviewHelper>())
            helper->CenterOn(std::clamp(focus_index(), 1, kToIStagesPerPage - 2));
}

// --- The lobby -------------------------------------------------------------------------------

Cs_ToI* Cs_ToI::Instance = nullptr;

void Cs_ToI::awake() { claim_instance(Instance, this); }

Cs_ToI::~Cs_ToI() {
    // An object destroyed after a newer one has taken over must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

Cs_ToI* Cs_ToI::get(World& world) {
    // When no instance has been claimed yet, the world is searched and the first live lobby found
    // is kept for later calls.
    if (Instance) return Instance;
    world.for_each_behaviour([](Behaviour& b) {
        if (!Instance)
            if (auto* c = dynamic_cast<Cs_ToI*>(&b); c && !c->node().destroying()) Instance = c;
    });
    if (!Instance) log_debug("Cs_ToI == null");
    return Instance;
}

void Cs_ToI::pay(UImanager& ui, const std::string& kind, int amount) {
    // A kind that matches no branch pays nothing. The two counters kept here are written without a
    // flush, because the batch in ClearReward commits them with the rest.
    if (kind == "Skill_BBong") {
        ui.Mng_BBong(true, amount);
    } else if (kind == "Skill_Auto") {
        ui.Mng_Auto(true, amount);
    } else if (kind == "Skill_Helper") {
        ui.Mng_Helper(true, amount);
    } else if (kind == "ToI_Sam") {
        ui.Increse_iSam(amount);
    } else if (kind == "ToI_Protect") {
        // The protection tickets of the axe enhancement, kept under "protect".
        add_saturating(ui.inProtectTicket, std::max(amount, 0));
        if (PrefStore* s = ctx().prefs) s->set_int("protect", ui.inProtectTicket);
    } else if (kind == "ToI_Dungeon") {
        add_saturating(ui.Buy_Ticket_Count, std::max(amount, 0));
        if (PrefStore* s = ctx().prefs) s->set_int("Buy_Ticket_Count", ui.Buy_Ticket_Count);
    }
}

void Cs_ToI::ClearReward() {
    inClearStage = read_int(ctx(), "ClearStage_ToI");
    Cs_Connect* connect = Cs_Connect::instance;
    UImanager* ui = UImanager::Instance;
    PrefStore* store = ctx().prefs;
    if (!ui || !store) return;
    // The battle in this run, or one cleared before the program ended on the way back.
    std::shared_ptr<const ToIStageInfo> stage;
    bool sub = false, doubled = false;
    const auto pending = read_pending_clear(*store);
    // The battle of this run wins over the record on disk, so a clear present in both places is
    // paid once.
    if (connect && connect->blClear && connect->CurrentStageInfo) {
        stage = connect->CurrentStageInfo;
        sub = connect->blRewardSub;
        doubled = connect->blDouble;
    } else if (pending) {
        if (ctx().resources) {
            const CsvTable table = Cs_CSVReader::Read(*ctx().resources, "ToI_DB");
            // Stage numbers start at 1 and rows at 0. The row must also carry the recorded stage
            // number, or nothing is paid for it.
            if (pending->lv >= 1 && size_t(pending->lv) <= table.size())
                if (auto info = build_stage_info(table[size_t(pending->lv - 1)]); info && info->inLv == pending->lv)
                    stage = std::make_shared<const ToIStageInfo>(std::move(*info));
        }
        if (!stage) log_warning("tower: the cleared stage on record is not in the table; nothing to pay");
        sub = pending->sub;
        doubled = pending->doubled;
    }
    if (!stage) {
        if (store->has(kToIPendingKey)) {  // spent, damaged or not in the table
            store->remove(kToIPendingKey);
            store->flush();
        }
        return;
    }
    if (inClearStage < stage->inLv) {
        // Replaying a lower stage does not reduce the progress. The cap matters because read_int
        // would turn a value above the range into the default, losing the progress.
        store->set_int("ClearStage_ToI", std::min(stage->inLv, key_of("ClearStage_ToI").max));
        inClearStage = read_int(ctx(), "ClearStage_ToI");
    }
    const auto& kinds = sub ? stage->arr_stSubRewardImg : stage->arr_stRewardImg;
    const auto& amounts = sub ? stage->arr_inSubRewardItemCount : stage->arr_inRewardItemCount;
    const int times = doubled ? 2 : 1;
    // The progress, every part paid and the end of the record go to disk in one
    // commit, before the player sees them: the boost parts ask for their own flushes,
    // which the batch holds, so a stop in the middle leaves the stage to pay whole at
    // the next start, and a second start of the scene pays nothing again.
    PrefBatch batch(store);
    for (size_t i = 0; i < kinds.size() && i < amounts.size(); ++i) {
        if (kinds[i].empty()) continue;
        // Doubling is done in 64 bits and clamped afterwards, so a large amount cannot overflow
        // int.
        pay(*ui, kinds[i], int(std::clamp<int64_t>(int64_t{amounts[i]} * times, INT32_MIN, INT32_MAX)));
    }
    // Removed inside the batch: if the record went to disk separately, a stop in between could
    // lose the rewards or pay them twice.
    store->remove(kToIPendingKey);
    ui->Savefuc();
    if (!batch.commit()) log_warning("tower: the cleared stage's rewards could not be written yet; the next save retries");
    // Without this, another call in the same run would take the first branch above and pay again.
    if (connect) connect->blClear = false;
}

void Cs_ToI::Initialize() {
    if (read_int(ctx(), "New_ToI") == 0) {
        if (Node* n = goNewMark.resolve()) n->set_active(true);
    }
    // The table and the ticket count have to be loaded before the pages and timers below, which
    // read both.
    if (ctx().resources) ToI_DB = Cs_CSVReader::Read(*ctx().resources, "ToI_DB");
    inTicketCount = read_int(ctx(), "TicketCount_ToI");
    show_tickets();
    for (size_t i = 0; i < lstStageTab.size(); ++i) {
        lstStageTab[i]->TabIndex = int(i);
        lstStageTab[i]->ToI_DB = &ToI_DB;
        lstStageTab[i]->Set();
    }
    Cs_Connect* connect = Cs_Connect::instance;
    if (connect && connect->blMoveScene) {
        connect->blMoveScene = false;
        // Back from a battle: the timer of the other way in keeps running.
        if (connect->blTicket || connect->blAd) {
            // The timer of the way just used is not resumed here; the blEnd branch below deals
            // with it.
            const int other = connect->blTicket ? 1 : 0;
            if (const int t = isDelay(other)) Delay(other, t);
        }
    } else {
        Set_Delay();
    }
    if (connect && connect->blEnd) {
        OpenPanel(true);
        if (connect->blTicket) {
            Delay(0, 0);
        } else if (connect->blAd && !blAdTimer) {
            // A cooldown already counting down is not started afresh.
            Delay(1, 0);
        }
        // The flags are cleared after their last use, so the next start of the lobby does not
        // treat this battle as a new return.
        connect->Reset();
    }
}

void Cs_ToI::show_tickets() { set_text(lbTicketCount, std::to_string(inTicketCount) + "/100"); }

void Cs_ToI::OpenPanel(bool reuse) {
    if (PrefStore* s = ctx().prefs) {
        // Marks the tower as seen, so Initialize no longer shows the new mark at later starts.
        s->set_int("New_ToI", 1);
    }
    if (Node* n = goNewMark.resolve()) n->set_active(false);
    if (UImanager* ui = UImanager::Instance)
        if (Node* p = goPnToI.resolve()) ui->OpenPanel(p);
    SetTab(InitTabIndex());
    if (!reuse) event(ctx(), "btn_open_panel_ToI");
}

int Cs_ToI::InitTabIndex() {
    const int c = inClearStage;
    if (c <= 50) inPageNumber = 0;
    else if (c <= 100) inPageNumber = 1;
    else if (c <= 150) inPageNumber = 2;
    else if (c <= 200) inPageNumber = 3;
    else if (c <= 250) inPageNumber = 4;
    else if (c <= 300) inPageNumber = 5;
    else if (c <= 349) inPageNumber = 6;
    else if (c <= 400) inPageNumber = 7;
    else if (c <= 450) inPageNumber = 8;
    else if (c <= 499) inPageNumber = 9;
    return inPageNumber;
}

void Cs_ToI::Btn_SeletTab(Node* goBtn) {
    if (!goBtn) return;
    if (goBtn->name() == "Btn_Left_Page") {
        if (inPageNumber != 0) --inPageNumber;
    } else if (goBtn->name() == "Btn_Right_Page") {
        if (inPageNumber < inLastPageNumber) ++inPageNumber;
    } else {
        return;
    }
    SetTab(inPageNumber);
}

Cs_StageInfo* Cs_ToI::entry_of(int stage) {
    if (stage < 1) return nullptr;
    // Stage 73 is on page 1 at position 22, and since the highest stage is on top its entry is 49
    // - 22 = 27.
    const size_t page = size_t((stage - 1) / kToIStagesPerPage), position = size_t((stage - 1) % kToIStagesPerPage);
    if (page >= lstStageTab.size()) return nullptr;
    Cs_StageTab& tab = *lstStageTab[page];
    tab.ensure_built();
    const size_t entry = size_t(kToIStagesPerPage) - 1 - position;
    return entry < tab.lstStage.size() ? tab.lstStage[entry] : nullptr;
}

void Cs_ToI::SetTab(int index) {
    for (const auto& h : arr_goPnSelect)
        if (Node* n = h.resolve()) n->set_active(false);
    // Only the page shown keeps a list (one built for a test or a video stays otherwise).
    for (size_t i = 0; i < lstStageTab.size(); ++i)
        if (int(i) != index) lstStageTab[i]->release();
    set_text(lbSelectPage, std::to_string(inPageNumber + 1));
    if (index < 0 || size_t(index) >= arr_goPnSelect.size()) return;
    if (Node* n = arr_goPnSelect[size_t(index)].resolve()) n->set_active(true);
    if (size_t(index) < lstStageTab.size()) lstStageTab[size_t(index)]->SetScrollFocus();
}

void Cs_ToI::Mng_ToI_Ticket(bool plus, int value) {
    // The sum is taken in 64 bits and held between 0 and the save rule's maximum, so spending more
    // than the purse holds leaves 0.
    inTicketCount = int(std::clamp<int64_t>(int64_t{inTicketCount} + (plus ? value : -int64_t{value}), 0,
                                            key_of("TicketCount_ToI").max));
    if (PrefStore* s = ctx().prefs) {
        s->set_int("TicketCount_ToI", inTicketCount);
        s->flush();
    }
    show_tickets();
}

void Cs_ToI::Set_Delay() {
    // The test for 0 is needed because Delay takes a time of 0 as an order to start a new period.
    for (int index = 0; index < 2; ++index)
        if (const int t = isDelay(index)) Delay(index, t);
}

// Returns the seconds left on a timer, or 0 when nothing is left to resume. For tickets it also
// pays out the periods that passed while the game was closed, so calling it can change and save
// the purse.
int Cs_ToI::isDelay(int index) {
    if (index == 0 && inTicketCount >= kMaxTickets) return 0;
    const auto start = stored_start(ctx(), arr_stDelayType[size_t(index)]);
    const int length = arr_inDelayTime[size_t(index)];
    if (!start) {
        // Tickets below 100 with no period on record (a run quit midway): one starts now,
        // so the purse never stops filling.
        if (index == 0) Delay(0, 0);
        // Delay has already started the countdown for tickets, so 0 tells the caller not to start
        // it a second time.
        return 0;
    }
    const int64_t elapsed = now_seconds(ctx()) - *start;
    // A clock set back makes the elapsed time negative; the wait is then held to one full period
    // instead of growing.
    if (elapsed < length) return int(std::min<int64_t>(length - elapsed, length));
    if (index == 1) return 0;
    const int granted = Give_Ticket(elapsed);
    if (inTicketCount >= kMaxTickets) return 0;
    // With a period of 600 s and 1500 s gone, two tickets are granted and 600 + 1200 - 1500 = 300
    // s remain. The elapsed time was measured from the old start, so the granted periods are added
    // back.
    return int(std::min<int64_t>(length + int64_t{granted} * length - elapsed, length));
}

int Cs_ToI::Give_Ticket(int64_t lastTime) {
    const int length = arr_inDelayTime[0];
    const int64_t periods = std::max<int64_t>(lastTime, 0) / length;
    // Capped while still 64-bit, so a very long absence cannot overflow the cast to int.
    const int granted = int(std::min<int64_t>(periods, kMaxTickets));
    inTicketCount = std::min(saturating_add(inTicketCount, granted), kMaxTickets);
    if (PrefStore* s = ctx().prefs) {
        s->set_int("TicketCount_ToI", inTicketCount);
        // The granted periods are spent: the period on record moves on by them, so a
        // second start of the game before it ends does not grant them again.
        if (const auto start = stored_start(ctx(), arr_stDelayType[0])) {
            if (inTicketCount >= kMaxTickets) {
                s->set_string(arr_stDelayType[0], "");
            } else {
                // Moves the start by whole periods instead of setting it to now, which keeps the
                // part already waited: after 1500 s it moves 1200 s, and 300 s still count.
                s->set_string(arr_stDelayType[0], pack_unix_ms((*start + int64_t(periods) * length) * 1000));
            }
        }
        s->flush();
    }
    show_tickets();
    // Returns the periods that passed, not the tickets added, which the full purse may have cut
    // short.
    return int(std::min<int64_t>(periods, INT32_MAX));
}

void Cs_ToI::Delay(int index, int time) {
    if (index < 0 || index > 1) return;
    if (index == 0 && inTicketCount >= kMaxTickets) return;
    const int length = arr_inDelayTime[size_t(index)];
    // A time of 0 starts a full period now and records its start. Another value resumes a running
    // period and leaves the recorded start alone, so a restart does not lengthen the wait.
    if (time == 0) {
        time = length;
        if (PrefStore* s = ctx().prefs; s && ctx().clock) {
            s->set_string(arr_stDelayType[size_t(index)], pack_device_now(ctx()));
            s->flush();
        }
    }
    time = std::min(time, length);
    if (index == 0) {
        blTicketTimer = true;
        if (Node* n = goTicketTimer.resolve()) n->set_active(true);
    } else {
        // Set before the covers go up, so that entries built from now on are covered too.
        blAdTimer = true;
        if (Node* n = goAdTimer.resolve()) n->set_active(true);
        for (Cs_StageTab* tab : lstStageTab) tab->Collider_Ad(true);
    }
    // One countdown per timer: a second routine left running would finish separately and grant an
    // extra ticket.
    if (timers_[size_t(index)]) stop_routine(timers_[size_t(index)]);
    time_left_[size_t(index)] = time;
    timers_[size_t(index)] = start_routine(CrtDelay(index, float(time)));
}

void Cs_ToI::show_time(int index, int seconds) {
    time_left_[size_t(index)] = seconds;
    set_text(arr_lbDelayTimer[size_t(index)], min_sec(seconds));
}

Routine Cs_ToI::CrtDelay(int index, float time) {
    while (time > 0) {
        // The second is taken off before it is shown, so a 600 s wait opens at 09:59 and 00:00
        // stays up for the last second.
        time -= 1;
        show_time(index, int(time));
        co_await wait_seconds(1);
    }
    // Cleared before Delay is called below, which would otherwise stop this very routine while it
    // is still running.
    timers_[size_t(index)] = 0;
    if (index == 1) {
        blAdTimer = false;
        if (Node* n = goAdTimer.resolve()) n->set_active(false);
        for (Cs_StageTab* tab : lstStageTab) tab->Collider_Ad(false);
        co_return;
    }
    inTicketCount = std::min(saturating_add(inTicketCount, 1), kMaxTickets);
    if (PrefStore* s = ctx().prefs) {
        s->set_int("TicketCount_ToI", inTicketCount);
        if (inTicketCount >= kMaxTickets) s->set_string(arr_stDelayType[0], "");
        s->flush();
    }
    show_tickets();
    if (inTicketCount >= kMaxTickets) {
        blTicketTimer = false;
        if (Node* n = goTicketTimer.resolve()) n->set_active(false);
    } else {
        // The next period starts as this one ends, and the chain goes on until the purse is full.
        Delay(0, 0);
    }
}

}  // namespace tr
