// The packages' screen parts: the two buttons beside the boost column, the seven-day
// calendar (four days over three, the last day's tile double wide) and the thirty-day
// panel; and their places in the start sequence.
#include <memory>
#include <string>

#include "core/network_time_note.h"
#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/util/localization.h"
#include "events/packages.h"
#include "ui/layout.h"
#include "ui/localized_text.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;
constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kGold{1.f, 0.84f, 0.25f, 1};
// Both places are relative to the column. They lie 125 apart, so two buttons 96 high leave 29 free
// between them.
constexpr Vec2 kPack7Button{-462, -80}, kPack30Button{-462, -205};

// Gives a button its warning badge, which stays hidden until the component that receives it as
// goWaring turns it on.
Node* alert_mark(World& w, Node* button) {
    auto* s = ui::sprite(w, button, "goWaring", "ui/badge", {34, 34}, {}, 6);
    s->set_active(false);
    return s;
}

// Builds one day's tile with its Cs_Pack7Obj and links them both ways: the object points to the
// pack as its owner, and the pack lists the object under the day's index. d counts from 0 while
// names and titles show d + 1, so d = 0 gives Pack7Day1 and "DAY 1".
void build_pack7_tile(World& w, Node* panel, Cs_Pack7& pack, int d) {
    const bool last = d == packages::kPack7Days - 1;
    // Columns lie 230 apart and a tile is 200 wide, so 430 covers two tiles and the gap of 30
    // between them.
    const Vec2 size{last ? 430.f : 200.f, 190};
    // Tiles are placed by their centre. Index 5 sits at -345 + 230 = -115. Index 6 comes to -345 +
    // 460 = 115 and moves 115 further to 230, so the wide tile spans 15 to 445 and ends level with
    // the fourth tile above it, which spans 245 to 445.
    const Vec2 at = d < 4 ? Vec2{-345.f + float(d) * 230.f, 85} : Vec2{-345.f + float(d - 4) * 230.f + (last ? 115.f : 0.f), -125};
    const std::string name = "Pack7Day" + std::to_string(d + 1);
    auto* tile = ui::sprite(w, panel, name, ui::sized("ui/card", size), at, {}, 1);
    auto obj = std::make_unique<Cs_Pack7Obj>();
    // This reference outlives the move of obj into the tile at the end: the move hands over the
    // pointer, and the object stays where it is.
    Cs_Pack7Obj& o = *obj;
    o.owner = &pack;
    o.lbTitle = ui::label(w, tile, name + "_Title", "DAY " + std::to_string(d + 1), {0, 72},
                          {.size = 24, .color = kInk, .outline = 0, .box = {size.x - 20, 30}}, 2);
    const packages::Gift& g = packages::gift_of_day(d);
    // Title, picture, count and button one under the other, none touching the next.
    auto* pic = ui::sprite(w, tile, name + "_Item", g.picture, {last ? -60.f : 0.f, last ? 10.f : 26.f}, {}, 2);
    pic->set_scale(last ? 1.3f : 1.0f);
    o.sprItem = pic;
    // In the wide tile the count stands to the right of the picture at the same height; in the
    // others it goes 47 below it, from 26 to -21.
    o.lbItemCount = ui::label(w, tile, name + "_Count", "x" + std::to_string(g.count), {last ? 100.f : 0.f, last ? 10.f : -21.f},
                              {.size = last ? 34.f : 24.f, .color = kInk, .outline = 0, .box = {last ? 170.f : 180.f, 34}}, 3);
    Cs_Pack7Obj* op = &o;
    auto* get = ui::button(w, tile, name + "_BtnGet", "ui/button_green@150x50", {0, -66}, [op] { op->Btn_Get(); },
                           {.caption = " ", .caption_size = 24}, 3);
    o.lbGet = ui::localize_caption(get, "UI_Pack_Claim");
    o.BtnGet = get;
    // Not yet: a grey plate with a lock takes the button's place.
    auto* wait = ui::sprite(w, tile, name + "_Wait", "ui/button_grey@150x50", {0, -66}, {}, 3);
    ui::sprite(w, wait, name + "_Lock", "icon/lock", {0, 0}, {}, 4)->set_scale(0.6f);
    // The plate has the claim button's size, place and layer, so showing both at once would lay
    // one over the other.
    o.BtnGet_Collider = wait;
    // Claimed: the tile darkens under the stamp.
    auto* done = ui::sprite(w, tile, name + "_Claimed", ui::sized("ui/panel_dark", size), {0, 0}, {}, 6);
    // The cover is on layer 6 and the stamp on 7, above the layers 2 to 4 of the tile's other
    // parts, so both lie over the title, picture and button.
    ui::sprite(w, done, name + "_Stamp", "pack7_claimed", {0, 0}, {}, 7);
    o.goPnCollider = done;
    // Called only after the button, the lock plate and the claimed cover are assigned, so the
    // state it sets finds all of them in place.
    o.Mng_BtnGet(2);
    // The list holds a plain pointer. The tile owns the object, so the entry is good only as long
    // as the tile lives.
    pack.lstItemObj[size_t(d)] = &o;
    tile->attach(std::move(obj));
}

// Builds the seven-day panel, its tiles and the button that opens it, all tied to one Cs_Pack7.
// The component is filled in here first and handed to its node last.
void build_pack7(World& w, UImanager* u, Node* column) {
    auto component = std::make_unique<Cs_Pack7>();
    Cs_Pack7& pack = *component;
    auto* p = ui::popup(w, nullptr, "Pack7_Panel", kPopup + 12,
                        {.size = {1040, 600}, .title = " ", .close = [u] { u->btn_Exit(false); }});
    ui::localize_title(p, "UI_Package_7");
    ui::localize(ui::label(w, p, "lbPack7_Info", " ", {0, 214}, {.size = 24, .color = kInk, .outline = 0, .box = {900, 34}}, 2),
                 "UI_Pack7_Info");
    for (int d = 0; d < packages::kPack7Days; ++d) build_pack7_tile(w, p, pack, d);
    add_network_time_note(w, p, {0, 250}, {900, 30});
    pack.goPnThis = p;

    Cs_Pack7* pk = &pack;
    auto* b = ui::button(w, column, "btn_Pack7", "ui/button_blue@96x96", kPack7Button,
                         [pk, u] {
                             // Another open dialog is closed before this panel opens. When the
                             // panel is already showing, nothing is closed, since the open dialog
                             // may be this very panel.
                             if (Node* panel = pk->goPnThis.resolve(); panel && !panel->active() && u->newDialog) u->btn_Exit(true);
                             u->blDontSetBtns = false;
                             pk->OpenPanel(false);
                         },
                         {.icon = "icon/pack7"}, 1);
    pack.goButton = b;
    pack.goWaring = alert_mark(w, b);
    // The component lives on a node of its own, not on the panel. The pointers to it in the tiles
    // and in the button's handler stay good, because attaching moves only the ownership.
    w.create("Cs_Pack7")->attach(std::move(component));
}

// Makes one of the six buy and claim buttons. They share one place and layer and start hidden, so
// the component has to pick the one to show. The click does not tell which button it came from:
// Btn_Buy_or_Get has to know that from the component's own state.
Node* pack30_button(World& w, Node* p, const char* name, bool buy, Cs_Pack30* pk) {
    auto* b = ui::button(w, p, name, buy ? "ui/button_orange@280x80" : "ui/button_green@280x80", {0, -222},
                         [pk] { pk->Btn_Buy_or_Get(); }, {.caption = " ", .caption_size = 28}, 4);
    ui::localize_caption(b, buy ? "UI_Buy" : "UI_Pack30_Claim");
    b->set_active(false);
    return b;
}

void build_pack30(World& w, UImanager* u, Node* column) {
    auto component = std::make_unique<Cs_Pack30>();
    Cs_Pack30& pack = *component;
    Cs_Pack30* pk = &pack;
    auto* p = ui::popup(w, nullptr, "Pack30_Panel", kPopup + 11,
                        {.size = {760, 580}, .title = " ", .close = [u] { u->btn_Exit(false); }});
    ui::localize_title(p, "UI_Package_30");
    pack.sprBG = ui::sprite(w, p, "Pack30_BG", "popup_daily_pack_get_en", {0, 52}, {}, 1);
    auto* jp = ui::sprite(w, p, "Pack30_BG_Jp", "popup_daily_pack_jp", {0, 52}, {}, 1);
    // The second picture lies exactly over the first and starts hidden, so the first one shows
    // unless the component switches them.
    jp->set_active(false);
    pack.goBG_Jp = jp;
    // The days left, on the picture's tag.
    auto* tag = ui::sprite(w, p, "Pack30_Tag", "ui/panel_dark@150x74", {215, 150}, {}, 3);
    // Hidden with its label, so the first text "D-30" is not seen before the component turns the
    // tag on.
    tag->set_active(false);
    pack.goResidual = tag;
    pack.lbResidual = ui::label(w, tag, "lbResidual", "D-30", {0, 0},
                                {.size = 38, .color = kGold, .outline = 2.5f, .box = {140, 62}}, 4);
    pack.lbInfo = ui::localize(ui::label(w, p, "lbPack30_Info", " ", {0, -135},
                                         {.size = 24, .color = kInk, .outline = 0, .box = {680, 70}, .wrap = true}, 2),
                               "UI_Pack30_Info");
    pack.goBtn_Buy_Kr = pack30_button(w, p, "goBtn_Buy_Kr", true, pk);
    pack.goBtn_Buy_En = pack30_button(w, p, "goBtn_Buy_En", true, pk);
    pack.goBtn_Buy_Jp = pack30_button(w, p, "goBtn_Buy_Jp", true, pk);
    pack.goBtn_Get_Kr = pack30_button(w, p, "goBtn_Get_Kr", false, pk);
    pack.goBtn_Get_En = pack30_button(w, p, "goBtn_Get_En", false, pk);
    pack.goBtn_Get_Jp = pack30_button(w, p, "goBtn_Get_Jp", false, pk);
    // After today's claim a grey cover stands in the claim button's place.
    auto* inactive = ui::button(w, p, "goBtnInactive", "ui/button_grey@280x80", {0, -222}, [] {},
                                {.caption = " ", .caption_size = 24}, 6);
    ui::localize_caption(inactive, "UI_Pack30_Claimed");
    // The cover's click does nothing, and its layer 6 puts it above the claim buttons on 4, whose
    // place and size it shares.
    inactive->set_active(false);
    pack.goBtnInactive = inactive;
    add_network_time_note(w, p, {0, 232}, {680, 30});
    pack.twScale = p;

    auto* b = ui::button(w, column, "btn_Pack30", "ui/button_blue@96x96", kPack30Button, [pk] { pk->Btn_Open(false); },
                         {.icon = "icon/pack30"}, 1);
    pack.goWaring = alert_mark(w, b);
    w.create("Cs_Pack30")->attach(std::move(component));
}

}  // namespace

void build_packages(SceneBuild& b) {
    // Without a UI nothing is built and no save rules are registered here. The hooks of
    // wire_packages then find no instance and do nothing.
    if (!b.ui) return;
    register_package_save_rules();
    World& w = b.world;
    // The second column right of the boost buttons: it slides away with them.
    Node* column = w.find("BoostColumn");
    // A scene without the boost column gets a plain panel on the HUD's depth instead, so the two
    // buttons still have a parent; there they do not slide.
    if (!column) {
        auto* own = w.create<Panel>("PackageColumn");
        own->depth = kHud;
        column = own;
    }
    build_pack7(w, b.ui, column);
    build_pack30(w, b.ui, column);
}

void wire_packages(SceneBuild& b) {
    World* w = &b.world;
    GameSession& s = game_session(*w);
    // The hooks look the instance up at each call instead of capturing it, so they stay harmless
    // when the component was not built or is already gone.
    s.start_popups[size_t(StartPopup::Pack30)] = [] {
        if (Cs_Pack30* p = Cs_Pack30::instance) p->start_popup();
    };
    s.start_popups[size_t(StartPopup::Pack7)] = [] {
        if (Cs_Pack7* p = Cs_Pack7::Instance) p->start_popup();
    };
    Connections& keep = module_connections(*w, "packages");
    // Before the start sequence: a gift claimed before a stop is paid, the buttons set.
    keep += s.events.first_frame.connect([] {
        if (Cs_Pack7* p = Cs_Pack7::Instance) {
            // The payment comes before LoadComplete, so the buttons are set from the state after
            // it.
            p->pay_pending();
            p->LoadComplete();
        }
        if (Cs_Pack30* p = Cs_Pack30::instance) p->Waring();
    });
    keep += s.events.pack30_residual_due.connect([] {
        if (Cs_Pack30* p = Cs_Pack30::instance) {
            p->Show_Residual();
            p->Waring();
        }
    });
    keep += s.events.purchase_delivered.connect([](std::string_view id) {
        // The event reports each delivered product by its id; any other product is passed over
        // here.
        if (id == packages::kPack30ProductId)
            if (Cs_Pack30* p = Cs_Pack30::instance) p->bought();
    });
}

}  // namespace tr
