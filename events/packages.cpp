/*
 * Runs two day-bound gift packages: claiming, paying, crash recovery, and the state of their
 * panels. For the seven-day calendar, control goes from a tile's button to its owner's claim,
 * which records the claim and a pending mark on disk before paying; the payment drops the mark,
 * and a mark left over is paid by a separate recovery call. The thirty-day package stores its Sam
 * and the claimed flag in one batch, so it needs no such mark. Progress lives in the preferences
 * and is read again before a claim is accepted, while the objects' fields serve the display. Both
 * start popups depend on the network day check.
 */
#include "events/packages.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/game_session.h"
#include "core/saturating.h"
#include "core/save_rules.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/migrate.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "ui/localized_text.h"

namespace tr {

namespace packages {

// An index outside 0..6 is clamped, so 9 yields the last gift, 2000 Sam. Counts and pictures must
// match the arrays in Cs_Pack7, which are what the tiles display; this table is what gets paid.
const Gift& gift_of_day(int index) {
    static constexpr Gift kGifts[kPack7Days] = {
        {GiftKind::Helper, 50, "Skill_Helper"},
        {GiftKind::BBong, 20, "Skill_BBong"},
        {GiftKind::Auto, 20, "Skill_Auto"},
        {GiftKind::Sam, 200, "Point_Sam"},
        {GiftKind::DungeonTickets, 30, "dungeon_ticket"},
        {GiftKind::ProtectTickets, 30, "protect_ticket5"},
        {GiftKind::Sam, 2000, "wild_ginseng_5"},
    };
    return kGifts[std::clamp(index, 0, kPack7Days - 1)];
}

// With complete = 2 and is_update true, days 0 to 2 give 0, day 3 gives 1 and days 4 to 6 give 2.
// With is_update false day 3 gives 2 as well, so nothing can be claimed. The -1 from before the
// first claim makes day 0 the next one.
int get_type(int day, int complete, bool is_update) {
    if (is_update) return day <= complete ? 0 : day == complete + 1 ? 1 : 2;
    return day > complete ? 2 : 0;
}

// Day 0 gives "D-30", day 29 gives "D-1", and from day 30 on the text is "-".
std::string residual_text(int days_since_start) {
    const int left = kPack30Days - days_since_start;
    return left <= 0 ? std::string("-") : "D-" + std::to_string(left);
}

}  // namespace packages

namespace {

constexpr const char* kPendingKey = "Pack7_pending";  // day number 1..7 of a gift not yet paid

constexpr SaveKeyRule kPackageRules[] = {
    {"Complete_Pack7", SavedAs::Int, -1, packages::kPack7Days - 1, -1},
    {kPendingKey, SavedAs::Int, 0, packages::kPack7Days, 0, OutOfRange::UseDefault},
};

void log_event(Context& c, const std::string& name) {
    if (c.analytics) c.analytics->event(name);
}

// Goes through the migrating read when the context has a plain store, otherwise straight to the
// preferences; without preferences the caller gets its default.
int read_int(Context& c, std::string_view key, int def) {
    if (!c.prefs) return def;
    return c.plain ? migrate_int(*c.plain, *c.prefs, key, def) : c.prefs->get_int(key, def);
}

}  // namespace

// The static initializer runs once, so repeated calls do not add the rules again.
void register_package_save_rules() {
    static const bool done = [] {
        add_save_key_rules(kPackageRules);
        return true;
    }();
    (void)done;
}

// --- A seven-day tile -----------------------------------------------------------------------

void Cs_Pack7Obj::Set(const Pack7Item& info) {
    inDay = info.inDay;
    inItemCount = info.inItemCount;
    inGetType = info.inGetType;
    // inDay counts from 0 while the title counts from 1: index 6 reads "DAY 7".
    if (Label* l = lbTitle.resolve()) l->set_text("DAY " + std::to_string(inDay + 1));
    if (Label* l = lbItemCount.resolve()) l->set_text("x" + std::to_string(inItemCount));
    if (Sprite* s = sprItem.resolve()) s->set_sprite(info.stItemName);
    Mng_BtnGet(inGetType);
}

// The three states exclude each other: 1 shows the live button, 2 the cover over the button, 0 the
// cover over the whole tile.
void Cs_Pack7Obj::Mng_BtnGet(int isGet) {
    inGetType = isGet;
    if (Button* b = BtnGet.resolve()) {
        b->set_active(isGet == 1);
        b->enabled = isGet == 1;
    }
    set_shown(BtnGet_Collider, isGet == 2);
    set_shown(goPnCollider, isGet == 0);
}

void Cs_Pack7Obj::Btn_Get() {
    if (inGetType != 1 || !owner) return;
    // Shown as claimed only once the claim is on the disk.
    if (owner->claim(inDay)) Mng_BtnGet(0);
}

// --- The seven-day package ------------------------------------------------------------------

Cs_Pack7* Cs_Pack7::Instance = nullptr;

void Cs_Pack7::awake() { claim_instance(Instance, this); }

Cs_Pack7::~Cs_Pack7() {
    // Cleared only while it still points here, so destroying another instance leaves the
    // registered one in place.
    if (Instance == this) Instance = nullptr;
}

bool Cs_Pack7::blCheck() const { return ctx().session && ctx().session->pack7_blCheck; }

// The stored index is clamped to -1..6. At 6 the last gift is claimed and the package's button
// disappears.
void Cs_Pack7::LoadComplete() {
    inComplete = std::clamp(read_int(ctx(), "Complete_Pack7", -1), -1, packages::kPack7Days - 1);
    set_shown(goButton, inComplete < packages::kPack7Days - 1);
}

void Cs_Pack7::OpenPanel(bool isUpdate) {
    Node* panel = goPnThis.resolve();
    UImanager* ui = UImanager::Instance;
    if (!panel || !ui || panel->active()) return;
    // The tiles are filled on the first opening only, so isUpdate has no effect later; after that
    // a tile changes through its own claim.
    if (!blOnce) {
        Initialize(isUpdate);
        blOnce = true;
    }
    ui->OpenPanel(panel, false);
    log_event(ctx(), "btn_open_panel_pack7");
}

void Cs_Pack7::Initialize(bool isUpdate) {
    LoadComplete();
    for (int d = 0; d < packages::kPack7Days; ++d) {
        Cs_Pack7Obj* tile = lstItemObj[size_t(d)];
        if (!tile) continue;
        tile->Set({.inDay = d,
                   .inItemCount = arr_inItemCount[size_t(d)],
                   .inGetType = InitGetType(d, isUpdate),
                   .stItemName = arr_stItemName[size_t(d)]});
    }
}

void Cs_Pack7::Waring() { set_shown(goWaring, blPossible); }

void Cs_Pack7::start_popup() {
    LoadComplete();
    // A finished package asks nothing of the network.
    if (inComplete <= packages::kPack7Days - 2 && xNetworkTime::isDateUpdated(ctx(), "Pack7")) {
        blPossible = true;
        Waring();
        OpenPanel(true);
    }
}

// Returns true once the claim is accepted and the payment has been run, even if the write failed,
// so the tile then turns to claimed. A refused claim changes neither the count nor the pending
// mark.
bool Cs_Pack7::claim(int day) {
    Context& c = ctx();
    if (!c.prefs || !UImanager::Instance) return false;
    // Days go in order; the count on the disk is the truth (another tile may have claimed).
    LoadComplete();
    // With inComplete = 2 only day 3 passes, so a repeated press on day 2 and a jump to day 4 are
    // both refused.
    if (day != inComplete + 1 || day >= packages::kPack7Days) return false;
    inComplete = day;
    c.prefs->set_int("Complete_Pack7", day);
    // Stored as day + 1 so that 0 can mean nothing is pending.
    c.prefs->set_int(kPendingKey, day + 1);
    // The claim's day check writes today's mark; the new count, the mark and the
    // pending gift reach the disk in one commit.
    xNetworkTime::isDateUpdated(c, "Pack7");
    if (!c.prefs->flush()) log_warning("seven-day package: the claim of day " + std::to_string(day + 1) +
                                       " could not be written; it is paid all the same");
    blPossible = false;
    Waring();
    log_event(c, "btn_get_pack7_" + std::to_string(day));
    // Must follow the flush: a stop between the two leaves the pending mark on disk, from which
    // pay_pending can still deliver the gift.
    pay(day);
    set_shown(goButton, inComplete < packages::kPack7Days - 1);
    return true;
}

// Takes the index 0..6, not the stored day number. Both claim and pay_pending end here, so the
// pending mark is dropped the same way on either path.
void Cs_Pack7::pay(int day) {
    Context& c = ctx();
    UImanager* ui = UImanager::Instance;
    if (!ui || !c.prefs) return;
    // The gift and the end of its pending mark go to disk in one commit (the flushes
    // of the boost counts and protection tickets wait for the batch's end).
    PrefBatch batch(c.prefs);
    c.prefs->remove(kPendingKey);
    const packages::Gift& g = packages::gift_of_day(day);
    switch (g.kind) {
        case packages::GiftKind::Helper: ui->Mng_Helper(true, g.count); break;
        case packages::GiftKind::BBong: ui->Mng_BBong(true, g.count); break;
        case packages::GiftKind::Auto: ui->Mng_Auto(true, g.count); break;
        case packages::GiftKind::Sam: ui->Increse_iSam(g.count); break;
        case packages::GiftKind::DungeonTickets:
            // The tickets are added directly to the manager's field, so this case also has to
            // store the count and announce the change itself.
            add_saturating(ui->Buy_Ticket_Count, g.count);
            c.prefs->set_int("Buy_Ticket_Count", ui->Buy_Ticket_Count);
            ui->Dungeon_Signal();
            game_session(world()).events.dungeon_state_changed.emit();
            break;
        case packages::GiftKind::ProtectTickets: ui->Protect_Ticket(g.count, true); break;
    }
    ui->Savefuc();
    if (!batch.commit()) log_warning("seven-day package: the gift could not be written yet; the next save retries");
}

// Paying removes the mark, so a second call reads 0 and returns. If the UI manager does not exist
// yet, the mark stays for a later call.
void Cs_Pack7::pay_pending() {
    Context& c = ctx();
    if (!c.prefs || !UImanager::Instance) return;
    const int day = c.prefs->get_int(kPendingKey, 0);
    if (day < 1 || day > packages::kPack7Days) return;
    log_warning("seven-day package: the gift of day " + std::to_string(day) + " was claimed but not paid; paying it now");
    // The mark holds 1..7 and pay takes 0..6: a stored 3 pays index 2, the 20 Auto.
    pay(day - 1);
}

// --- The thirty-day package -----------------------------------------------------------------

Cs_Pack30* Cs_Pack30::instance = nullptr;

void Cs_Pack30::awake() { claim_instance(instance, this); }

Cs_Pack30::~Cs_Pack30() {
    if (instance == this) instance = nullptr;
}

void Cs_Pack30::Btn_Open(bool start) {
    Node* panel = twScale.resolve();
    UImanager* ui = UImanager::Instance;
    if (!panel || !ui || panel->active()) return;
    // The player's own opening first closes an open dialog and is logged; the start sequence skips
    // both.
    if (!start) {
        if (ui->newDialog) ui->btn_Exit(true);
        ui->blDontSetBtns = false;
        log_event(ctx(), "btn_open_panel_pack30");
    }
    // Read before Btn_Setting, whose last step picks between claim button and grey cover from
    // inOnce.
    inOnce = read_int(ctx(), "Pack30Once", 0);
    Btn_Setting();
    ui->OpenPanel(panel, false);
    if (ui->inPack30 == 1) Show_Residual();
}

void Cs_Pack30::Btn_Setting() {
    UImanager* ui = UImanager::Instance;
    const bool owned = ui && ui->inPack30 != 0;
    const int lan = ctx().prefs ? ctx().prefs->get_int("Lan_Code", 0) : 0;
    // look also indexes the button arrays here and in Btn_State, so their order must stay Kr, En,
    // Jp. Code 3 gives 2: the shared background is hidden and the Japanese node shown. Without
    // preferences the code is 0, which gives 1.
    const int look = lan == 1 ? 0 : lan == 3 ? 2 : 1;  // Korean, any other, Japanese
    if (Sprite* bg = sprBG.resolve()) {
        bg->set_active(look != 2);
        if (look != 2) bg->set_sprite(look == 0 ? "popup_daily_pack_buy_kr" : "popup_daily_pack_get_en");
    }
    set_shown(goBG_Jp, look == 2);
    look_ = look;
    const Handle<Node>* buy[3] = {&goBtn_Buy_Kr, &goBtn_Buy_En, &goBtn_Buy_Jp};
    for (int i = 0; i < 3; ++i) set_shown(*buy[i], !owned && i == look);
    set_shown(goResidual, owned);
    if (Label* l = lbInfo.resolve())
        if (auto* text = l->get<ui::LocalizedText>()) {
            text->key = owned ? "UI_Pack30_Owned_Info" : "UI_Pack30_Info";
            text->refresh();
        }
    // look_ and owned_ must both be set before Btn_State, which works from these copies.
    owned_ = owned;
    Btn_State();
}

void Cs_Pack30::Btn_State() {
    // After today's claim the grey cover stands in the claim button's place.
    const bool claimed = owned_ && inOnce != 0;
    set_shown(goBtnInactive, claimed);
    const Handle<Node>* get[3] = {&goBtn_Get_Kr, &goBtn_Get_En, &goBtn_Get_Jp};
    for (int i = 0; i < 3; ++i) set_shown(*get[i], owned_ && !claimed && i == look_);
}

void Cs_Pack30::Show_Residual() {
    // EndTime is used here as the days elapsed since the start, not as an end date: 12 gives
    // "D-18".
    if (Label* l = lbResidual.resolve()) l->set_text(packages::residual_text(int(xNetworkTime::EndTime.count())));
}

// One handler serves both the buy and the claim buttons; ownership decides which applies. The buy
// path only emits the request and grants nothing.
void Cs_Pack30::Btn_Buy_or_Get() {
    Context& c = ctx();
    UImanager* ui = UImanager::Instance;
    if (!ui || !c.prefs) return;
    if (ui->inPack30 == 0) {
        // Bought through the store's purchase flow; its delivery calls bought().
        game_session(world()).events.purchase_wanted.emit(packages::kPack30ProductId);
        return;
    }
    // The stored flag decides, not the field left from the last opening; a second press on the
    // same day reads 1 and stops before paying.
    inOnce = read_int(c, "Pack30Once", 0);
    if (inOnce != 0) return;
    // The Sam and "claimed today" reach the disk in one commit: never paid twice.
    PrefBatch batch(c.prefs);
    add_saturating(ui->iSamPoint, packages::kPack30Sam);
    inOnce = 1;
    c.prefs->set_int("Pack30Once", 1);
    ui->Update_Label();
    ui->Savefuc();
    if (!batch.commit()) log_warning("thirty-day package: today's Sam could not be written yet; the next save retries");
    Btn_State();
    Waring();
    ui->btn_Exit(false);
    log_event(c, "pack30_" + std::to_string(xNetworkTime::EndTime.count()));
}

void Cs_Pack30::Waring() {
    UImanager* ui = UImanager::Instance;
    // Reads the stored flag rather than inOnce, so the mark is right even before the panel has
    // been opened.
    set_shown(goWaring, ui && ui->inPack30 == 1 && read_int(ctx(), "Pack30Once", 0) == 0);
}

void Cs_Pack30::start_popup() {
    // The daily check is always made: it also ends a package that ran out.
    const bool new_day = xNetworkTime::isDateUpdated_Pack30(ctx());
    UImanager* ui = UImanager::Instance;
    // inPack30 is tested after the day check because that check may just have ended the package.
    if (new_day && ui && ui->inPack30 == 1) Btn_Open(true);
    Waring();
}

void Cs_Pack30::bought() {
    // Bought today: the start day is today.
    xNetworkTime::EndTime = std::chrono::days(0);
    inOnce = read_int(ctx(), "Pack30Once", 0);
    Btn_Setting();
    Show_Residual();
    Waring();
}

}  // namespace tr
