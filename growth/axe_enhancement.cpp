/*
 * Runs axe enhancement: each axe entry holds a level from +0 to +30, a try paid with Sam or a
 * watched video moves it up or down, and the level sets the axe's luck. Entries are dressed and
 * loaded when the save is read, and tapping one makes it the controller's selected item, on which
 * the panel, the try and the result screen all work. A try rolls against a limit for the level and
 * payment, changes the level or spends a protection ticket, refreshes the labels and then saves
 * everything in one commit. Closing the enhancement panel clears the selection, so operations that
 * need an item then do nothing until one is chosen again.
 */
#include "growth/axe_enhancement.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/game_events.h"
#include "core/game_session.h"
#include "core/saturating.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "engine/util/random.h"
#include "platform/platform.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

// --- Rules --------------------------------------------------------------------------------

namespace axe_enhancement {
namespace {

// Number for the luck text only; game code gets kLuckPercent instead. Up to +20 it is 500 times
// the other table (+7: 0.016 gives 8), but from +21 the two part (+21 shows 47 for 0.09), so
// neither can be computed from the other and both must be edited together.
constexpr int kShownLuck[kMaxLevel + 1] = {0,  1,  2,  3,  4,  5,  6,  8,  10, 12, 14, 16, 18, 21, 24, 27,
                                           30, 33, 36, 39, 42, 47, 52, 57, 62, 67, 72, 77, 83, 90, 100};
constexpr float kLuckPercent[kMaxLevel + 1] = {
    0,     0.002f, 0.004f, 0.006f, 0.008f, 0.01f, 0.012f, 0.016f, 0.02f, 0.024f, 0.028f,
    0.032f, 0.036f, 0.042f, 0.048f, 0.054f, 0.06f, 0.066f, 0.072f, 0.078f, 0.084f,
    0.09f,  0.1f,   0.11f,  0.12f,  0.13f,  0.14f, 0.15f,  0.162f, 0.176f, 0.196f};

// Chances out of 100 for a run of levels, one for each way to pay.
struct LimitRow {
    int top_level;  // the row holds the levels up to this one
    int sam, ad;
};
// Rows must stay in ascending top_level, because success_limit takes the first one that fits. The
// last row ends at 29, the highest level from which a try can still be made.
constexpr LimitRow kLimits[] = {{2, 100, 100}, {5, 80, 40}, {10, 70, 30}, {15, 30, 15},
                                {20, 20, 10},  {25, 10, 3}, {28, 7, 2},   {29, 5, 1}};

}  // namespace

// Out-of-range levels are clamped, so Label_Update and other callers cannot index past the table.
int shown_luck(int level) { return kShownLuck[std::clamp(level, 0, kMaxLevel)]; }
float luck_percent(int level) { return kLuckPercent[std::clamp(level, 0, kMaxLevel)]; }

// Highest roll from 1 to 100 that still succeeds. For level 7 the rows ending at 2 and 5 are
// passed over and the row ending at 10 answers: 70 with Sam, 30 with a video. A negative level or
// an unknown type gives 0, which no roll can meet.
int success_limit(int level, int type) {
    if (level < 0 || (type != Sam && type != Ad)) return 0;
    for (const LimitRow& r : kLimits)
        if (level <= r.top_level) return type == Sam ? r.sam : r.ad;
    return 0;  // +30 cannot go higher
}

// The colour changes on the step into a new band: +7 is still green and +8 blue, +16 blue and +17
// purple, +26 purple and +27 red.
std::string frame_sprite(int level) {
    if (level <= 0) return "";
    if (level <= 7) return "spr_back_green";
    if (level <= 16) return "spr_back_blue";
    if (level <= 26) return "spr_back_purple";
    return "spr_back_red";
}

}  // namespace axe_enhancement

namespace {

using namespace game_layout;
namespace ae = axe_enhancement;

// The result opens while the enhancement panel is up, and the shortage panel can be opened from
// it, so both get a greater depth than the panel below them.
constexpr int kPanelDepth = 46, kResultDepth = 48, kShortageDepth = 50;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr const char* kTicketKey = "protect";

// The level keys of every axe ("Item-5" … "Item166"), with their rules.
const std::vector<SaveKeyRule>& level_rules() {
    // Static and built before the rules, so the key strings live as long as the rules made from
    // them. Both lists are filled once, on the first call.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (int id = UImanager::META_AXE_MIN; id <= UImanager::META_AXE_COUNT; ++id) v.push_back("Item" + std::to_string(id));
        return v;
    }();
    static const std::vector<SaveKeyRule> rules = [] {
        std::vector<SaveKeyRule> v;
        for (const std::string& n : names) v.push_back({n, SavedAs::Int, 0, ae::kMaxLevel, 0});
        return v;
    }();
    return rules;
}

void log_analytics(Context& ctx, const std::string& name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

std::string luck_line(World& w, int level) {
    return ui::text(w, "G_Ax_Info_Luck") + " +" + std::to_string(ae::shown_luck(level));
}

// An empty frame name hides the sprite instead of assigning a picture that has no name.
void show_frame(Sprite* s, int level) {
    if (!s) return;
    const std::string f = ae::frame_sprite(level);
    s->set_active(!f.empty());
    if (!f.empty()) s->set_sprite(f);
}

// Ticket count on disk with the change (other features add tickets through this too).
void save_tickets(UImanager& ui) {
    // Only sets the value and does not flush. Protect_Ticket flushes right after it, while a try
    // leaves the write to its closing Savefuc so the ticket and the level go out together.
    if (PrefStore* p = ui.ctx().prefs) p->set_int(kTicketKey, ui.inProtectTicket);
}

}  // namespace

// --- Tickets (UImanager) ------------------------------------------------------------------

void UImanager::Protect_Ticket(int count, bool increse) {
    // A negative count is treated as 0 in both directions, so it can never turn a gain into a loss
    // or the reverse. Spending stops at zero: 3 tickets less 5 leaves 0.
    if (increse) {
        add_saturating(inProtectTicket, std::max(count, 0));
    } else {
        inProtectTicket = std::max(0, inProtectTicket - std::max(count, 0));
        log_analytics(ctx(), "use_protect_ticket");
    }
    if (Cs_Inventory* c = Cs_Inventory::instance(world()))
        if (Label* l = c->lbProtectTicket.resolve()) l->set_text("(" + std::string(format_n0(inProtectTicket).view()) + ")");
    save_tickets(*this);
    if (PrefStore* p = ctx().prefs) p->flush();
}

// --- One entry ----------------------------------------------------------------------------

void Cs_ItemInfo::Load() {
    // "Item" + id: the id is what follows the first four characters.
    const std::string& name = node().name();
    // The sign is part of the number, so "Item-5" gives -5 and "Item12" gives 12. A name of four
    // characters or fewer gives 0.
    index = name.size() > 4 ? std::atoi(name.c_str() + 4) : 0;
    PrefStore* prefs = ctx().prefs;
    PrefStore* plain = ctx().plain;
    // Moves a level from the plain store into prefs. A value already in prefs wins and the plain
    // one is just dropped. The flush order matters: if the prefs write fails, the removal is not
    // flushed here, so the level is not lost from both stores.
    if (prefs && plain && plain->has(name)) {
        if (std::optional<PrefValue> v = plain->find(name); v && !prefs->has(name)) prefs->set_value(name, *v);
        plain->remove(name);
        if (prefs->flush()) plain->flush();  // the old copy goes once the new one is on disk
    }
    // A stored number outside the range is pulled back into it, so later table lookups and the
    // level text start from a legal level. Without prefs the axe is +0.
    inLv = prefs ? std::clamp(prefs->get_int(name, 0), 0, ae::kMaxLevel) : 0;
    Refresh();
}

// Brings all that depends on inLv into line: the "+N" label, the frame, the luck held by the game
// session and thisInfo. It must run after every change of inLv or index, since Open_Panel and the
// result screen read thisInfo rather than rebuild it.
void Cs_ItemInfo::Refresh() {
    if (Label* l = lbLv.resolve()) {
        l->set_text("+" + std::to_string(inLv));
        // Every reached axe shows its "+N", +0 included: the mark says the picture can
        // be tapped for an enhancement (event axes, negative ids, are always reached).
        const UImanager* ui = UImanager::Instance;
        l->set_active(inLv > 0 || (ui && index <= ui->iWeaponLevel));
    }
    show_frame(sprBack.resolve(), inLv);
    game_session(world()).set_axe_luck(index, ae::luck_percent(inLv));
    thisInfo = {index, inLv, "item" + std::to_string(index), ae::frame_sprite(inLv)};
}

void Cs_ItemInfo::Btn_Info() {
    if (Cs_Inventory* c = Cs_Inventory::instance(world())) c->Open_Panel(this);
}

// Applies the outcome of a try that was already rolled. The clamp keeps a failure at +0 on +0 and
// a success at the top on the top.
void Cs_ItemInfo::Upgrade(bool success) {
    inLv = std::clamp(inLv + (success ? 1 : -1), 0, ae::kMaxLevel);
    if (PrefStore* p = ctx().prefs) p->set_int(node().name(), inLv);  // committed by the caller with the Sam and tickets
    Refresh();
    if (Cs_Inventory* c = Cs_Inventory::instance(world())) {
        // Has to follow Refresh, which rebuilds thisInfo for the new level; taken earlier,
        // currentAxe would still describe the old one.
        c->currentAxe = thisInfo;
        c->Label_Update();
        // Passes true for a failure as well. In that case Cs_Inventory::Upgrade calls
        // Open_Result(false) straight afterwards, and that second call sets the final colour and
        // last_success.
        c->Open_Result(true);
    }
    log_analytics(ctx(), "upgrade_ax" + std::to_string(index) + "_" + std::to_string(inLv));
}

// --- Controller ---------------------------------------------------------------------------

Cs_Inventory* Cs_Inventory::instance(World& w) {
    // Looked up by node name on each call, so the name must match the one given in
    // build_axe_enhancement. A missing controller is logged and returned as null, which callers
    // have to check.
    Node* n = w.find("Cs_Inventory");
    Cs_Inventory* c = n ? n->get<Cs_Inventory>() : nullptr;
    if (!c) log_error("instance == null");
    return c;
}

// Null when nothing is selected, when the selected node is gone or when it carries no Cs_ItemInfo.
// The operations on the selection test for this first.
Cs_ItemInfo* Cs_Inventory::current() const {
    Node* n = currentItem.resolve();
    return n ? n->get<Cs_ItemInfo>() : nullptr;
}

Cs_ItemInfo* Cs_Inventory::entry_of(int index) const {
    for (const Handle<Node>& h : lstItem)
        if (Node* n = h.resolve())
            if (auto* i = n->get<Cs_ItemInfo>(); i && i->index == index) return i;
    return nullptr;
}

// Reads the entry's live level, so it follows each try. An index without a loaded entry gives 0
// luck.
float Cs_Inventory::Calc_Luck_Percent(int index) const {
    const Cs_ItemInfo* i = entry_of(index);
    return i ? ae::luck_percent(i->inLv) : 0.f;
}

void Cs_Inventory::Load_All() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    World& w = world();
    for (int id = UImanager::META_AXE_MIN; id <= UImanager::META_AXE_COUNT; ++id) {
        Node* e = ui->axe_entry(id);
        // Entries that already carry the component are skipped, so a second save_loaded adds no
        // duplicate sprites, buttons or list items. It also means their levels are not read again.
        if (!e || e->get<Cs_ItemInfo>()) continue;
        auto info = std::make_unique<Cs_ItemInfo>();
        Cs_ItemInfo* item = info.get();
        // The frame of the level behind the picture, "+N" on it, and the picture as the
        // enhancement button.
        item->sprBack = ui::sprite(w, e, "sprBack", "spr_back_green", {0, 46}, {}, 2);
        item->sprItem = e->find_as<Sprite>("Img" + std::to_string(id));
        item->lbLv = ui::label(w, e, "lbEnhanceLv", "+0", {40, 16},
                               {.size = 20, .color = {1, 0.9f, 0.3f, 1}, .outline = 2.5f, .box = {54, 26}, .min_size = 10}, 6);
        auto* b = ui::button(w, e, "btn_enhance" + std::to_string(id), "", {0, 46}, [item] { item->Btn_Info(); }, {}, 5);
        b->touch_size = {120, 120};
        // The node takes ownership here, and the raw item pointer, also held by the button's
        // callback, stays usable as long as the component lives. Attaching must come before Load,
        // which needs the node's name and the context.
        e->attach(std::move(info));
        item->Load();
        lstItem.push_back(e);
        lstAxe.push_back(item->thisInfo);
    }
}

// The selection is set before the reached check, so tapping an axe that is not reached still
// selects it but opens nothing. While the wear panel is showing, the tap is ignored altogether.
void Cs_Inventory::Open_Panel(Cs_ItemInfo* item) {
    UImanager* ui = UImanager::Instance;
    if (!ui || !item) return;
    if (Node* wear = ui->Ax_Wear_Panel.resolve(); wear && wear->active()) return;
    currentItem = &item->node();
    currentAxe = item->thisInfo;
    if (item->index > ui->iWeaponLevel) return;  // not reached yet (event axes have negative ids)
    Label_Update();
    // Protection is switched off at each opening, so a ticket is used only if the player ticks the
    // box again for this visit.
    blProtect = false;
    if (Node* c = sprCheck.resolve()) c->set_active(false);
    ui->OpenPanel(twScale_Info.resolve(), false);
    log_analytics(ctx(), "btn_open_axe_upgrade_panel");
}

// Fills slot 0, the enhancement panel; slot 1 belongs to the result panel and is filled by
// Open_Result. At the top level the line shows only the current luck, as there is no next one: at
// +3 it shows 3 and then 4, at +30 just 100.
void Cs_Inventory::Label_Update() {
    Cs_ItemInfo* item = current();
    UImanager* ui = UImanager::Instance;
    if (!item || !ui) return;
    World& w = world();
    if (Sprite* s = sprItem[0].resolve()) s->set_sprite(item->thisInfo.stSpriteName);
    show_frame(sprBack[0].resolve(), item->inLv);
    if (Label* l = lbLv[0].resolve()) l->set_text("+" + std::to_string(item->inLv));
    if (Label* l = lbUpgradeInfo[0].resolve()) {
        std::string line = luck_line(w, item->inLv);
        if (item->inLv < ae::kMaxLevel) line += " >> [FFFF00FF]" + luck_line(w, item->inLv + 1) + "[-]";
        l->set_text(line);
    }
    if (Label* l = lbProtectTicket.resolve()) l->set_text("(" + std::string(format_n0(ui->inProtectTicket).view()) + ")");
}

// Run through ClearOnClose when the enhancement panel turns off. It empties the selection and the
// result slot; slot 0 keeps its old content until Label_Update fills it at the next opening.
void Cs_Inventory::Update_Null_Data() {
    currentItem = {};
    currentAxe = {};
    if (Sprite* s = sprItem[1].resolve()) s->set_sprite("");
    if (Sprite* s = sprBack[1].resolve()) s->set_active(false);
    if (Label* l = lbLv[1].resolve()) l->set_text("");
    if (Label* l = lbUpgradeInfo[1].resolve()) l->set_text("");
}

void Cs_Inventory::Btn_Upgrade_Sam() {
    UImanager* ui = UImanager::Instance;
    Cs_ItemInfo* item = current();
    if (!ui || !item) return;
    const double now = world().time().time;
    // The time is stored only for an accepted press, so ignored ones do not extend the wait: after
    // a press at 10.0 s, one at 10.5 is dropped and one at 11.0 counts.
    if (now - currentTime < 1.0) return;  // a second press within a second
    currentTime = now;
    if (item->inLv >= ae::kMaxLevel) return;
    if (ui->iSamPoint < ae::kSamPrice) {
        // Must be set before Buy_Info_Panel, which picks its texts from it; Btn_Go_Shop later
        // reads the same flag to choose the shop page.
        blGoShop = true;
        Buy_Info_Panel();
        return;
    }
    // The price is taken before the roll. The checks above cover the same early exits as
    // Upgrade(int), so Sam is not taken for a try that then never starts, and the commit there
    // stores the payment with its outcome.
    ui->Decrease_iSam(ae::kSamPrice);
    Upgrade(ae::Sam);
    log_analytics(ctx(), "axe_upgrade_use_sam");
}

// Rolls nothing itself. The try happens in Upgrade_After_Video once ad_watched reports this
// reward.
void Cs_Inventory::Btn_Upgrade_Ad() {
    Cs_ItemInfo* item = current();
    UImanager* ui = UImanager::Instance;
    if (!item || !ui || item->inLv >= ae::kMaxLevel) return;  // no video at +30
    Context& c = ctx();
    log_analytics(c, "ax_upgrade_ad");
    // The ad controller plays it (refusing an item at +30) and tells ad_watched.
    video_item_ = currentItem;
    // ad_watched brings back only a kind and no axe, so the axe has to be remembered before this
    // request goes out.
    game_events(world()).ad_requested.emit("Btn_Upgrade_Ad", item->inLv);
}

void Cs_Inventory::Upgrade_After_Video() {
    // The panel may have closed meanwhile (the window was minimised), which clears the
    // selection: the try goes to the axe the video was started for.
    if (Node* chosen = video_item_.resolve()) currentItem = chosen;
    video_item_ = {};
    Upgrade(axe_enhancement::Ad);
}

// Compares one roll with the level's limit. At +4 with Sam the limit is 80, so 80 succeeds and 81
// fails; at +0 to +2 the limit is 100 and the try cannot miss. No selection or no random source
// counts as a failure.
bool Cs_Inventory::Calc_Probability(int type) {
    Cs_ItemInfo* item = current();
    Random* r = ctx().random;
    if (!item || !r) return false;
    const int a = r->range(1, 101);  // 1 … 100
    return a <= ae::success_limit(item->inLv, type);
}

// One complete try, whose payment the caller has already settled. At +7 with Sam a roll of 70
// leads to +8 and 71 to +6; with protection on, 71 leaves +7 in place. A protected try costs one
// ticket whether it succeeds or fails.
void Cs_Inventory::Upgrade(int type) {
    UImanager* ui = UImanager::Instance;
    Cs_ItemInfo* item = current();
    if (!ui || !item || item->inLv >= ae::kMaxLevel) return;
    World& w = world();
    // Fixed before the roll, because spending the last ticket changes the count that this depends
    // on.
    const bool protect = blProtect && ui->inProtectTicket > 0;
    const bool ok = Calc_Probability(type);
    // Lowers the count directly instead of calling Protect_Ticket, which would flush the ticket on
    // its own ahead of the commit at the end.
    auto spend_ticket = [&] {
        ui->inProtectTicket = std::max(0, ui->inProtectTicket - 1);
        save_tickets(*ui);
        log_analytics(ctx(), "use_protect_ticket");
    };
    Sprite* arrow = sprArrow.resolve();
    if (ok) {
        if (Label* l = lbResult_Title.resolve()) l->set_text(ui::text(w, "G_Ax_Info_Enchant_Success"));
        if (Sprite* s = sprResult_Effect.resolve()) s->set_sprite("Axe_Upgrade_Success_Effect");
        if (arrow) {
            arrow->set_active(true);
            arrow->color = {1, 0.86f, 0.1f, 1};
            arrow->rotation = {0, 0, 0};
        }
        item->Upgrade(true);
        // Sent after the level has changed, so the event carries the new level: a success from +4
        // reports 5. The failure event below likewise reports the level left after any drop.
        if (Analytics* a = ctx().analytics) a->event("axe_upgrade_success", "slevel", int64_t{item->inLv});
        if (protect) spend_ticket();
    } else {
        if (Label* l = lbResult_Title.resolve()) l->set_text(ui::text(w, "G_Ax_Info_Enchant_Fail"));
        if (Sprite* s = sprResult_Effect.resolve()) s->set_sprite("Axe_Upgrade_Fail_Effect");
        // The ticket is given up in place of the level, so item->Upgrade is not called and the
        // arrow is hidden, there being no change to point at.
        if (protect) {
            spend_ticket();
            if (arrow) arrow->set_active(false);
        } else {
            item->Upgrade(false);
            if (arrow) {
                arrow->set_active(true);
                arrow->color = {0.95f, 0.2f, 0.15f, 1};
                arrow->rotation = {0, 0, 180};
            }
        }
        // After a protected failure this is the call that opens the result. After an unprotected
        // one the panel was already opened through item->Upgrade, and this corrects its colour.
        Open_Result(false);
        if (Analytics* a = ctx().analytics) a->event("axe_upgrade_fail", "slevel", int64_t{item->inLv});
    }
    // Checks the arrow's own flag, since a protected failure has just switched it off.
    if (arrow && arrow->active_self())
        play_tween(arrow, {.kind = TweenKind::Scale, .from = {0.6f, 0.6f, 1}, .to = {1, 1, 1}, .seconds = 0.35f, .ease = Ease::BackOut});
    // Repeated here although Open_Result does the same, because on a success the result opens
    // before the ticket is spent and would still see the old count.
    if (ui->inProtectTicket <= 0) {
        blProtect = false;
        if (Node* c = sprCheck.resolve()) c->set_active(false);
    }
    Label_Update();
    // LuckyPercent is a separate copy of the luck for the axe in Show_Weapon. Without this line it
    // would keep the value from before the try.
    if (item->index == ui->Show_Weapon) ui->LuckyPercent = ae::luck_percent(item->inLv);
    // The Sam or video paid, the new level and the tickets reach the disk together
    // before the result shows.
    ui->Savefuc(UImanager::SaveWait::Commit);
}

// Ends the short lock that Open_Result puts on the OK button, so a hurried tap does not dismiss
// the result unseen. blOnce is released even if the button is gone.
Routine Cs_Inventory::enable_result_button() {
    co_await wait_seconds(0.6f);
    if (Button* b = btnOK_Result.resolve()) b->enabled = true;
    blOnce = false;
}

void Cs_Inventory::Open_Result(bool success) {
    UImanager* ui = UImanager::Instance;
    Cs_ItemInfo* item = current();
    if (!ui || !item) return;
    last_success = success;
    // Open_Result may run twice for one failed try. The flag lets only the first call disable the
    // button and start the routine, so two timers never overlap.
    if (!blOnce) {
        blOnce = true;
        if (Button* b = btnOK_Result.resolve()) b->enabled = false;
        start_routine(enable_result_button());
    }
    if (Sprite* s = sprItem[1].resolve()) s->set_sprite(item->thisInfo.stSpriteName);
    show_frame(sprBack[1].resolve(), item->inLv);
    if (Label* l = lbLv[1].resolve()) l->set_text("+" + std::to_string(item->inLv));
    if (Label* l = lbUpgradeInfo[1].resolve())
        l->set_text(std::string(success ? "[FFFF00FF]" : "[FF4A3AFF]") + luck_line(world(), item->inLv) + "[-]");
    if (Sprite* e = sprResult_Effect.resolve())
        play_tween(e, {.kind = TweenKind::Scale, .from = {0.5f, 0.5f, 1}, .to = {1, 1, 1}, .seconds = 0.4f, .ease = Ease::BackOut});
    // Opened only if not already showing, so the second call of a failed try updates the content
    // without opening the panel again.
    if (Node* p = twAlpha_Result.resolve(); p && !p->active()) ui->OpenPanel(p, false);
    if (ui->inProtectTicket <= 0) {
        blProtect = false;
        if (Node* c = sprCheck.resolve()) c->set_active(false);
    }
}

// Only toggles the wish for protection; the ticket is spent by the try itself. With no tickets
// left it leads to the shortage panel instead, with the flag set for the ticket texts and page.
void Cs_Inventory::Btn_Protect() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    if (ui->inProtectTicket <= 0) {
        blGoShop = false;
        Buy_Info_Panel();
        return;
    }
    blProtect = !blProtect;
    if (Node* c = sprCheck.resolve()) c->set_active(blProtect);
}

// Serves both shortages. Callers set blGoShop first: true for missing Sam, false for missing
// tickets.
void Cs_Inventory::Buy_Info_Panel() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    World& w = world();
    if (Label* l = lbBuy_Info.resolve())
        l->set_text(ui::text(w, blGoShop ? "G_Ax_Info_ginseng_none" : "G_Ax_Info_Protection_Ticket_Fail"));
    if (Label* l = lbBtn_Info.resolve()) l->set_text(ui::text(w, blGoShop ? "G_Ax_Btn_Shop" : "G_Store_Btn_Buy"));
    ui->OpenPanel(twScale_Buy_Info.resolve(), false);
}

void Cs_Inventory::Btn_Go_Shop() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    ui->btn_Exit(true);
    // The shop opens on its Sam page (0) or its ticket page (3).
    game_events(world()).shop_page_wanted.emit(blGoShop ? 0 : 3);
    log_analytics(ctx(), blGoShop ? "btn_go_shop_buy_sam" : "btn_go_shop_buy_protection_ticket");
}

// --- Screen -------------------------------------------------------------------------------

namespace {

// Clears what the panel showed once it closes, by whatever way it closes.
struct ClearOnClose : Behaviour {
    // A handle rather than a pointer, so if the controller is already gone when the panel turns
    // off, the clearing is skipped.
    Handle<Node> controller;
    void on_disable() override {
        if (Node* n = controller.resolve())
            if (auto* c = n->get<Cs_Inventory>()) c->Update_Null_Data();
    }
};

// Picture, frame and level of one slot.
void build_slot(World& w, Node* parent, Cs_Inventory& c, size_t slot, Vec2 at) {
    c.sprBack[slot] = ui::sprite(w, parent, "sprBack", "spr_back_green", at, {}, 2);
    c.sprBack[slot]->set_scale(1.4f);
    c.sprBack[slot]->set_active(false);
    c.sprItem[slot] = ui::sprite(w, parent, "sprItem", "item1", at, {}, 3);
    c.sprItem[slot]->set_scale(0.9f);
    c.lbLv[slot] = ui::label(w, parent, "lbLv", "+0", {at.x, at.y - 112},
                             {.size = 34, .color = {1, 0.86f, 0.2f, 1}, .outline = 3, .box = {160, 44}, .min_size = 14}, 4);
}

void build_panels(World& w, UImanager& ui, Cs_Inventory& c) {
    // The button callbacks outlive this function, so they capture these pointers by value rather
    // than its parameters by reference. The UImanager and the controller must therefore live as
    // long as the panels.
    UImanager* u = &ui;
    Cs_Inventory* inv = &c;
    // The enhancement panel.
    auto* p = ui::popup(w, nullptr, "AxeUpgradePanel", kPanelDepth,
                        {.size = {760, 520}, .title = ui::text(w, "UI_Enhance"), .close = [u] { u->btn_Exit(false); }});
    auto clear = std::make_unique<ClearOnClose>();
    clear->controller = &c.node();
    p->attach(std::move(clear));
    build_slot(w, p, c, 0, {-210, 60});
    // Light texts with an outline: the colour tags (the next level's luck in yellow) show as written.
    c.lbUpgradeInfo[0] = ui::label(w, p, "lbUpgradeInfo", "", {130, 120},
                                   {.size = 26, .outline = 2.5f, .box = {400, 96}, .min_size = 10, .wrap = true}, 3);
    // The protection switch with the tickets held.
    auto* protect = ui::button(w, p, "Btn_Protect", "ui/card@400x70", {130, 20}, [inv] { inv->Btn_Protect(); }, {}, 3);
    ui::sprite(w, protect, "Box", "ui/panel_dark@44x44", {-160, 0}, {}, 4);
    c.sprCheck = ui::sprite(w, protect, "sprCheck", "icon/check", {-160, 2}, {}, 5);
    c.sprCheck->set_scale(0.6f);
    c.sprCheck->set_active(false);
    ui::sprite(w, protect, "Ticket", "icon/protect_ticket", {-100, 0}, {}, 4)->set_scale(0.6f);
    ui::label(w, protect, "lbProtect", ui::text(w, "UI_Enhance_Protect"), {10, 0},
              {.size = 22, .color = kInk, .outline = 0, .box = {150, 56}, .min_size = 10, .wrap = true}, 4);
    c.lbProtectTicket = ui::label(w, protect, "lbProtectTicket", "(0)", {140, 0},
                                  {.size = 22, .color = kInk, .outline = 0, .box = {100, 40}, .min_size = 10}, 4);
    // The two ways to pay.
    ui::button(w, p, "Btn_Upgrade_Sam", "ui/button_green@230x90", {0, -170}, [inv] { inv->Btn_Upgrade_Sam(); },
                           {.caption = std::to_string(axe_enhancement::kSamPrice), .caption_size = 30, .icon = "icon/sam", .icon_scale = 0.8f}, 3);
    ui::button(w, p, "Btn_Upgrade_Ad", "ui/button_purple@230x90", {250, -170}, [inv] { inv->Btn_Upgrade_Ad(); },
               {.caption = ui::text(w, "UI_Enhance_Ad"), .caption_size = 24, .icon = "icon/ad", .icon_scale = 0.8f}, 3);
    ui::label(w, p, "lbChance", ui::text(w, "UI_Enhance_Info"), {125, -90},
              {.size = 20, .color = {0.45f, 0.36f, 0.28f, 1}, .outline = 0, .box = {420, 52}, .min_size = 9, .wrap = true}, 3);
    c.twScale_Info = p;

    // The result panel.
    auto* r = ui::popup(w, nullptr, "AxeUpgradeResult", kResultDepth,
                        {.size = {560, 520}, .role = {.holds_popups = true}});
    c.sprResult_Effect = ui::sprite(w, r, "sprResult_Effect", "Axe_Upgrade_Success_Effect", {0, 70}, {}, 1);
    c.lbResult_Title = ui::label(w, r, "lbResult_Title", "", {0, 210},
                                 {.size = 36, .color = {1, 0.95f, 0.85f, 1}, .outline = 3, .box = {480, 52}, .min_size = 14}, 4);
    build_slot(w, r, c, 1, {-40, 70});
    c.sprArrow = ui::sprite(w, r, "sprArrow", "ui/enhance_arrow", {120, 70}, {}, 4);
    c.lbUpgradeInfo[1] = ui::label(w, r, "lbUpgradeInfo", "", {0, -110},
                                   {.size = 28, .outline = 2.5f, .box = {480, 44}, .min_size = 10}, 4);
    // Kept in btnOK_Result as well as default_button, because Open_Result and enable_result_button
    // switch it off and on. Unlike the other two popups, this one is given no close callback.
    c.btnOK_Result = r->default_button = ui::button(w, r, "btnOK_Result", "ui/button_green@220x80", {0, -190}, [u] { u->btn_Exit(false); },
                                {.caption = ui::text(w, "UI_Ok")}, 4);
    c.twAlpha_Result = r;

    // The shortage panel.
    auto* s = ui::popup(w, nullptr, "AxeUpgradeShortage", kShortageDepth,
                        {.size = {600, 340}, .close = [u] { u->btn_Exit(false); }});
    c.lbBuy_Info = ui::label(w, s, "lbBuy_Info", "", {0, 40},
                             {.size = 28, .color = kInk, .outline = 0, .box = {520, 130}, .min_size = 12, .wrap = true}, 2);
    auto* go = ui::button(w, s, "Btn_Go_Shop", "ui/button_green@260x80", {0, -100}, [inv] { inv->Btn_Go_Shop(); }, {}, 2);
    c.lbBtn_Info = ui::label(w, go, "lbBtn_Info", "", {0, 2}, {.size = 26, .box = {236, 64}, .min_size = 10, .wrap = true}, 3);
    c.twScale_Buy_Info = s;
}

}  // namespace

void build_axe_enhancement(SceneBuild& b) {
    // Placed before the check for a UI, so the level keys have their rules even in a scene that
    // builds no panels.
    add_save_key_rules(level_rules());
    if (!b.ui) return;
    Node* holder = b.world.create("Cs_Inventory");
    Cs_Inventory* c = holder->attach(std::make_unique<Cs_Inventory>());
    build_panels(b.world, *b.ui, *c);
}

void wire_axe_enhancement(SceneBuild& b) {
    World* w = &b.world;
    // The axe list exists once the save is read: every entry gets its level and luck.
    Connections& keep = module_connections(b.world, "axe_enhancement");
    keep += game_events(b.world).save_loaded.connect([w] {
        if (Cs_Inventory* c = Cs_Inventory::instance(*w)) c->Load_All();
    });
    // A Sam price elsewhere (the shop's protection ticket) was short.
    keep += game_events(b.world).sam_shortage_wanted.connect([w] {
        if (Cs_Inventory* c = Cs_Inventory::instance(*w)) {
            c->blGoShop = true;
            c->Buy_Info_Panel();
        }
    });
    // A new axe reached: its "+0" appears.
    keep += game_events(b.world).axe_level_up.connect([w](int32_t) {
        if (Cs_Inventory* c = Cs_Inventory::instance(*w))
            for (const auto& h : c->lstItem)
                if (Node* e = h.resolve())
                    if (auto* item = e->get<Cs_ItemInfo>()) item->Refresh();
    });
    // The enhancement video was watched: the try it paid for.
    keep += game_events(b.world).ad_watched.connect([w](int kind) {
        // The signal is shared by all video rewards, so other kinds must be let through here
        // without a try.
        if (kind != int(AdReward::ax_Upgrade)) return;
        if (Cs_Inventory* c = Cs_Inventory::instance(*w)) c->Upgrade_After_Video();
    });
}

}  // namespace tr
