// The chopping screen's side of the dungeon: the panel with its daily free tickets, how
// tickets pay for a run (free first, one free topped up with bought ones), the three
// difficulties and their axe levels, entry with tickets or through a rewarded video,
// the damage a run starts with, the badge, and the payout when the screen is back.
#include <cmath>
#include <limits>
#include <string>

#include "core/cs_delay.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/sound_manager.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "dungeon/dungeon_manager.h"
#include "dungeon/dungeon_reward_store.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "ui/cs_warning.h"

namespace tr {

namespace {

constexpr int kFreeTicketsADay = 2;

int32_t sat32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}
// Converting a float outside the int32_t range is undefined in C++, so both ends are clamped first
// and NaN becomes 0. The upper literal rounds to 2147483648 as a float, the first value that no
// longer fits.
int32_t trunc32(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

void log_event(Context& ctx, std::string_view name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

void set_alpha(const Handle<Sprite>& h, float a) {
    if (Sprite* s = h.resolve()) s->color = {1, 1, 1, a};
}

// The row of a pressed button named prefix + digit, or -1.
int row_of(const Button* b, std::string_view prefix) {
    if (!b) return -1;
    const std::string& n = b->name();
    // The exact length matters because "Btn_Enter_Dungeon_Ad0" also starts with
    // "Btn_Enter_Dungeon". "Btn_Info2" with the prefix "Btn_Info" gives row 2.
    if (n.size() != prefix.size() + 1 || n.compare(0, prefix.size(), prefix) != 0) return -1;
    const int row = n.back() - '0';
    return row >= 0 && row < 3 ? row : -1;
}

void store_tickets(Context& ctx, const UImanager& ui, bool free, bool bought) {
    if (!ctx.prefs) return;
    if (free) ctx.prefs->set_int("Ticket_Count", ui.Ticket_Count);
    if (bought) ctx.prefs->set_int("Buy_Ticket_Count", ui.Buy_Ticket_Count);
    ctx.prefs->flush();
}

// Whether the tickets held cover a row's price (the ad button asks before any video).
bool tickets_cover(const UImanager& ui, int need) {
    const int t = ui.Ticket_Count, b = ui.Buy_Ticket_Count;
    if (need <= 1) return !(t <= 0 && b <= 0);
    // Any price above 1 is judged as 2, the highest in kDungeonRows. One free and one bought
    // ticket cover it, as do two of either kind; one free and none bought do not. This must agree
    // with pay_tickets, or a video could be shown for a run that cannot be paid.
    return !(t <= 1 && b <= 1 && (t <= 0 || b <= 0));
}

}  // namespace

// Pays `need` tickets; false (nothing changed) when they do not suffice.
static bool pay_tickets(UImanager& ui, int need) {
    int& t = ui.Ticket_Count;
    int& b = ui.Buy_Ticket_Count;
    Context& ctx = ui.ctx();
    // Tested first so that a single free ticket is used up before bought ones: price 2 with 1 free
    // and 3 bought leaves 0 free and 2 bought. Were the bought-only case tried earlier, the free
    // ticket would stay and 2 bought ones would go.
    if (need > 1 && t == 1 && b >= need - 1) {
        b = b - need + 1;
        t = 0;
        store_tickets(ctx, ui, true, true);
    } else if (t >= need) {
        t -= need;
        store_tickets(ctx, ui, true, false);
    } else if (b >= need) {
        b -= need;
        store_tickets(ctx, ui, false, true);
    } else {
        return false;
    }
    // Emitted after both counters are final, because the badge is recomputed from them.
    game_events(ui.world()).dungeon_state_changed.emit();
    return true;
}

bool UImanager::DungeonTicket(int need) {
    if (pay_tickets(*this, need)) return true;
    if (Cs_Warning* w = warning()) w->Call_Warning(6);
    return false;
}

// Pays without a warning, since enter_dungeon_ad has already asked tickets_cover before the video
// started.
void UImanager::Mng_DungeonTicket(int need) { (void)pay_tickets(*this, need); }

void UImanager::Btn_Buy_Ticket() {
    btn_Exit(true);
    // The shop opens on its ticket tab; it is another feature's panel, so it is asked for.
    game_events(world()).shop_page_wanted.emit(3);
    log_event(ctx(), "btn_buy_dungeon_ticket");
}

void UImanager::Panel_on() {
    // The count is set to two, not raised by two, so unused free tickets do not pile up over days.
    // The check writes its own day mark, so a second opening on the same day refills nothing;
    // bought tickets are left alone.
    if (xNetworkTime::isDateUpdated(ctx())) {
        Ticket_Count = kFreeTicketsADay;
        store_tickets(ctx(), *this, true, false);
        game_events(world()).dungeon_state_changed.emit();
    }
    switch (Ticket_Count) {
        case 2:
            set_alpha(coupon_Image_1, 1);
            set_alpha(coupon_Image_2, 1);
            break;
        case 1: set_alpha(coupon_Image_2, 0.5f); break;
        case 0:
            set_alpha(coupon_Image_1, 0.5f);
            set_alpha(coupon_Image_2, 0.5f);
            break;
        default: break;
    }
    if (Label* l = Purchased_Ticket.resolve()) l->set_text(format_n0(int64_t(Buy_Ticket_Count)).view());
    Node* panel = In_Dungeon_Panel.resolve();
    // With the panel already open, only the ticket pictures and the bought count are refreshed.
    if (!panel || panel->active()) return;
    blDontSetBtns = false;
    if (newDialog) btn_Exit(false);
    OpenPanel(panel, false);
    log_event(ctx(), "btn_dungeon");
}

static void level_warning(UImanager& ui, const DungeonRow& row) {
    if (Label* l = ui.lbWarning_Info.resolve()) l->set_text(ui.ctx().loc ? ui.ctx().loc->get(row.warning_key) : row.warning_key);
    ui.OpenPanel(ui.Warning_Dungeon_Panel.resolve(), false);
}

// The level is tested before payment, so a refused entry costs no ticket. The type and the ad flag
// must be set before In_Dungeon, which works out the damage from the type and copies the flag to
// the session. Row -1, from a button name that did not match, is ignored.
void UImanager::enter_dungeon(int r) {
    if (r < 0 || r > 2) return;
    const DungeonRow& row = kDungeonRows[r];
    if (iWeaponLevel < row.min_axe_level) return level_warning(*this, row);
    if (!DungeonTicket(row.tickets)) return;
    DungeonManager& dm = DungeonManager::ensure(world());
    dm.dungeonTpye = row.type;
    dm.blAdReward = false;
    dm.In_Dungeon();
    log_event(ctx(), row.ticket_event);
}

void UImanager::enter_dungeon_ad(int r) {
    if (r < 0 || r > 2) return;
    const DungeonRow& row = kDungeonRows[r];
    if (iWeaponLevel < row.min_axe_level) return level_warning(*this, row);
    if (!tickets_cover(*this, row.tickets)) {
        if (Cs_Warning* w = warning()) w->Call_Warning(6);
        return;
    }
    DungeonManager::ensure(world()).dungeonTpye = row.type;
    // The ad controller plays the video (sound, pause flag, count, failure toast, its
    // analytics event); the row's entry follows when it reports the video watched.
    game_events(world()).ad_requested.emit(row.ad_button, -1);
}

// A watched entry video: the row's tickets are paid and the run starts, doubled.
void UImanager::dungeon_video_watched(int row) {
    if (row < 0 || row > 2) return;
    DungeonManager* dm = DungeonManager::Instance;
    if (!dm) return;
    Mng_DungeonTicket(kDungeonRows[row].tickets);
    dm->blAdReward = true;
    dm->In_Dungeon();
}

// The three rows share one handler each for ticket, video and info; the digit ending the pressed
// button's name picks the row.
void UImanager::Btn_Enter_Dungeon() { enter_dungeon(row_of(world().current_button(), "Btn_Enter_Dungeon")); }
void UImanager::Btn_Enter_Dungeon_Ad() { enter_dungeon_ad(row_of(world().current_button(), "Btn_Enter_Dungeon_Ad")); }
void UImanager::Btn_Info() { Set_Dungen_Info(row_of(world().current_button(), "Btn_Info")); }

// Base damage before the difficulty factor. With AddPoint 1, axe level 100 and enemy level 5, `p`
// is 100 and `base` is 100 * 100 + 5 * 20 = 10100. With muscle level 2 and flMusle_Percent 0, the
// bonus is 2.5% of base per level, 505, for a total of 10605.
int32_t UImanager::Calc_Dungeon_Damage() {
    const int32_t w = iWeaponLevel;
    // Products are formed in 64 bits and clamped to 32, so large levels stop at the limit instead
    // of wrapping to a negative damage.
    const int32_t p = sat32(int64_t{AddPoint} * w);
    const int32_t base = sat32(int64_t{p} * w + trunc32(iEnemyLevel * ((float(p) / 100.f) * 20.f)));
    const float q = game_session(world()).passives.flMusle_Percent;
    const float bonus = ((float(base) / 100.f) * (q + 2.5f)) * float(muscleLevel);
    Temp2 = bonus;
    return sat32(int64_t{base} + trunc32(bonus));
}

void UImanager::Set_Dungen_Info(int type) {
    if (type < 0 || type > 2) return;
    const DungeonRow& row = kDungeonRows[type];
    Localization* loc = ctx().loc;
    if (Sprite* s = sprAxe_Dungeon_Info.resolve()) s->set_sprite("item" + std::to_string(Show_Weapon));
    const std::string name_key = "Weapon_" + std::to_string(Show_Weapon);
    if (Label* l = lbAxeName_Dungeon_Info.resolve()) l->set_text(loc ? loc->get(name_key) : name_key);
    // This is the base figure, the same for all three rows; Init_Damage applies the 1.5 or 2 times
    // factor only on entry.
    if (Label* l = lbAxe_Damage.resolve()) l->set_text(format_n0(int64_t(Calc_Dungeon_Damage())).view());
    if (Label* l = lbInfo_Dungeon_Info.resolve()) l->set_text(loc ? loc->get(row.info_key) : row.info_key);
    OpenPanel(goDungeonInfo.resolve(), false);
    log_event(ctx(), row.info_event);
}

void UImanager::Dungeon_Signal() {
    Node* dot = Signal[5].resolve();
    if (!dot) return;
    // Row 0 has the lowest level and a price of one ticket, so when it is out of reach the other
    // rows are too.
    dot->set_active(iWeaponLevel >= kDungeonRows[0].min_axe_level && (Ticket_Count > 0 || Buy_Ticket_Count > 0));
}

void UImanager::DungeonReward() {
    Context& c = ctx();
    DungeonManager* dm = DungeonManager::Instance;
    // A result kept in the store (the game stopped between the run and this payout)
    // is paid like one in the live record.
    PendingDungeonReward pending;
    const bool live = dm && dm->blReward;
    if (live) {
        pending = {dm->loReward, int(dm->dungeonTpye), dm->blAdReward};
    } else if (!(c.prefs && read_pending_dungeon_reward(*c.prefs, pending))) {
        return;
    }
    log_info("dungeon reward " + std::to_string(pending.points));
    Point(true, pending.points);
    game_events(world()).dungeon_paid.emit(pending.points);
    if (c.prefs) {
        c.prefs->set_string("Point", std::to_string(iPoint));
        clear_pending_dungeon_reward(*c.prefs);
        c.prefs->flush();  // the points and the end of the pending result together
    }
    if (dm) {
        dm->loReward = 0;
        dm->blReward = false;
    }
    if (SoundManager* s = SoundManager::find(world())) s->Play_Music(SoundManager::BG_Sound);
    if (pending.type >= 1 && pending.type <= 3 && pending.ad)
        if (Cs_Delay* d = Cs_Delay::Instance(world())) d->BtnClick(pending.type + 3);
    if (dm) {
        dm->blAdReward = false;
        dm->dungeonTpye = DungeonType::none;
    }
}

}  // namespace tr
