/*
 * Builds the tower panel and its button on the chopping screen, and carries an entry video from
 * the press to the battle. build_toi_panel creates the nodes, fills the controller's references
 * and attaches it last; wire_toi_panel then finds that controller by node name and subscribes it
 * to events. Page lists are left to a callback stored in each tab. For a video entry,
 * watch_entry_ad remembers the stage and emits the request, and the ad_watched event leads to
 * entry_ad_watched, which enters it.
 */
#include "tower/toi_panel.h"

#include <memory>
#include <string>

#include "core/cs_connect.h"
#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "engine/util/analytics.h"
#include "platform/platform.h"
#include "tower/cs_toi.h"
#include "ui/scroll_bar.h"
#include "ui/cs_scrollview_helper.h"
#include "ui/cs_warning.h"
#include "ui/layout.h"
#include "ui/ui_factory.h"

namespace tr {
namespace {

using namespace game_layout;

constexpr int kToIPanelDepth = 44;
constexpr Vec2 kPanelSize{1040, 660};
constexpr Vec2 kEntrySize{920, 100};
constexpr float kEntryStep = 108;
// The height is four steps of kEntryStep (4 x 108 = 432), so four whole entries fit. An entry is
// 100 high, which leaves a gap of 8 between neighbours.
constexpr Vec2 kListView{940, 432};
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};

// The entry video: the ad controller plays it (and counts it); the battle without
// tickets follows when it reports the video watched. The entry is remembered only
// when no other video plays, so a refused second press cannot redirect the first.
void watch_entry_ad(World& w, Cs_StageInfo* entry) {
    Context& ctx = w.ctx();
    // Without a platform nothing can be playing, so the entry is still remembered.
    const bool playing = ctx.platform && ctx.platform->ads().rewarded_playing();
    if (!playing)
        if (Cs_ToI* toi = Cs_ToI::get(w)) {
            // Both are kept because the handle stops resolving once the list's nodes are
            // destroyed, while the stage number survives and can find the entry again.
            toi->currentBtn_ToI = entry->node().handle();
            toi->currentStage_ToI = entry->inLv;
        }
    // Emitted even while another video plays; only the remembering above is skipped.
    game_events(w).ad_requested.emit("Btn_Enter_Ad_Infinite", -1);
}

// The watched entry video: the remembered stage is entered through the advertisement.
void entry_ad_watched(World& w) {
    Cs_ToI* toi = Cs_ToI::get(w);
    if (!toi) return;
    Node* n = toi->currentBtn_ToI.resolve();
    // Forgotten before the entry is used, as is the stage number below, so a second watched event
    // finds nothing and cannot enter the stage twice. Zero stands for no stage.
    toi->currentBtn_ToI = {};
    auto* e = n ? n->get<Cs_StageInfo>() : nullptr;
    // The page's list went while the video played (its panel closed): the watched
    // video still enters the stage, through a fresh entry.
    if (!e && toi->currentStage_ToI > 0) e = toi->entry_of(toi->currentStage_ToI);
    toi->currentStage_ToI = 0;
    Cs_Connect* c = Cs_Connect::get(w);
    if (!e || !c) return;
    // Reached only when both the entry and the run record exist, so an early return leaves blAd
    // untouched. It is set before the call so that the entry already counts as one by video.
    c->blAd = true;
    e->Btn_Enter_Ad();
}

// Builds one row and returns its controller, which the row's node owns. The button callbacks keep
// the raw pointer s: it stays good because moving the unique_ptr does not move the object, and the
// buttons are children of the same node.
Cs_StageInfo* make_entry(World& w, Node* parent, int index) {
    auto* e = ui::sprite(w, parent, "Stage" + std::to_string(index), ui::sized("ui/card", kEntrySize), {}, {}, 1);
    auto info = std::make_unique<Cs_StageInfo>();
    Cs_StageInfo* s = info.get();
    const ui::LabelOptions ink{.size = 26, .align = TextAlign::Left, .color = kInk, .outline = 0};
    s->lbLv = ui::label(w, e, "lbLv", "LV.1", {-370, 0},
                        {.size = 30, .align = TextAlign::Left, .outline = 2, .box = {160, 44}}, 2);
    ui::sprite(w, e, "TimeIcon", "icon/clock", {-262, 0}, {}, 2)->set_scale(0.55f);
    s->lbTimer = ui::label(w, e, "lbTimer", "0", {-206, 0}, ui::fitted(ink, {64, 36}), 2);
    auto* tree = ui::sprite(w, e, "TreeIcon", "ToI_Tree1", {-158, -4}, {36, 44}, 2);
    (void)tree;
    s->lbMonsterCount = ui::label(w, e, "lbMonsterCount", "0", {-108, 0}, ui::fitted(ink, {48, 36}), 2);
    for (size_t i = 0; i < 3; ++i) {
        // The pictures stand at x = -50, 42 and 134. The last count box, 76 wide and centred at
        // 142, ends at 180, just short of the ticket button's left edge at 193.
        const float x = -50 + float(i) * 92;
        auto* pic = ui::sprite(w, e, "Reward" + std::to_string(i), "ToI_Sam", {x, 8}, {}, 2);
        pic->set_scale(0.7f);
        s->arr_sprRewad[i] = pic;
        s->arr_lbReward[i] = ui::label(w, e, "lbReward" + std::to_string(i), "x0", {x + 8, -28},
                                       {.size = 20, .outline = 2, .box = {76, 26}}, 3);
    }
    // The ticket entry and its cover (locked stage: the price on a grey lock).
    auto* ticket = ui::button(w, e, "Btn_Enter_Ticket", "ui/button_green@150x76", {268, 0}, [s] { s->Btn_Enter_Ticket(); },
                              {.icon = "icon/ticket", .icon_scale = 0.6f}, 2);
    if (Node* icon = ticket->find("Icon")) icon->set_position(-34, 0);
    s->lbTicketCount = ui::label(w, ticket, "lbTicketCount", "x1", {24, 0}, {.size = 26, .box = {84, 40}}, 4);
    // The cover is itself a button, of the same size and place but at a higher depth and with no
    // handler, so it takes the presses meant for the ticket button. Its own lock and price sit at
    // depth 6 to show above it.
    auto* cover = ui::button(w, e, "goBtnCollider_Ticket", "ui/button_grey@150x76", {268, 0}, nullptr, {}, 5);
    ui::sprite(w, cover, "Lock", "icon/lock", {-38, 0}, {}, 6)->set_scale(0.6f);
    s->lbTicketCount_Collider = ui::label(w, cover, "lbTicketCount_Collider", "x1", {24, 0}, {.size = 26, .box = {84, 40}}, 6);
    cover->set_active(false);
    s->goBtnCollider_Ticket = cover;
    // The advertisement entry and its cover (locked, or the cooldown runs).
    World* world = &w;
    // The press only asks for the video. Btn_Enter_Ad runs later, from entry_ad_watched.
    ui::button(w, e, "Btn_Enter_Ad_Infinite", "ui/button_blue@110x76", {400, 0}, [world, s] { watch_entry_ad(*world, s); },
               {.icon = "icon/ad", .icon_scale = 0.7f}, 2);
    auto* ad_cover = ui::button(w, e, "goBtnCollider_Ad", "ui/button_grey@110x76", {400, 0}, nullptr,
                                {.icon = "icon/ad", .icon_scale = 0.7f}, 5);
    ad_cover->color = {1, 1, 1, 0.85f};
    ad_cover->set_active(false);
    s->goBtnCollider_Ad = ad_cover;
    e->attach(std::move(info));
    return s;
}

// A page's list: the scroll view, its grid of 50 entries and the centring helper (made
// after the entries, so it finds them when it starts).
void build_list(Cs_StageTab& tab) {
    World& w = tab.world();
    auto* view = w.create<ScrollView>("PnScroll", &tab.node());
    view->view_size = kListView;
    // Exactly one axis may scroll: the centring helper gives up its set-up when both or neither
    // are on.
    view->horizontal = false;
    view->vertical = true;
    view->depth = 2;
    auto* grid = w.create<Grid>("StageList", view);
    grid->cell = {0, kEntryStep};
    grid->horizontal = false;
    // 432 / 2 - 108 / 2 = 162 puts the first entry's slot flush with the view's top edge. The
    // helper works out the same value for the list's first end, so the list does not jump when its
    // limits are set.
    grid->set_position(0, kListView.y / 2 - kEntryStep / 2);
    add_scroll_bar(w, *view);
    tab.PnScroll = view;
    tab.content = grid;
    for (int i = 0; i < kToIStagesPerPage; ++i) tab.lstStage.push_back(make_entry(w, grid, i));
    // Must come before the helper is attached, because the helper measures the entries' positions
    // to set the scroll limits and to choose which entries to hide.
    grid->reposition();
    auto helper = std::make_unique<Cs_ScrollviewHelper>();
    // The helper takes a whole number, so keep kEntryStep whole or its limits drift from the
    // grid's real spacing.
    helper->ItemSize = int(kEntryStep);
    // Switches off entries 324 or more from the view's centre (half the view, 216, plus one step).
    // At the top of the list entry 4 is 270 away and stays on, while entry 5 at 378 is hidden.
    helper->Use_WrapContent = true;
    helper->minIndex = 0;
    helper->maxIndex = kToIStagesPerPage - 1;
    grid->attach(std::move(helper));
}

// A page: its place in the panel; the list is built when the page shows.
void build_page(World& w, Node* panel, Cs_ToI& toi, int page) {
    auto* root = w.create("PnSelect" + std::to_string(page), panel);
    root->set_position(0, -20);
    root->set_active(false);
    auto tab = std::make_unique<Cs_StageTab>();
    tab->TabIndex = page;
    // Only the function is stored here. Building all lists at once would make 20 x 50 = 1000
    // entries.
    tab->build_list = &build_list;
    // lstStageTab and arr_goPnSelect are filled in step, so the page number indexes both and
    // equals TabIndex.
    toi.lstStageTab.push_back(tab.get());
    root->attach(std::move(tab));
    toi.arr_goPnSelect.push_back(root);
}

// The parameter ui does not hide the namespace ui, because a name before :: is looked up among
// namespaces and types only.
void build_panel(World& w, UImanager& ui, Cs_ToI& toi) {
    UImanager* u = &ui;
    auto* p = ui::popup(w, nullptr, "goPnToI", kToIPanelDepth,
                        {.size = kPanelSize,
                         .title = ui::text(w, "UI_Tower"),
                         .close = [u] { u->btn_Exit(false); }});
    toi.goPnToI = p;
    // The ticket purse and the two timers along the top.
    auto* purse = ui::sprite(w, p, "TicketPlate", "ui/panel_dark@230x56", {-365, 236}, {}, 1);
    ui::sprite(w, purse, "TicketIcon", "icon/ticket", {-80, 0}, {}, 2)->set_scale(0.7f);
    toi.lbTicketCount = ui::label(w, purse, "lbTicketCount", "100/100", {22, 1}, {.size = 28, .box = {150, 44}}, 3);
    auto timer = [&](const char* name, const char* icon, float x) {
        auto* box = ui::sprite(w, p, name, "ui/panel_dark@170x56", {x, 236}, {}, 1);
        ui::sprite(w, box, "Icon", icon, {-56, 0}, {}, 2)->set_scale(0.6f);
        auto* l = ui::label(w, box, "lbDelayTimer", "00:00", {18, 1}, {.size = 28, .color = {1, 0.86f, 0.45f, 1}, .box = {104, 44}}, 3);
        box->set_active(false);
        return std::pair<Node*, Label*>{box, l};
    };
    auto [tbox, tlabel] = timer("goTicketTimer", "icon/clock", -155);
    auto [abox, alabel] = timer("goAdTimer", "icon/ad", 25);
    toi.goTicketTimer = tbox;
    toi.goAdTimer = abox;
    // Same order as the boxes: index 0 is the ticket timer, index 1 the ad timer.
    toi.arr_lbDelayTimer = {tlabel, alabel};
    // Shares the offset (0, -20) with the page roots in build_page, so change both together. It is
    // 8 wider than the view at each side and 6 higher at top and bottom.
    ui::sprite(w, p, "ListBack", ui::sized("ui/panel_dark", {kListView.x + 16, kListView.y + 12}), {0, -20}, {}, 1);
    for (int page = 0; page < kToIPages; ++page) build_page(w, p, toi, page);
    // The page strip under the list.
    Cs_ToI* t = &toi;
    auto page_button = [&](const char* name, const char* icon, float x) {
        auto* b = ui::button(w, p, name, "ui/button_blue@96x64", {x, -280}, nullptr, {.icon = icon, .icon_scale = 0.7f}, 3);
        // Set after creation because the handler passes the button itself, which lets one method
        // serve both arrows. It captures copies, since it outlives this function's locals.
        b->on_click = [t, b] { t->Btn_SeletTab(b); };
    };
    page_button("Btn_Left_Page", "icon/arrow_left", -110);
    page_button("Btn_Right_Page", "icon/arrow_right", 110);
    ui::sprite(w, p, "PagePlate", "ui/panel_dark@100x56", {0, -280}, {}, 2);
    toi.lbSelectPage = ui::label(w, p, "lbSelectPage", "1", {0, -279}, {.size = 30, .box = {90, 48}}, 3);
}

// The tower button on the right of the chopping screen, with its "new" badge.
void build_button(World& w, Cs_ToI& toi) {
    auto* col = w.create<Panel>("ToIButton");
    col->depth = kHud;
    Cs_ToI* t = &toi;
    auto* b = ui::button(w, col, "btn_ToI", "ui/button_blue@96x96", {578, 45}, [t] { t->OpenPanel(false); },
                         {.icon = "icon/tower"}, 1);
    auto* badge = ui::sprite(w, b, "goNewMark", "ui/new", {34, 34}, {}, 5);
    badge->set_active(false);
    toi.goNewMark = badge;
    ui::label(w, col, "lbToI", ui::text(w, "UI_Tower_Short"), {578, -15}, {.size = 20, .box = {120, 28}}, 6);
}

}  // namespace

void build_toi_panel(SceneBuild& b) {
    // Without a UI manager nothing is made, and wire_toi_panel then finds no holder and returns as
    // well.
    if (!b.ui) return;
    World& w = b.world;
    add_save_key_rules(kToISaveRules);  // before the controller reads the save
    if (!Cs_Connect::instance) w.create("Cs_Connect")->attach(std::make_unique<Cs_Connect>());
    auto* holder = w.create("Cs_ToI");
    auto toi = std::make_unique<Cs_ToI>();
    build_panel(w, *b.ui, *toi);
    build_button(w, *toi);
    // Attached only after both builders have filled it in. The callbacks already hold its address,
    // which the move does not change.
    holder->attach(std::move(toi));
}

void wire_toi_panel(SceneBuild& b) {
    Node* holder = b.world.find("Cs_ToI");
    Cs_ToI* toi = holder ? holder->get<Cs_ToI>() : nullptr;
    if (!toi) return;
    // The first-frame callback keeps a handle instead of the pointer, so it does nothing if the
    // holder is gone by then.
    NodeHandle h = holder->handle();
    World* w = &b.world;
    module_connections(b.world, "toi_panel") += game_events(b.world).ad_watched.connect([w](int kind) {
        if (kind == int(AdReward::toi_enter_ad)) entry_ad_watched(*w);
    });
    module_connections(b.world, "toi_panel") += game_events(b.world).first_frame.connect([h] {
        Node* n = h.resolve();
        if (Cs_ToI* t = n ? n->get<Cs_ToI>() : nullptr) {
            // The finished battle is paid first, so Initialize reads tickets that already include
            // its reward.
            t->ClearReward();
            t->Initialize();
        }
    });
}

}  // namespace tr
