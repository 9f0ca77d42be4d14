// The roulette's nodes: its button in the second column beside the boosts (with its
// notification dot), the wheel panel (the wheel with its eight prizes, the pointer, the
// ticket count and the next ticket's countdown, the ticket and video spins with their
// blockers) and the result panel that pays when it closes.
#include <cmath>
#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "events/roulette.h"
#include "ui/layout.h"
#include "ui/panel_role.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

// The labels in this file that set kInk also set outline to 0, while the count in the result panel
// uses kGold and leaves its outline at the default.
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kGold{1, 0.85f, 0.2f, 1};

// What the save may hold for the roulette. The ticket limit of 3 repeats kMaxTickets and has to
// change with it. A pending type of -1 means that no prize is waiting, and the count limit of 20
// leaves room for the largest wheel prize, 10, doubled.
constexpr SaveKeyRule kRouletteRules[] = {
    {"Roulette_Ticket", SavedAs::Int, 0, 3, 3},
    {"Roulette_Ad_Delay", SavedAs::WholeText, -9.2e18, 9.2e18, 0},
    {"Roulette_Ticket_Delay", SavedAs::WholeText, -9.2e18, 9.2e18, 0},
    {"Roulette_Pending_Type", SavedAs::Int, -1, 2, -1, OutOfRange::UseDefault},
    {"Roulette_Pending_Count", SavedAs::Int, 0, 20, 0, OutOfRange::UseDefault},
};

// A dark cover over a spin button while it cannot be used.
Button* blocker(World& w, Node* over, Vec2 size) {
    // The cover is a child of the spin's button, so it moves and hides with it, and it is itself a
    // button whose handler does nothing. Depth 8 is below the 9 and 10 used for the labels and the
    // clock laid on it.
    auto* blk = ui::button(w, over, "goBtnRoll_Collider", ui::sized("ui/panel_dark", size), {0, 0}, [] {}, {}, 8);
    blk->color.a = 0.96f;
    blk->set_active(false);
    return blk;
}

// Builds the panel and stores its parts in the handles of `r`, so the component must exist first.
// The button handlers keep plain pointers to `r` and the UI manager, and both must live as long as
// the buttons can be pressed.
void build_wheel_panel(World& w, UImanager& ui, Cs_Roulette& r) {
    UImanager* u = &ui;
    Cs_Roulette* rp = &r;
    auto* p = ui::popup(w, nullptr, "goPnRoulette", kPopup + 6,
                        {.size = {960, 600}, .title = ui::text(w, "UI_Roulette"), .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});
    r.goPnRoulette = p;
    // The popup makes its own close button, so it is looked up by name. The kind is checked before
    // the cast, and the handle stays empty if there is no such button.
    if (Node* x = p->find("btn_Exit"); x && x->kind() == NodeKind::Button) r.Btn_Exit = static_cast<Button*>(x);

    // The wheel: eight prizes clockwise from the pointer, each turned to face outwards.
    auto* wheel = ui::sprite(w, p, "tfWheel", "Roulette_Wheel", {-205, -22}, {}, 2);
    r.tfWheel = wheel;
    // The two tables are read side by side: segment 3 is kind 2 with count 3, three Helpers. They
    // only draw the wheel. The prize paid comes from roulette::prize_at, which cannot see these
    // local tables, so a change here needs the same change there.
    const int kinds[8] = {2, 0, 1, 2, 0, 1, 2, 0};
    const int counts[8] = {1, 10, 1, 3, 1, 5, 10, 3};
    for (int k = 0; k < 8; ++k) {
        // Sine for x and cosine for y put segment 0 at the top and go clockwise. Segment 2, at 90
        // degrees, lands at (138, 0), right of the centre, and is turned by -90.
        const float a = float(k) * 45.f, rad = a * 3.14159265f / 180.f;
        const std::string n = std::to_string(k);
        auto* icon = ui::sprite(w, wheel, "Prize" + n, roulette::prize_sprite(kinds[k]),
                                {138 * std::sin(rad), 138 * std::cos(rad)}, {}, 3);
        icon->set_scale(0.78f);
        icon->rotation.z = -a;
        // The amount sits on the same ray as its picture but nearer the hub, 84 against 138. Both
        // are children of the wheel and turn with it.
        auto* amount = ui::label(w, wheel, "PrizeCount" + n, "x" + std::to_string(counts[k]),
                                 {84 * std::sin(rad), 84 * std::cos(rad)},
                                 {.size = 24, .outline = 2.5f, .box = {48, 28}, .min_size = 14}, 4);
        amount->rotation.z = -a;
    }
    // A child of the panel, not of the wheel, so it stays still while the wheel turns. It shares
    // the wheel's x of -205 and stands 218 above its centre.
    ui::sprite(w, p, "Pointer", "Roulette_Pointer", {-205, 196}, {}, 5);

    // Tickets: the count, and the time until the next one comes back.
    const float x = 255;
    ui::sprite(w, p, "TicketIcon", "icon/ticket", {x - 150, 186}, {}, 2)->set_scale(0.7f);
    ui::label(w, p, "lbTicketTitle", ui::text(w, "G_Roulette_Tickets"), {x - 10, 186},
              {.size = 26, .color = kInk, .outline = 0, .box = {200, 36}}, 2);
    r.lbTicket_Count = ui::label(w, p, "lbTicket_Count", "(3/3)", {x + 140, 186},
                                 {.size = 26, .color = kInk, .outline = 0, .box = {84, 36}}, 2);
    // The starting text equals kTicketPeriod, 7200 seconds. The caption below is a child of this
    // label, so showing or hiding the timer takes the caption along.
    auto* timer = ui::label(w, p, "lbTimer_Ticket", "02:00:00", {x + 110, 138},
                            {.size = 24, .color = {0.75f, 0.2f, 0.15f, 1}, .outline = 0, .box = {130, 32}}, 2);
    ui::label(w, timer, "lbNextTicket", ui::text(w, "G_Roulette_Next"), {-178, 0},
              {.size = 20, .color = kInk, .outline = 0, .box = {220, 32}}, 2);
    timer->set_active(false);
    r.lbTimer_Ticket = timer;

    // The two spins.
    auto* by_ticket = ui::button(w, p, "Btn_Roll_Ticket", "ui/button_green@320x92", {x, 52}, [rp] { rp->Btn_Roll_Ticket(); },
                                 {.caption = ui::text(w, "G_Roulette_Spin"), .caption_size = 28, .icon = "icon/ticket",
                                  .icon_scale = 0.6f}, 3);
    r.Btn_Roll_Ticket_Obj = by_ticket;
    auto* none = blocker(w, by_ticket, {320, 92});
    ui::label(w, none, "lbNoTicket", ui::text(w, "G_Roulette_No_Ticket"), {0, 0},
              {.size = 22, .outline = 1.5f, .box = {290, 80}, .wrap = true}, 9);
    r.goBtnRoll_Collider[1] = none;

    // A press here does not spin the wheel. It asks for a video, and the spin starts from the
    // ad_watched handler in wire_roulette once the video has been watched.
    auto* by_ad = ui::button(w, p, "Btn_Roll_Roulette_Ad", "ui/button_orange@320x92", {x, -68},
                             [rp] { rp->Btn_Roll_Ad_Request(); },
                             {.caption = ui::text(w, "G_Roulette_Spin_Ad"), .caption_size = 26, .icon = "icon/ad",
                              .icon_scale = 0.6f}, 3);
    r.Btn_Roll_Ad = by_ad;
    auto* rest = blocker(w, by_ad, {320, 92});
    ui::sprite(w, rest, "Clock", "icon/clock", {-90, 0}, {}, 9)->set_scale(0.6f);
    r.lbTimer_Ad = ui::label(w, rest, "lbTimer_Ad", "10:00", {24, 1}, {.size = 30, .outline = 1.5f, .box = {130, 40}}, 10);
    r.goBtnRoll_Collider[0] = rest;

    ui::label(w, p, "lbRouletteInfo", ui::text(w, "G_Roulette_Info"), {x, -190},
              {.size = 20, .color = kInk, .outline = 0, .box = {390, 110}, .wrap = true}, 2);
}

// Payment hangs on the panel's on_close, not on a button, so Reward runs when the panel closes. A
// doubling has to arrive while the panel is still open.
void build_result_panel(World& w, UImanager& ui, Cs_Roulette& r) {
    UImanager* u = &ui;
    Cs_Roulette* rp = &r;
    auto* p = ui::popup(w, nullptr, "goPnResult", kPopup + 14,
                        {.size = {600, 430}, .title = ui::text(w, "G_Roulette_Result"),
                         .role = {.on_close = [rp] { rp->Reward(); }, .holds_popups = true}});
    ui::sprite(w, p, "Shine", "ui/coin_burst", {0, 56}, {}, 1)->set_scale(2.2f);
    auto* pic = ui::sprite(w, p, "sprResult", "Skill_BBong", {0, 56}, {}, 2);
    pic->set_scale(1.7f);
    r.sprResult = pic;
    r.lbRsult_Count = ui::label(w, p, "lbRsult_Count", "x10", {0, -52}, {.size = 46, .color = kGold, .box = {220, 58}}, 2);
    // Collect just closes the panel, and the close pays. Calling Reward here as well would ask for
    // the payment twice.
    p->default_button = ui::button(w, p, "btn_Roulette_Collect", "ui/button_green@250x76", {-140, -140}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Collect")}, 3);
    World* wp = &w;
    // The panel stays open while the video is asked for, and Double_Reward follows from
    // ad_watched. The scratch cards send a card index as the second value; here there is none, so
    // it is -1.
    ui::button(w, p, "Btn_Roulette_Get_Ad", "ui/button_orange@250x76", {140, -140},
               [wp] { game_events(*wp).ad_requested.emit("Btn_Roulette_Get_Ad", -1); },
               {.caption = ui::text(w, "UI_Double_Reward"), .caption_size = 20, .icon = "icon/ad", .icon_scale = 0.5f}, 3);
    r.goPnResult = p;
}

}  // namespace

void build_roulette(SceneBuild& b) {
    if (!b.ui) return;
    // A static initialiser runs once per process, so building the scene again does not add the
    // rules a second time.
    static const bool registered = [] {
        add_save_key_rules(kRouletteRules);
        return true;
    }();
    (void)registered;
    World& w = b.world;
    UImanager& ui = *b.ui;
    Node* holder = w.create("Cs_Roulette");
    // The component is added before the panels are built, because both builders write their
    // handles into it.
    auto* r = holder->add<Cs_Roulette>();
    build_wheel_panel(w, ui, *r);
    build_result_panel(w, ui, *r);
    // Its button: a second column right of the boost buttons, sliding away with them.
    Node* col = w.find("BoostColumn");
    // The column is looked up at this moment, so it must have been built earlier for the button to
    // join it. Without it the button gets a panel of its own at HUD depth.
    if (!col) {
        auto* own = w.create<Panel>("RouletteButton");
        own->depth = kHud;
        col = own;
    }
    auto* btn = ui::button(w, col, "btn_Roulette", "ui/button_blue@96x96", {-462, 170}, [r] { r->OpenPanel(); },
                           {.icon = "icon/roulette"}, 1);
    auto* dot = ui::sprite(w, btn, "goSignal", "ui/badge", {36, 36}, {}, 10);
    r->goSignal = dot;
}

// Runs after build_roulette, since it needs the component made there. Without a component or a UI
// nothing is connected.
void wire_roulette(SceneBuild& b) {
    Cs_Roulette* r = Cs_Roulette::Instance(b.world);
    if (!r || !b.ui) return;
    GameEvents& ev = game_events(b.world);
    Connections& keep = module_connections(b.world, "roulette");
    // The advertisements' videos: a spin without a ticket, and the prize doubled (before
    // the panel's close pays it).
    keep += ev.ad_watched.connect([r](int kind) {
        // Other features' videos arrive through the same event, so the kind is compared first.
        // `false` marks a spin that is not paid with a ticket.
        if (kind == int(AdReward::roll_roulette)) r->Btn_Roll(false);
        if (kind == int(AdReward::roulette_reward)) r->Double_Reward();
    });
    // A prize left over from an earlier run is paid at the first frame, when the nodes that the
    // handles point to have been built.
    keep += ev.first_frame.connect([r] { r->pay_pending(); });
}

}  // namespace tr
