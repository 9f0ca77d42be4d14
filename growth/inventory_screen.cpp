/*
 * Runs the card screen: it binds the model's cards to a fixed set of views, follows the selection,
 * and handles draws, the wait between video draws and first rewards. A draw goes through open_box,
 * which picks the cards, takes the price and records the box in the save; Open_Box then plays the
 * animation, and closing the panel leads to grant_box, which hands the cards to the model and
 * removes the record. lstTemp holds the cards between those steps, and grant_pending takes the
 * same path for a box left in the save. First rewards are all paid through pay_first_reward.
 */
#include "growth/inventory_screen.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "core/game_events.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "core/x_network_time.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/clock.h"
#include "engine/util/log.h"
#include "engine/util/number_format.h"
#include "ui/cs_warning.h"

namespace tr {

namespace ii = inventory_items;
namespace is = inventory_screen;
using Class = InventoryItemInfo::E_Class;
using RewardType = Cs_InventoryData::E_RewardType;

// --- Texts of the saved values ----------------------------------------------------------------

namespace inventory_screen {

// The format parse_box reads back: cards 12, -3 and 150 give "12,-3,150", in draw order. No cards
// give an empty text, which parse_box refuses.
std::string box_text(const std::vector<InventoryRewardInfo>& cards) {
    std::string out;
    for (const InventoryRewardInfo& c : cards) {
        if (!out.empty()) out += ',';
        out += std::to_string(c.inIDX);
    }
    return out;
}

// All or nothing: one bad entry refuses the whole text, and out is written only on success, so the
// caller never sees half a box.
bool parse_box(std::string_view text, std::vector<InventoryRewardInfo>& out) {
    std::vector<InventoryRewardInfo> cards;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // Without a comma left, find returns npos and substr takes the whole rest, which is the
        // last entry.
        const std::string_view piece = text.substr(0, comma);
        int id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The whole piece must be a number. "12x" parses as 12 but stops at the x and is refused,
        // as are an empty piece from "12,,7", a leading space and a value too large for int. A
        // minus sign is accepted, since ids start at -5.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size()) return false;
        if (ii::class_of(id) == Class::NONE || !Cs_InventoryData::Check_List(cards, id)) return false;
        cards.push_back({id});
        if (cards.size() > size_t(kBoxViews)) return false;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) return false;  // a trailing comma
    }
    // An empty text never enters the loop and ends here.
    if (cards.empty()) return false;
    out = std::move(cards);
    return true;
}

std::string card_frame(int id) {
    switch (ii::class_of(id)) {
        case Class::C_CLASS: return "Inventory_Class_C";
        case Class::B_CLASS: return "Inventory_Class_B";
        case Class::A_CLASS: return "Inventory_Class_A";
        case Class::S_CLASS: return "Inventory_Class_S";
        default: return "Inventory_Class_None";
    }
}

}  // namespace inventory_screen

namespace {

void log_event(Context& c, const std::string& name) {
    if (c.analytics) c.analytics->event(name);
}

Cs_Warning* toast() {
    UImanager* ui = UImanager::Instance;
    return ui ? ui->warning() : nullptr;
}

// Sprite and suffix of a class's passive.
struct PassiveLook {
    const char* sprite;
    const char* suffix;
};
// The suffix follows the unit of the class's total: percent for B, seconds for the others. A null
// sprite means the class has no passive, and callers must test it before using the suffix.
PassiveLook passive_look(Class c) {
    switch (c) {
        case Class::C_CLASS: return {"BBong_Time_Up", "''"};
        case Class::B_CLASS: return {"Muscle_Up", "%"};
        case Class::A_CLASS: return {"Helper_Time_Up", "''"};
        case Class::S_CLASS: return {"Auto_Time_Up", "''"};
        default: return {nullptr, nullptr};
    }
}

std::string plus_n2(float v, const char* suffix) {
    std::string s = "+";
    append_n2(s, double(v));
    s += suffix;
    return s;
}

// btn_Exit is not told which panel to close, so callers ask this first and leave alone whatever
// else has come to the top. It is false when the panel no longer resolves.
bool is_top(const Handle<Node>& panel) {
    UImanager* ui = UImanager::Instance;
    Node* p = panel.resolve();
    return ui && p && ui->top_panel() == p;
}

}  // namespace

// --- One card view ------------------------------------------------------------------------------

void Cs_InventoryItem::Set(const InventoryItemInfo& info) {
    // Compared before inIDX is overwritten below. The order of the calls further down matters as
    // well: Set_Item decides TempState, Set_State draws it, and Set_Reward comes last to set the
    // badge for the card's own flag.
    if (!bound || inIDX != info.inIDX) TempState = E_State::INACTIVE;  // another card: not selected
    ThisInfo = info;
    inIDX = info.inIDX;
    inLv = info.inLv;
    inReward = info.inReward;
    TempClass = info.e_Class;
    bound = true;
    node().set_name("InvCard" + std::to_string(inIDX));
    Set_Passive();
    Set_Item();
    Set_State();
    Set_Reward();
}

void Cs_InventoryItem::Set_Passive() { flPassive = Get_Passive_Value(); }

// Level times the class's rate, the card's own share of its total: a C card at level 4 gives 4 *
// 0.01 = 0.04.
float Cs_InventoryItem::Get_Passive_Value() const { return float(inLv) * ii::rate_of(TempClass); }

void Cs_InventoryItem::Set_Item() {
    if (Sprite* s = Sprite_ItmeImg.resolve()) s->set_sprite("item" + std::to_string(inIDX));
    if (Label* l = Label_Lv.resolve()) {
        std::string t = "+";
        t += std::to_string(inLv);
        l->set_text(t);
    }
    // A selected card stays selected when it is refreshed (a new copy while selected).
    const bool keep_select = TempState == E_State::SELECT && inLv > 0;
    // An owned card gets its class frame and level back here, because Set_State replaces the frame
    // and hides the level for an inactive card but never restores them.
    if (inLv != 0) {
        if (Sprite* s = Sprite_BGImg.resolve()) s->set_sprite(is::card_frame(inIDX));
        set_shown(Label_Lv, true);
        TempState = keep_select ? E_State::SELECT : E_State::ACTIVE;
    } else {
        TempState = E_State::INACTIVE;
    }
}

// Draws TempState and does not change it, so it has to be called after each assignment to the
// state.
void Cs_InventoryItem::Set_State() {
    Sprite* state = Sprite_State.resolve();
    switch (TempState) {
        case E_State::SELECT:
            if (state) {
                state->set_sprite("Inventory_Select");
                state->set_active(true);
            }
            break;
        case E_State::ACTIVE:
            if (state) state->set_active(false);
            break;
        case E_State::INACTIVE:
            if (state) {
                state->set_sprite("Inventory_Inactive");
                state->set_active(true);
            }
            if (Sprite* s = Sprite_BGImg.resolve()) s->set_sprite("Inventory_Class_None");
            set_shown(goSignal, false);
            set_shown(Label_Lv, false);
            break;
    }
}

void Cs_InventoryItem::Set_Reward() {
    set_shown(goSignal, inLv > 0 && inReward == 1);
}

void Cs_InventoryItem::Change_State() {
    // Only a selected card is reset; an inactive one must not become active, as that would lift
    // the veil from a card that is not owned.
    if (TempState != E_State::SELECT) return;
    TempState = E_State::ACTIVE;
    Set_State();
}

// The view's two copies are cleared along with the model's flag, because pay_first_reward tests
// the view's inReward to refuse a second payment. Writing the save is left to that caller.
void Cs_InventoryItem::Complete_FirstReward() {
    inReward = 0;
    ThisInfo.inReward = 0;
    set_shown(goSignal, false);
    if (Cs_InventoryData* d = Cs_InventoryData::Instance(world())) d->Change_First_Reward(inIDX);
}

void Cs_InventoryItem::OnClick() {
    Cs_InventoryUI* ui = Cs_InventoryUI::Instance(world());
    if (!ui || !bound) return;
    Cs_InventoryItem* before = ui->CurrentItem.resolve() ? ui->CurrentItem.resolve()->get<Cs_InventoryItem>() : nullptr;
    // A waiting first reward comes before selection: the tap opens the reward panel and the card
    // is not marked as selected. CurrentItem is set before FirstReward is called because that
    // method reads its card from there.
    if (inLv > 0 && inReward == 1) {
        if (before && before != this) before->Change_State();
        ui->CurrentItem = &node();
        ui->FirstReward();
        return;
    }
    switch (TempState) {
        case E_State::SELECT:
            Change_State();
            // A second tap on the selected card clears the selection. The left column keeps
            // showing the passive of the card chosen last, as nothing updates it here.
            if (before == this) ui->CurrentItem = Handle<Node>();
            break;
        case E_State::ACTIVE:
            if (before && before != this) before->Change_State();
            ui->CurrentItem = &node();
            TempState = E_State::SELECT;
            Set_State();
            ui->Update_CurItem_Passive();
            break;
        case E_State::INACTIVE: break;
    }
}

void Cs_InventoryRewardInfo::Set(int32_t id) {
    inIDX = id;
    if (Sprite* s = Sprite_Item.resolve()) s->set_sprite("item" + std::to_string(id));
    if (Sprite* s = Sprite_BGImg.resolve()) s->set_sprite(is::card_frame(id));
}

// --- The controller --------------------------------------------------------------------------

Cs_InventoryUI* Cs_InventoryUI::Instance(World& w) {
    Node* n = w.find("Cs_InventoryUI");
    Cs_InventoryUI* u = n ? n->get<Cs_InventoryUI>() : nullptr;
    if (!u) log_error("Cs_InventoryUI == null");
    return u;
}

Cs_InventoryItem* Cs_InventoryUI::current() const {
    Node* n = CurrentItem.resolve();
    return n ? n->get<Cs_InventoryItem>() : nullptr;
}

void Cs_InventoryUI::start() {
    Set_Sort_Label();
    Update_Passive_Percent();
    // A wait left from an earlier session continues with the time that remains; otherwise the draw
    // is free and the badges light up.
    if (Check_Delay() > 0)
        Delay();
    else
        Set_Signal(true);
}

void Cs_InventoryUI::Btn_Inventory() {
    UImanager* ui = UImanager::Instance;
    Node* p = goPnInventory.resolve();
    if (!ui || !p || p->active()) return;
    if (ui->newDialog) ui->btn_Exit(true);
    Update_Passive_Percent();
    ui->OpenPanel(p, false);
    log_event(ctx(), "Btn_Open_ItemInventory");
}

void Cs_InventoryUI::Update_Passive_Percent() {
    const InventoryPassives& p = game_session(world()).passives;
    const float totals[4] = {p.flBBong_Percent, p.flMusle_Percent, p.flHelper_Percent, p.flAuto_Percent};
    const char* suffix[4] = {"''", "%", "''", "''"};
    for (size_t i = 0; i < 4; ++i)
        if (Label* l = Label_Passive[i].resolve()) l->set_text(plus_n2(totals[i], suffix[i]));
}

// Without a current card the last text stays on the screen.
void Cs_InventoryUI::Update_CurItem_Passive() {
    Cs_InventoryItem* item = current();
    if (!item) return;
    const PassiveLook look = passive_look(item->TempClass);
    if (!look.sprite) {
        log_error("CurItemClss == null");
        return;
    }
    if (Sprite* s = Sprite_CurPassive.resolve()) {
        s->set_sprite(look.sprite);
        s->set_active(true);
    }
    if (Label* l = Label_CurPassive.resolve()) l->set_text(plus_n2(item->Get_Passive_Value(), look.suffix));
}

void Cs_InventoryUI::Set_Sort_Label() {
    Cs_InventoryData* d = Cs_InventoryData::Instance(world());
    if (!d) return;
    // The caption names the order the next press will apply, not the one shown now. NONE and INDEX
    // share the same text because the first press after the full list sorts by id.
    const char* key = "Inventory_Sort_Index";
    if (d->TempSort == Cs_InventoryData::E_Sort::RANK) key = "Inventory_Sort_Rank";
    if (d->TempSort == Cs_InventoryData::E_Sort::LEVEL) key = "Inventory_Sort_Level";
    if (Label* l = Label_Sort.resolve()) l->set_text(text(key));
}

// Puts the shown list into the views again: the k-th card goes into the k-th view, left-over views
// are unbound, then selection, scroll range and visibility are brought in line.
void Cs_InventoryUI::bind_views() {
    Cs_InventoryData* d = Cs_InventoryData::Instance(world());
    // grant_box raises binding_ while it hands out cards, so view_changed signals in that time are
    // ignored and a box of ten rebinds the views once, at its end.
    if (!d || binding_) return;
    const bool all = d->TempSort == Cs_InventoryData::E_Sort::NONE;
    Cs_InventoryItem* before = current();
    const bool had = before && before->bound;
    const bool was_selected = had && before->TempState == Cs_InventoryItem::E_State::SELECT;
    // The card is remembered by id because the views are about to receive other cards. Since 0 is
    // a valid id, only the flag had tells whether there was a current card.
    const int selected = had ? before->inIDX : 0;
    const std::vector<InventoryItemInfo>& cards = all ? d->lstAllItem : d->lstActiveItem;
    for (size_t k = 0; k < lstItem.size(); ++k) {
        Node* n = lstItem[k].resolve();
        auto* v = n ? n->get<Cs_InventoryItem>() : nullptr;
        if (!v) continue;
        if (k < cards.size()) {
            v->Set(cards[k]);
        } else {
            // An unbound view is hidden by cull_views and ignores clicks. The next Set treats it
            // as a new card, so no old selection comes back with it.
            v->bound = false;
            if (v->TempState == Cs_InventoryItem::E_State::SELECT) v->Change_State();
            n->set_name("InvCardSlot" + std::to_string(k));
        }
    }
    // The selection follows its card to the view that shows it now.
    CurrentItem = Handle<Node>();
    if (had)
        for (const Handle<Node>& h : lstItem) {
            Node* n = h.resolve();
            auto* v = n ? n->get<Cs_InventoryItem>() : nullptr;
            if (!v || !v->bound || v->inIDX != selected) continue;
            // Set dropped the selected state when the view received another card, so it is
            // restored on the view that now holds the id. If the shown list lacks the card,
            // CurrentItem stays empty.
            CurrentItem = n;
            if (was_selected && v->TempState == Cs_InventoryItem::E_State::ACTIVE) {
                v->TempState = Cs_InventoryItem::E_State::SELECT;
                v->Set_State();
            }
        }
    // Rounded up, so a single card beyond a full row still counts as a row.
    const int rows = int((std::min(cards.size(), lstItem.size()) + is::kColumns - 1) / is::kColumns);
    if (tr::ScrollView* sv = ScrollView.resolve()) {
        sv->content_min = {0, 0};
        // The content can move up by the height that does not fit into the view, and by 0 when
        // everything fits. A list that has become shorter pulls a position beyond the new end back
        // to it.
        sv->content_max = {0, std::max(0.f, float(rows) * is::kCell.y - is::kListView.y)};
        if (Node* c = sv->content(); c && c->position.y > sv->content_max.y) c->set_position(0, sv->content_max.y);
    }
    cull_views();
    Update_Passive_Percent();
}

void Cs_InventoryUI::cull_views() {
    tr::ScrollView* sv = ScrollView.resolve();
    Node* content = sv ? sv->content() : nullptr;
    const float scroll = content ? content->position.y : 0;
    // Positions are measured from the centre of the view, so a card is out of sight once its
    // centre is half a view plus half a cell away. One that only touches the edge is switched off
    // too.
    const float reach = is::kListView.y / 2 + is::kCell.y / 2;
    for (const Handle<Node>& h : lstItem) {
        Node* n = h.resolve();
        auto* v = n ? n->get<Cs_InventoryItem>() : nullptr;
        if (!v) continue;
        const float y = n->position.y + scroll;
        n->set_active(v->bound && y > -reach && y < reach);
    }
}

void Cs_InventoryUI::Btn_All() {
    if (Cs_InventoryData* d = Cs_InventoryData::Instance(world())) d->All_List();
    if (tr::ScrollView* sv = ScrollView.resolve())
        if (Node* c = sv->content()) c->set_position(0, 0);
    cull_views();
    Set_Sort_Label();
    log_event(ctx(), "Btn_Inventory_List_All");
}

void Cs_InventoryUI::Btn_Sort() {
    // Sort first, label afterwards: sorting advances TempSort, and the caption has to name the new
    // value. The list also returns to its top, so the first cards of the new order are in sight.
    if (Cs_InventoryData* d = Cs_InventoryData::Instance(world())) d->Sort_Active_List();
    if (tr::ScrollView* sv = ScrollView.resolve())
        if (Node* c = sv->content()) c->set_position(0, 0);
    cull_views();
    Set_Sort_Label();
    log_event(ctx(), "Btn_Inventory_List_Sort");
}

void Cs_InventoryUI::Btn_Info() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    ui->OpenPanel(goPnInventoryInfo.resolve(), false);
    log_event(ctx(), "Btn_Inventory_Info");
}

// --- Draws and the box ---------------------------------------------------------------------

void Cs_InventoryUI::Btn_Get(Node* Btn) {
    if (!Btn) return;
    int32_t price = 0;
    int count = 0;
    const char* event = nullptr;
    if (Btn->name() == "Btn_Drawing_x1") {
        price = is::kPriceOne, count = 1, event = "Btn_Invenory_Open_Box_1";
    } else if (Btn->name() == "Btn_Drawing_x10") {
        price = is::kPriceTen, count = 10, event = "Btn_Invenory_Open_Box_10";
    } else {
        return;
    }
    UImanager* ui = UImanager::Instance;
    if (!ui || box_open()) return;
    // A balance equal to the price is enough. Nothing is deducted here; open_box takes the price
    // together with picking the cards.
    if (ui->iSamPoint < price) {
        if (Cs_Warning* t = toast()) t->Call_Warning(5);  // "G_Not_Enough_Ginseng"
        return;
    }
    open_box(RewardType::SAM, count, price);
    log_event(ctx(), event);
}

void Cs_InventoryUI::Get_Item_Ads() {
    if (box_open()) return;
    open_box(RewardType::ADS, 1, 0);
    // Must follow open_box, which stores the moment of this draw. Called earlier, the countdown
    // would read the previous moment, find no wait left and free the button at once.
    Delay();
    log_event(ctx(), "Btn_Invenory_Open_Box_Ads");
}

void Cs_InventoryUI::open_box(RewardType type, int count, int32_t price) {
    UImanager* ui = UImanager::Instance;
    Cs_InventoryData* d = Cs_InventoryData::Instance(world());
    Context& c = ctx();
    if (!ui || !d) return;
    // There is one record and one lstTemp for a drawn box, so a box still recorded is granted
    // before the new one overwrites it.
    grant_pending();
    // The cards are decided with the payment and written down with it in one commit:
    // whatever stops the game from here on, the box is granted once.
    lstTemp = d->PickReward(type, count);
    if (price > 0) ui->Decrease_iSam(price);
    if (c.prefs) {
        c.prefs->set_string(is::kBoxKey, is::box_text(lstTemp));
        if (type == RewardType::ADS && c.clock) {
            const int64_t utc_s = c.clock->now_unix_ms() / 1000;
            // The moment is packed from UTC ticks; Check_Delay unpacks it with the UTC offset, so
            // that it compares two local times.
            c.prefs->set_string(is::kAdDelayKey, std::to_string(pack_local_date(kUnixEpochTicks + utc_s * kTicksPerSecond)));
        }
    }
    // A failed write is only logged. The draw goes on, since the cards are already in lstTemp and
    // in the preferences.
    if (!ui->Savefuc(UImanager::SaveWait::Commit)) log_warning("inventory: the drawn box could not be written yet");
    box_shown_ = false;
    if (Button* b = Btn_Close.resolve()) {
        b->enabled = false;
        b->color.a = 0.5f;
    }
    ui->OpenPanel(goPnInventoryReward.resolve(), false);
    // An animation still running would show cards and enable the button in the middle of the new
    // one.
    stop_routine(box_routine_);
    box_routine_ = start_routine(Open_Box());
}

// Animation only, about 1.5 seconds: 0.5 before the lock moves, four swings of 0.2 and two pauses
// of 0.1. It grants nothing, so stopping it at any point costs the player no cards.
Routine Cs_InventoryUI::Open_Box() {
    for (const Handle<Node>& v : lstReward) set_shown(v, false);
    if (Node* lock = tfLock.resolve()) {
        lock->rotation = {0, 0, 0};
        lock->set_active(true);
    }
    set_shown(goEffect, false);
    set_shown(goEffectBG, false);
    if (Sprite* s = SprBox.resolve()) s->set_sprite("Box2");
    co_await wait_seconds(0.5f);
    for (float angle : {-20.f, 20.f, -20.f, 20.f}) {
        if (Node* lock = tfLock.resolve()) lock->rotation = {0, 0, angle};
        co_await wait_seconds(0.2f);
    }
    set_shown(tfLock, false);
    co_await wait_seconds(0.1f);
    if (Sprite* s = SprBox.resolve()) s->set_sprite("Box3");
    co_await wait_seconds(0.1f);
    if (Sprite* s = SprBox.resolve()) s->set_sprite("Box4");
    set_shown(goEffect, true);
    set_shown(goEffectBG, true);
    for (size_t i = 0; i < lstReward.size(); ++i) {
        Node* n = lstReward[i].resolve();
        if (!n) continue;
        if (i < lstTemp.size())
            if (auto* v = n->get<Cs_InventoryRewardInfo>()) v->Set(lstTemp[i].inIDX);
        n->set_active(i < lstTemp.size());
    }
    if (Node* g = Grid_Reward.resolve(); g && g->kind() == NodeKind::Grid) static_cast<Grid*>(g)->reposition();
    if (Button* b = Btn_Close.resolve()) {
        b->enabled = true;
        b->color.a = 1;
    }
    // From here on BtnClose accepts the press.
    box_shown_ = true;
}

void Cs_InventoryUI::BtnClose() {
    UImanager* ui = UImanager::Instance;
    if (!ui || !box_shown_) return;  // the cards are not shown yet
    if (is_top(goPnInventoryReward)) ui->btn_Exit(false);  // the panel's close grants the box
    else grant_box();
}

void Cs_InventoryUI::BtnClose_Box_Closed() { grant_box(); }

// The drawn cards in draw order, and the record of the box cleared in the same commit.
void Cs_InventoryUI::grant_box() {
    // Closing during the animation must end it, or it would go on and mark a box as shown that has
    // already been granted.
    stop_routine(box_routine_);
    box_routine_ = 0;
    box_shown_ = false;
    // Both the button and the panel's close can lead here; the second call finds the list empty
    // and grants nothing.
    if (lstTemp.empty()) return;
    Cs_InventoryData* d = Cs_InventoryData::Instance(world());
    // Without the model the cards stay in lstTemp and the record stays in the save, so the box is
    // not lost.
    if (!d) return;
    const std::vector<InventoryRewardInfo> cards = std::move(lstTemp);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly for the test
    // above. This happens before the rewards, so a nested call could not grant the same cards
    // again.
    lstTemp.clear();
    binding_ = true;
    for (const InventoryRewardInfo& r : cards) d->Reward(r.inIDX);
    binding_ = false;
    // Once for the whole box, with the number of cards in it, and not once for each card.
    game_events(world()).cards_drawn.emit(int(cards.size()));
    if (PrefStore* p = ctx().prefs) p->remove(is::kBoxKey);
    if (UImanager* ui = UImanager::Instance) ui->Savefuc(UImanager::SaveWait::Commit);
    bind_views();
}

// Grants a recorded box without a panel, an animation or a second charge, since the price was
// taken when the box was drawn. Without a record it does nothing, so open_box can call it before
// each draw.
void Cs_InventoryUI::grant_pending() {
    PrefStore* p = ctx().prefs;
    if (!p || !p->has(is::kBoxKey)) return;
    const std::string stored = p->get_string(is::kBoxKey, "");
    std::vector<InventoryRewardInfo> cards;
    if (!is::parse_box(stored, cards)) {
        log_warning("inventory: a recorded box \"" + stored + "\" is not a list of cards; dropped");
        p->remove(is::kBoxKey);
        return;
    }
    log_info("inventory: granting the box drawn before the game stopped: " + stored);
    lstTemp = std::move(cards);
    grant_box();
}

// --- The video draw's wait --------------------------------------------------------------------

int Cs_InventoryUI::Check_Delay() const {
    // Seconds until the next video draw. 0 means the draw is free, which is also the answer
    // without preferences or a clock and before any video draw was stored.
    Context& c = ctx();
    if (!c.prefs || !c.clock) return 0;
    const std::string stored = c.prefs->get_string(is::kAdDelayKey, "");
    if (stored.empty()) return 0;
    const LocalDateTime at = unpack_date(parse_packed_date(stored), xNetworkTime::utc_offset(c));
    const int64_t passed = to_seconds(c.clock->local_now()) - to_seconds(at);
    // A moment in the future (the clock was set back) ends the wait, as the other
    // video cooldowns do.
    if (passed < 0 || passed >= is::kAdWaitSeconds) return 0;
    return int(is::kAdWaitSeconds - passed);
}

void Cs_InventoryUI::Delay() {
    Set_Signal(false);
    set_shown(goBtnAds, false);
    set_shown(goColliderAds, true);
    set_shown(Label_Count_Ads, true);
    // Only one countdown may run, or an older one could end first and uncover the button.
    stop_routine(count_routine_);
    count_routine_ = start_routine(Count_Down());
}

// Once a second: the time left as minutes and seconds. It counts down on its own and
// follows the clock where that says less (time spent away from the screen).
Routine Cs_InventoryUI::Count_Down() {
    int t = Check_Delay();
    while (t > 0) {
        // Minutes and seconds only: 754 seconds left are shown as "12:34".
        const int left = t % 3600;
        char buf[16];
        const int n = std::snprintf(buf, sizeof buf, "%02d:%02d", left / 60, left % 60);
        if (Label* l = Label_Count_Ads.resolve()) l->set_text(std::string_view(buf, size_t(std::max(0, n))));
        co_await wait_seconds(1.f);
        // The smaller value wins. With t at 100, a clock that says 40 gives 40, and one that says
        // 120 gives 99. The time shown therefore never rises, and the loop ends even if the clock
        // stands still.
        t = std::min(t - 1, Check_Delay());
    }
    // Undoes what Delay set. With no wait left the loop is skipped and the button comes straight
    // back.
    set_shown(goColliderAds, false);
    set_shown(Label_Count_Ads, false);
    set_shown(goBtnAds, true);
    Set_Signal(true);
}

void Cs_InventoryUI::Set_Signal(bool on) {
    set_shown(goSignal, on);
    set_shown(goSignalMenu, on);
}

// --- First reward -------------------------------------------------------------------------------

void Cs_InventoryUI::FirstReward() {
    UImanager* ui = UImanager::Instance;
    Cs_InventoryItem* item = current();
    if (!ui || !item) return;
    if (Sprite* s = sprFirstRewardItem.resolve()) s->set_sprite("item" + std::to_string(item->inIDX));
    if (Sprite* s = sprFirstRewardFrame.resolve()) s->set_sprite(is::card_frame(item->inIDX));
    first_reward_video_ = {};  // a video asked for earlier and never finished pays nothing now
    ui->OpenPanel(goPnInventoryFirstReward.resolve(), false);
    log_event(ctx(), "Open_Panel_Inventory_First_Reward");
}

// Paid once: the Sam and the card's done flag go to disk in one commit.
void Cs_InventoryUI::pay_first_reward(Cs_InventoryItem* item, bool isDouble) {
    UImanager* ui = UImanager::Instance;
    // The check that makes the payment happen once: Complete_FirstReward clears inReward, so a
    // later call for the same card from a button, the panel's close or the video stops here.
    if (!ui || !item || item->inLv <= 0 || item->inReward != 1) return;
    ui->Increse_iSam(isDouble ? 10 : 5);
    item->Complete_FirstReward();
    ui->Savefuc(UImanager::SaveWait::Commit);
    log_event(ctx(), isDouble ? "Btn_Inventory_First_Ads_Reward" : "Btn_Inventory_First_Just_Reward");
}

// Also runs when BtnClose_FirstReward or First_Reward_Watched closes the panel; the card is paid
// by then and nothing more is added.
void Cs_InventoryUI::BtnClose_FirstReward_Closed() {
    // Closed while the double reward's video runs (the window minimised closes every
    // panel): the video pays that card its 10 when it ends, and a video cut short
    // leaves the reward on the card for the next tap; nothing is paid twice or lost.
    if (Node* card = first_reward_video_.resolve(); card && card == CurrentItem.resolve()) return;
    pay_first_reward(current(), false);
}

void Cs_InventoryUI::BtnClose_FirstReward(bool isDouble) {
    // Payment comes before closing, because the panel's close pays the single 5 and would
    // otherwise use up the flag before a double reward of 10.
    pay_first_reward(current(), isDouble);
    if (UImanager* ui = UImanager::Instance; ui && is_top(goPnInventoryFirstReward)) ui->btn_Exit(false);
}

void Cs_InventoryUI::Btn_First_Reward_Ads() {
    // The card is remembered because the panel may be closed while the video runs and another card
    // may become the current one.
    first_reward_video_ = CurrentItem;
    game_events(world()).ad_requested.emit("Btn_First_Reward_Ads", -1);
}

void Cs_InventoryUI::First_Reward_Watched() {
    Node* card = first_reward_video_.resolve();
    // Cleared before the payment, so a later close of the panel is not taken for one during a
    // running video. If the remembered card no longer resolves, the current one is paid. The panel
    // is closed only if it is still on top.
    first_reward_video_ = {};
    pay_first_reward(card ? card->get<Cs_InventoryItem>() : current(), true);
    if (UImanager* ui = UImanager::Instance; ui && is_top(goPnInventoryFirstReward)) ui->btn_Exit(false);
}

}  // namespace tr
