/*
 * Keeps three things in step: the saved costume keys, the state of the cards on the costume panel
 * and the look of the lumberjack. build_costumes creates the controller node and the cards; the
 * save_loaded handler from wire_costumes then runs Initialize, which moves old keys, grants a
 * first costume if none is worn and pushes the saved values into the cards. After that the card
 * buttons drive the changes: a purchase pays, commits the save and goes on into the wearing path,
 * which demotes the card held in currentItem before the new one takes its place.
 */
#include "growth/costumes.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/axe_wearing.h"
#include "core/game_events.h"
#include "core/game_session.h"
#include "core/player.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// The presence of this key, not its value, tells Default_Custom that the player already has a
// costume.
constexpr const char* kWearingKey = "custom_wearing";

// The worn range follows kCostumeCount, but the purchase rows are written out by hand and must
// match purchase_key for 0 to 13. A higher count needs more rows here.
constexpr SaveKeyRule kCostumeRules[] = {
    {"custom_wearing", SavedAs::Int, 0, kCostumeCount - 1, 0, OutOfRange::UseDefault},
    {"custom_purchase0", SavedAs::Int, 0, 1, 0},  {"custom_purchase1", SavedAs::Int, 0, 1, 0},
    {"custom_purchase2", SavedAs::Int, 0, 1, 0},  {"custom_purchase3", SavedAs::Int, 0, 1, 0},
    {"custom_purchase4", SavedAs::Int, 0, 1, 0},  {"custom_purchase5", SavedAs::Int, 0, 1, 0},
    {"custom_purchase6", SavedAs::Int, 0, 1, 0},  {"custom_purchase7", SavedAs::Int, 0, 1, 0},
    {"custom_purchase8", SavedAs::Int, 0, 1, 0},  {"custom_purchase9", SavedAs::Int, 0, 1, 0},
    {"custom_purchase10", SavedAs::Int, 0, 1, 0}, {"custom_purchase11", SavedAs::Int, 0, 1, 0},
    {"custom_purchase12", SavedAs::Int, 0, 1, 0}, {"custom_purchase13", SavedAs::Int, 0, 1, 0},
};

// Offsets are from the card's centre: a button 56 high at -82 ends at -110, 8 above the card's
// lower edge at -118.
constexpr Vec2 kCardSize{150, 236};
constexpr Vec2 kButtonAt{0, -82};
constexpr int kCostumePanelDepth = 44;

void log_analytics(Context& ctx, const std::string& name) {
    if (ctx.analytics) ctx.analytics->event(name);
}

// The costume the lumberjack shows now: his idle picture at once (the Auto run
// repaints its own pose every frame).
void show_on_lumberjack(int index) {
    // The pose pictures have to be chosen before Idle_Motion draws one of them, or the old costume
    // would stay on screen.
    WearingPlayer(index);
    Player* p = Player::Instance;
    UImanager* ui = UImanager::Instance;
    if (p && !(ui && ui->burningMode)) p->Idle_Motion();
}

}  // namespace

// --- Rules --------------------------------------------------------------------------------

namespace costumes {

// The result is an index into kCostumePreview: code 3 gives 2, so the card showing "p4_1". Unknown
// codes, 0 included, end at 4.
int free_costume_of_language(int lan_code) {
    switch (lan_code) {
        case 1: return 0;           // Korean
        case 3: return 2;           // Japanese
        case 4: case 5: return 1;   // Chinese
        case 12: return 3;          // Vietnamese
        default: return 4;
    }
}

std::string purchase_key(int index) { return "custom_purchase" + std::to_string(index); }

// A value already in the encrypted store wins over the plain one, and the plain copy is removed in
// both cases. Neither store is flushed here; Initialize does that in the order that protects the
// data.
void migrate_key(PrefStore& secure, PrefStore* plain, std::string_view key) {
    if (!plain || !plain->has(key)) return;
    if (std::optional<PrefValue> v = plain->find(key); v && !secure.has(key)) secure.set_value(key, *v);
    plain->remove(key);
}

}  // namespace costumes

// --- Controller ---------------------------------------------------------------------------

Cs_Custom* Cs_Custom::instance(World& w) {
    Node* n = w.find("Cs_Custom");
    Cs_Custom* c = n ? n->get<Cs_Custom>() : nullptr;
    if (!c) log_error("instance == null");
    return c;
}

// Gives null for an index outside the list and for a view that no longer exists, so callers test
// the result.
Cs_CustomItem* Cs_Custom::item(int index) const {
    if (index < 0 || size_t(index) >= lstCustom.size()) return nullptr;
    Node* n = lstCustom[size_t(index)].resolve();
    return n ? n->get<Cs_CustomItem>() : nullptr;
}

void Cs_Custom::OpenPanel() {
    UImanager* ui = UImanager::Instance;
    Node* panel = goPnCustom.resolve();
    if (!ui || !panel || panel->active()) return;
    // A dialog that is already up is left before this panel opens, so the two do not stack.
    if (ui->newDialog) ui->btn_Exit(true);
    ui->OpenPanel(panel, false);
    log_analytics(ctx(), "btn_open_panel_custom");
}

void Cs_Custom::Default_Custom() {
    PrefStore* prefs = ctx().prefs;
    if (!prefs || prefs->has(kWearingKey)) return;
    int lan = prefs->get_int("Lan_Code", 0);
    // A missing Lan_Code reads as 0 and is replaced by the running language. If that is 3, index 2
    // is granted: "custom_purchase2" becomes 1 and "custom_wearing" becomes 2.
    if ((lan < 1 || lan > kLanguageCount) && ctx().loc) lan = ctx().loc->language();
    const int index = costumes::free_costume_of_language(lan);
    prefs->set_int(costumes::purchase_key(index), 1);
    prefs->set_int(kWearingKey, index);
    // A granted costume is on disk before it shows.
    if (!prefs->flush()) log_warning("the free costume could not be saved yet; the next save retries");
}

void Cs_Custom::Initialize() {
    PrefStore* prefs = ctx().prefs;
    if (!prefs) return;
    // Keys an older version kept in the plain store come over first, so a player who
    // already had costumes gets no second free one.
    PrefStore* plain = ctx().plain;
    bool moved = false;
    for (int i = 0; i < kCostumeCount; ++i) {
        // Has to be asked before migrate_key, which removes the plain key; afterwards the answer
        // would be no and the flush below would be skipped.
        moved = moved || (plain && plain->has(costumes::purchase_key(i)));
        costumes::migrate_key(*prefs, plain, costumes::purchase_key(i));
    }
    moved = moved || (plain && plain->has(kWearingKey));
    costumes::migrate_key(*prefs, plain, kWearingKey);
    // If the encrypted flush fails, the && stops before the plain flush, so the old copies are not
    // dropped on disk ahead of the new ones.
    if (moved && prefs->flush() && plain) plain->flush();  // the old copies go once the new ones are on disk

    Default_Custom();
    for (int i = 0; i < kCostumeCount; ++i) {
        arr_stSpriteName[size_t(i)] = std::string(kCostumePreview[size_t(i)]);
        const int32_t owned = std::clamp(prefs->get_int(costumes::purchase_key(i), 0), 0, 1);
        if (Cs_CustomItem* v = item(i)) {
            v->inIndex = i;
            v->Set(Custom{kCostumePrice, arr_stSpriteName[size_t(i)], owned});
        }
    }
    int worn = prefs->get_int(kWearingKey, 0);
    if (worn < 0 || worn >= kCostumeCount) worn = 0;
    inCurrentPlayer = worn;
    show_on_lumberjack(worn);
    // Set has just given an owned card state 1, so the worn one is raised to 2 after the loop.
    // currentItem must point at it, because Btn_Wearing uses that handle to find the card to put
    // back.
    if (Cs_CustomItem* v = item(worn)) {
        v->Mng_Button(2);
        currentItem = &v->node();
    }
}

// --- One costume view ---------------------------------------------------------------------

void Cs_CustomItem::Set(const Custom& custom) {
    inPrice = custom.inPrice;
    inPurchase = custom.isPurchase;
    if (Sprite* s = sprCustom.resolve()) s->set_sprite(custom.stSpriteName);
    // Chooses between buy and wear alone; state 2 is not part of Custom and comes from Initialize
    // or Btn_Wearing.
    Mng_Button(inPurchase == 1 ? 1 : 0);
}

void Cs_CustomItem::Mng_Button(int purchase) {
    state_ = std::clamp(purchase, 0, 2);
    if (Node* b = goBtnPurchase.resolve()) b->set_active(state_ == 0);
    if (Node* b = goBtnWear.resolve()) b->set_active(state_ == 1);
    if (Node* b = goBtnWearing.resolve()) b->set_active(state_ == 2);
    if (Node* s = sprSam.resolve()) s->set_active(state_ == 0);
    if (Label* l = lbBtnInfo.resolve()) {
        // The caption sits on the shown button; with the Sam icon it moves right of it.
        l->set_text(state_ == 0 ? std::to_string(inPrice) : text(state_ == 1 ? "G_Ax_Btn_Equipment" : "G_Wear_Label"));
        TextFit fit = l->fit();
        // A price gets 78 units centred at +18, so it spans -21 to 57 on a button reaching from
        // -65 to 65 and leaves the left side to the icon at -40. The other captions use 118 in the
        // middle.
        fit.box = state_ == 0 ? Vec2{78, 40} : Vec2{118, 40};
        l->set_fit(fit);
        l->set_position(kButtonAt.x + (state_ == 0 ? 18.f : 0.f), kButtonAt.y);
    }
    if (state_ == 2)
        if (Cs_Custom* c = Cs_Custom::instance(world())) c->currentItem = &node();
}

void Cs_CustomItem::Btn_Wearing() {
    PrefStore* prefs = ctx().prefs;
    Cs_Custom* c = Cs_Custom::instance(world());
    if (!c) return;
    show_on_lumberjack(inIndex);
    if (prefs) {
        prefs->set_int(kWearingKey, inIndex);
        prefs->flush_async();  // a change of look: the writer keeps it without a wait
    }
    // currentItem still names the old card here, since Mng_Button(2) further down overwrites it.
    // With the order reversed the old card would keep its worn button. The inequality test keeps a
    // card from demoting itself.
    if (Node* before = c->currentItem.resolve(); before && before != &node())
        if (auto* v = before->get<Cs_CustomItem>()) v->Mng_Button(1);
    c->inCurrentPlayer = inIndex;
    Mng_Button(2);
}

// Returning early for an owned costume prevents a second charge. Having exactly the price is
// enough: with 500 Sam a costume at 500 is sold, with 499 the warning shows.
void Cs_CustomItem::Btn_Purchase() {
    if (inPurchase == 1) return;
    UImanager* ui = UImanager::Instance;
    PrefStore* prefs = ctx().prefs;
    if (!ui || !prefs) return;
    if (ui->iSamPoint < inPrice) {
        if (Cs_Warning* t = ui->warning()) t->Call_Warning_Key("G_Not_Enough_Ginseng");
        return;
    }
    // Sam spent, costume owned and worn: all on disk before the new look shows.
    ui->Decrease_iSam(inPrice);
    inPurchase = 1;
    prefs->set_int(costumes::purchase_key(inIndex), 1);
    // Written here although Btn_Wearing sets it again, so that the commit below already contains
    // the worn index together with the payment and the ownership.
    prefs->set_int(kWearingKey, inIndex);
    ui->Savefuc(UImanager::SaveWait::Commit);
    Btn_Wearing();
    log_analytics(ctx(), "btn_purchase_custom_" + std::to_string(inIndex));
}

// --- Screen -------------------------------------------------------------------------------

namespace {

Node* build_view(World& w, Node* panel, int index, Vec2 at) {
    auto* card = ui::sprite(w, panel, "Custom" + std::to_string(index), ui::sized("ui/card", kCardSize), at, {}, 1);
    auto view = std::make_unique<Cs_CustomItem>();
    Cs_CustomItem* v = view.get();
    v->inIndex = index;
    auto* preview = ui::sprite(w, card, "sprCustom", kCostumePreview[size_t(index)], {0, 30}, {}, 2);
    preview->set_scale(0.56f);
    v->sprCustom = preview;
    // The click handlers hold this raw pointer. It stays valid when the unique_ptr moves into the
    // card, as the object itself does not move.
    Cs_CustomItem* self = v;
    const char* names[3] = {"btn_purchase_custom", "btn_wear_custom", "btn_wearing_custom"};
    const char* looks[3] = {"ui/button_green@130x56", "ui/button_orange@130x56", "ui/button_blue@130x56"};
    Handle<Button>* slots[3] = {&v->goBtnPurchase, &v->goBtnWear, &v->goBtnWearing};
    for (int s = 0; s < 3; ++s) {
        // Stays empty for the third button: pressing the costume already worn has nothing to do.
        std::function<void()> click;
        if (s == 0) click = [self] { self->Btn_Purchase(); };
        if (s == 1) click = [self] { self->Btn_Wearing(); };
        auto* b = ui::button(w, card, std::string(names[s]) + std::to_string(index), looks[s],
                             kButtonAt, std::move(click), {}, 3);
        *slots[s] = b;
    }
    auto* sam = ui::sprite(w, card, "sprSam", "icon/sam", {kButtonAt.x - 40, kButtonAt.y}, {}, 4);
    sam->set_scale(0.55f);
    v->sprSam = sam;
    v->lbBtnInfo = ui::label(w, card, "lbBtnInfo", "500", {kButtonAt.x + 18, kButtonAt.y},
                             {.size = 26, .outline = 2.f, .box = {78, 40}, .min_size = 11}, 5);
    card->attach(std::move(view));
    return card;
}

void build_panel(World& w, UImanager& ui, Cs_Custom& c) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "CustomPanel", kCostumePanelDepth,
                        {.size = {1180, 610},
                         .title = ui::text(w, "UI_Costume"),
                         .close = [u] { u->btn_Exit(false); }});
    ui::label(w, p, "lbCostumeInfo", ui::text(w, "UI_Costume_Info"), {0, 222},
              {.size = 24, .color = {0.36f, 0.25f, 0.18f, 1}, .outline = 0, .box = {1040, 36}, .min_size = 12}, 2);
    for (int i = 0; i < kCostumeCount; ++i) {
        const int col = i % 7, row = i / 7;
        // Seven cards to a row: card 0 sits at (-480, 78), card 6 at (480, 78) and card 7 starts
        // the second row at (-480, -170). The push order makes the list position equal the costume
        // index, which item() relies on.
        const Vec2 at{-480.f + float(col) * 160.f, 78.f - float(row) * 248.f};
        c.lstCustom.push_back(build_view(w, p, i, at));
    }
    c.goPnCustom = p;
}

void build_button(World& w, UImanager& ui) {
    Node* bar = ui.PnButtons2.resolve();
    if (!bar) return;
    // The inner column of the right edge, under the saw and bill buttons.
    ui::button(w, bar, "btn_Custom", "ui/button_blue@96x96", {462, -95},
               [&w] {
                   if (Cs_Custom* c = Cs_Custom::instance(w)) c->OpenPanel();
               },
               {.icon = "icon/costume", .icon_scale = 1.1f}, 2);
}

}  // namespace

void build_costumes(SceneBuild& b) {
    // Registered before the check for the interface, so the save keys have their rules even when
    // no panel is built.
    add_save_key_rules(kCostumeRules);
    if (!b.ui) return;
    Node* holder = b.world.create("Cs_Custom");
    Cs_Custom* c = holder->attach(std::make_unique<Cs_Custom>());
    build_panel(b.world, *b.ui, *c);
    build_button(b.world, *b.ui);
}

void wire_costumes(SceneBuild& b) {
    // The handler keeps a pointer to the world and looks the controller up when the signal fires,
    // so it holds no pointer to the controller itself.
    World* w = &b.world;
    // After the save is read (before the first frame) the list and the worn costume show.
    module_connections(b.world, "costumes") += game_events(b.world).save_loaded.connect([w] {
        if (Cs_Custom* c = Cs_Custom::instance(*w)) c->Initialize();
    });
}

}  // namespace tr
