// The scratch card's nodes: its button beside the boosts, the board of seven cards
// (jackpot, price or video, the resting blocker of the video cards), the card panel
// with its two covers over the six symbols and the bonus, and the jackpot and bonus
// panels that pay when they close.
#include <memory>
#include <string>

#include "core/game_session.h"
#include "core/save_rules.h"
#include "core/scene_module.h"
#include "core/ui_manager.h"
#include "events/scratch_card.h"
#include "ui/layout.h"
#include "ui/panel_role.h"
#include "ui/ui_factory.h"

namespace tr {

namespace {

using namespace game_layout;

constexpr Color kInk{0.36f, 0.25f, 0.18f, 1};
constexpr Color kGold{1, 0.85f, 0.2f, 1};

// The upper bounds depend on values kept elsewhere. 10000 equals the largest entry of lstReward,
// and 98 holds a doubled bonus as long as inRandCount is at most 49, because wire_scratch stores
// inRandCount * 2 under that key. Check these rows whenever a prize in the header is raised.
constexpr SaveKeyRule kScratchRules[] = {
    {"Scratch_Ad_Delay0", SavedAs::WholeText, -9.2e18, 9.2e18, 0},
    {"Scratch_Ad_Delay1", SavedAs::WholeText, -9.2e18, 9.2e18, 0},
    {"Scratch_Ad_Delay2", SavedAs::WholeText, -9.2e18, 9.2e18, 0},
    {"Scratch_Prize_Jackpot", SavedAs::Int, 0, 10000, 0},
    {"Scratch_Prize_Bonus", SavedAs::Int, 0, 98, 0},
};

// Lays the cards out from the class's constexpr tables and fills the handle arrays that Cs_Scratch
// uses later. The arrays have two kinds of index: arr_lbReward goes by card number, while lbTimer
// and goBtnScratch_Collider go by cooldown slot.
void build_board(World& w, UImanager& ui, Cs_Scratch& sc) {
    UImanager* u = &ui;
    Cs_Scratch* s = &sc;
    auto* p = ui::popup(w, nullptr, "goPnScratchBoard", kPopup + 6,
                        {.size = {1120, 560}, .title = ui::text(w, "UI_Scratch"), .close = [u] { u->btn_Exit(false); },
                         .role = {.raises = ButtonBar::Main}});
    // Counts the video cards alone, so cards 1, 3 and 5 take slots 0, 1 and 2. Both slot arrays
    // have three entries; a fourth video card in lstBtnType would write past their end unless they
    // grow too.
    int video_slot = 0;
    for (int i = 0; i < Cs_Scratch::kCards; ++i) {
        const bool video = Cs_Scratch::lstBtnType[size_t(i)] == 1;
        // Four cards to a row, filled from the left. Card 5 has column 1 and row 1, so it stands
        // at x = -405 + 270 = -135 and y = 105 - 240 = -135. The row relies on the integer
        // division i / 4 being done before the conversion to float.
        const Vec2 at{-405 + float(i % 4) * 270, 105 - float(i / 4) * 240};
        auto* card = ui::sprite(w, p, "Card" + std::to_string(i), video ? "Scratch_Ad_BG2" : "Scratch_Sam_BG2", at, {240, 210}, 2);
        ui::sprite(w, card, "Cover", "Scratch_Cover", {0, 40}, {200, 80}, 3);
        ui::sprite(w, card, "Icon", video ? "icon/ad" : "icon/sam", {0, 40}, {}, 4)->set_scale(0.8f);
        // One line between the cover and the button: a long prize name shrinks instead
        // of wrapping onto the button.
        sc.arr_lbReward[size_t(i)] = ui::label(w, card, "lbReward", "", {0, -16},
                                               {.size = 20, .color = kInk, .outline = 0, .box = {220, 28}, .min_size = 12}, 4);
        Button* b = nullptr;
        if (video) {
            b = ui::button(w, card, "Btn_Scratch_Ad", "ui/button_orange@200x56", {0, -68}, [s, i] { s->Btn_Scratch_Ad(i); },
                           {.caption = ui::text(w, "UI_Watch_Ad"), .caption_size = 18}, 5);
            // Resting after a play: a blocker with the time left.
            auto* blk = ui::button(w, b, "goBtnScratch_Collider", "ui/white@64x64", {0, 0}, [] {}, {}, 8);
            // The blocker takes the button's own 200x56 and a higher depth, and its press handler
            // is empty, so it covers the whole button while a card rests.
            blk->size = {200, 56};
            blk->color = {0.12f, 0.12f, 0.14f, 0.92f};
            ui::sprite(w, blk, "Clock", "icon/clock", {-70, 0}, {}, 9)->set_scale(0.5f);
            sc.lbTimer[size_t(video_slot)] = ui::label(w, blk, "lbTimer", "00:00", {14, 1}, {.size = 22}, 10);
            blk->set_active(false);
            sc.goBtnScratch_Collider[size_t(video_slot)] = blk;
            ++video_slot;
        } else {
            // A Sam card hands over its own number with the press. A video card goes through
            // Btn_Scratch_Ad first, and its Btn_Scratch call comes later from wire_scratch,
            // without a card number.
            b = ui::button(w, card, "Btn_Scratch", "ui/button_green@200x56", {0, -68}, [s, i] { s->Btn_Scratch(false, i); },
                           {.caption = std::to_string(Cs_Scratch::lstNeedSam[size_t(i)]), .caption_size = 24,
                            .icon = "icon/sam", .icon_scale = 0.5f}, 5);
        }
        (void)b;
    }
    // The hint fills the free eighth place of the grid: i = 7 would give x = -405 + 810 = 405 and
    // y = -135. An eighth card would land on it.
    ui::label(w, p, "lbScratchInfo", ui::text(w, "G_Scratch_Info"), {405, -135},
              {.size = 20, .color = kInk, .max_width = 240, .outline = 0}, 2);
}

// Makes one cover and ties it to the card through two callbacks. Both capture s as a plain
// pointer, so the cover must not be updated after the Cs_Scratch is gone. The area number must
// match the cover's index in surfaces, since progress is told nothing else about the sender.
Node* surface(World& w, Node* parent, const std::string& name, Vec2 at, Vec2 size, Cs_Scratch* s, int area) {
    auto* cover = ui::sprite(w, parent, name, "Scratch_Cover", at, size, 6);
    auto* surf = cover->add<ScratchSurface>();
    // One finished area does not lock the other: rubbing ends for both covers when both flags are
    // set. Until then a pause, blDontTouch or a missing UImanager holds it back.
    surf->allowed = [s] {
        UImanager* ui = UImanager::Instance;
        return ui && !ui->pause_flag && !s->blDontTouch && !(s->blComplete0 && s->blComplete1);
    };
    surf->on_progress = [s, area](float p) { s->progress(area, p); };
    return cover;
}

// Depths inside the panel decide what the player sees: symbols and bonus number at 3, the covers
// at 6 above them, the guide and the effect at 8 and 9 on top. A symbol raised above 6 would show
// its result before any rubbing.
void build_card_panel(World& w, UImanager& ui, Cs_Scratch& sc) {
    UImanager* u = &ui;
    Cs_Scratch* s = &sc;
    auto* p = ui::popup(w, nullptr, "goPnScratch", kPopup + 10,
                        {.size = {900, 600}, .title = ui::text(w, "UI_Scratch"),
                         .role = {.on_close = [s] {
                             s->Sprite_Reset();
                             s->pay_pending();  // closed before both prizes were collected
                         }}});
    sc.goPnScratch = p;
    // The lottery: six symbols under the first cover.
    sc.sprBG = ui::sprite(w, p, "sprBG", "Scratch_Sam_BG", {-140, 25}, {520, 360}, 1);
    ui::label(w, p, "lbLottery", ui::text(w, "G_Scratch_Lottery"), {-140, 180},
              {.size = 20, .color = kInk, .max_width = 500, .outline = 0}, 3);
    // Two rows of three, and lstItem keeps the same order: 0 to 2 on top, 3 to 5 below. Symbol 4
    // stands at x = -290 + 150 = -140 and y = 75 - 130 = -55.
    for (int i = 0; i < 6; ++i) {
        auto* sym = ui::sprite(w, p, "Symbol" + std::to_string(i), "Scratch_Fail",
                               {-290 + float(i % 3) * 150, 75 - float(i / 3) * 130}, {110, 110}, 3);
        sc.lstItem[size_t(i)] = sym;
    }
    // The cover has to hide every symbol. Measured from its centre it spans x -375 to 95 and y
    // -125 to 145, while the symbols reach from -345 to 65 and from -110 to 130. Moving or
    // enlarging a symbol means checking this rectangle.
    sc.surfaces[0] = surface(w, p, "ScratchCover0", {-140, 10}, {470, 270}, s, 0);
    sc.lbPercent0 = ui::label(w, p, "lbPercent0", "", {-140, -178}, {.size = 18, .color = kInk, .max_width = 480, .outline = 0}, 3);
    // The bonus: one number under the second cover.
    sc.sprBG2 = ui::sprite(w, p, "sprBG2", "Scratch_Sam_BG2", {290, 25}, {260, 360}, 1);
    ui::label(w, p, "lbBonusTitle", ui::text(w, "G_Scratch_Bonus"), {290, 180}, {.size = 22, .color = kInk, .max_width = 240, .outline = 0}, 3);
    ui::sprite(w, p, "BonusSam", "icon/sam", {245, 20}, {}, 3);
    sc.lbBonusCount = ui::label(w, p, "lbBonusCount", "0", {310, 20}, {.size = 44, .color = {0.85f, 0.2f, 0.25f, 1}, .max_width = 120, .outline = 0}, 3);
    sc.surfaces[1] = surface(w, p, "ScratchCover1", {290, 10}, {220, 270}, s, 1);
    sc.lbPercent1 = ui::label(w, p, "lbPercent1", "", {290, -178}, {.size = 18, .color = kInk, .max_width = 300, .outline = 0}, 3);
    // The rubbing guide, shown the first time.
    auto* guide = ui::sprite(w, p, "animator", "icon/scratch", {-140, 10}, {}, 8);
    guide->set_scale(1.6f);
    ui::label(w, guide, "lbGuide", ui::text(w, "G_Scratch_Guide"), {0, -60}, {.size = 22, .max_width = 300}, 9);
    guide->set_active(false);
    sc.animator = guide;
    auto* fx = ui::sprite(w, p, "ptEffect", "ui/coin_burst", {-140, 20}, {}, 9);
    fx->set_scale(3.f);
    fx->set_active(false);
    sc.ptEffect = fx;
    // One button plays two parts: it is the popup's default button, and the class reaches it
    // through btnExit.
    sc.btnExit = p->default_button = ui::button(w, p, "btnExit", "ui/button_green@260x64", {0, -245}, [u] { u->btn_Exit(false); },
                            {.caption = ui::text(w, "UI_Ok")}, 4);
}

// Neither Collect button pays anything itself; it closes the panel, and on_close does the paying.
// A payment added to a button would come on top of the one made on closing.
void build_prize_panels(World& w, UImanager& ui, Cs_Scratch& sc) {
    UImanager* u = &ui;
    Cs_Scratch* s = &sc;
    auto* jp = ui::popup(w, nullptr, "goPnReward", kPopup + 14,
                         {.size = {560, 400}, .title = ui::text(w, "G_Scratch_Jackpot"),
                          .role = {.on_close = [s] { s->Reward_Jackpot(); }, .holds_popups = true}});
    ui::sprite(w, jp, "Shine", "ui/coin_burst", {0, 50}, {}, 1)->set_scale(2.2f);
    ui::sprite(w, jp, "Sam", "icon/sam", {-50, 50}, {}, 2)->set_scale(1.4f);
    sc.lbRewardCount = ui::label(w, jp, "lbRewardCount", "0", {40, 50}, {.size = 48, .color = kGold, .max_width = 200}, 2);
    jp->default_button = ui::button(w, jp, "btn_Collect", "ui/button_green@240x76", {0, -120}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Collect")}, 3);
    sc.goPnReward = jp;

    auto* bp = ui::popup(w, nullptr, "goPnRewardBonus", kPopup + 14,
                         {.size = {600, 420}, .title = ui::text(w, "G_Scratch_Bonus"),
                          .role = {.on_close = [s] {
                              s->Reward_Bonus();
                              // The covers read this flag in their allowed check, so once it has
                              // been set, rubbing stays locked until it is cleared here, after the
                              // bonus call.
                              s->blDontTouch = false;
                          },
                                   .holds_popups = true}});
    ui::sprite(w, bp, "Sam", "icon/sam", {-50, 60}, {}, 2)->set_scale(1.3f);
    sc.lbResultBonusCount = ui::label(w, bp, "lbResultBonusCount", "0", {40, 60}, {.size = 46, .color = kGold, .max_width = 200}, 2);
    bp->default_button = ui::button(w, bp, "btn_Collect", "ui/button_green@240x76", {-135, -120}, [u] { u->btn_Exit(false); },
               {.caption = ui::text(w, "UI_Collect")}, 3);
    World* wp = &w;
    // The press changes no prize, it just asks for the video. The doubling happens in wire_scratch
    // when ad_watched reports scratch_reward.
    ui::button(w, bp, "Btn_Reward_Scratch_Ad", "ui/button_orange@240x76", {135, -120},
               [wp] { game_events(*wp).ad_requested.emit("Btn_Reward_Scratch_Ad", -1); },
               {.caption = ui::text(w, "UI_Double_Reward"), .caption_size = 20}, 3);
    sc.goPnRewardBonus = bp;
}

}  // namespace

// The Cs_Scratch is created before the panels because the three builders store handles in it and
// capture its address in their callbacks. Without a UI nothing is built.
void build_scratch(SceneBuild& b) {
    if (!b.ui) return;
    add_save_key_rules(kScratchRules);
    World& w = b.world;
    UImanager& ui = *b.ui;
    Node* holder = w.create("Cs_Scratch");
    auto* sc = holder->add<Cs_Scratch>();
    build_board(w, ui, *sc);
    build_card_panel(w, ui, *sc);
    build_prize_panels(w, ui, *sc);
    // Its button, under the boost column.
    auto* col = w.create<Panel>("ScratchButton");
    col->depth = kHud;
    // Looked up by name, so this must come after build_board and use the same name. If the lookup
    // fails, the button does nothing.
    Node* board = w.find("goPnScratchBoard");
    UImanager* u = &ui;
    ui::button(w, col, "btn_Scratch_Board", "ui/button_purple@96x96", {-578, -205},
               [u, board] {
                   if (board && !board->active()) {
                       if (u->newDialog) u->btn_Exit(true);
                       u->OpenPanel(board, false);
                   }
               },
               {.icon = "icon/scratch"}, 1);
}

// Has to run after build_scratch, since it finds the card through Cs_Scratch::Instance and
// connects nothing when that is null.
void wire_scratch(SceneBuild& b) {
    Cs_Scratch* sc = Cs_Scratch::Instance;
    if (!sc || !b.ui) return;
    GameEvents& ev = game_events(b.world);
    Connections& keep = module_connections(b.world, "scratch");
    // The videos of the store's advertisements: a card opened, a bonus doubled.
    keep += ev.ad_watched.connect([sc](int kind) {
        if (kind == int(AdReward::scratch_ad)) sc->Btn_Scratch(true);
        if (kind == int(AdReward::scratch_reward)) {
            sc->blDouble = true;
            // A stored bonus above 0 means the prize is still owed; with 0 there is nothing to
            // double, and writing would create a new debt. The amount comes from inRandCount and
            // not from the stored number, so 30 becomes 60 and a repeated event writes 60 again,
            // not 120. The flush lets the doubled amount survive a quit before the panel closes.
            if (PrefStore* s = sc->ctx().prefs; s && s->get_int("Scratch_Prize_Bonus", 0) > 0) {
                s->set_int("Scratch_Prize_Bonus", sc->inRandCount * 2);
                s->flush();
            }
        }
    });
    keep += ev.first_frame.connect([sc] { sc->pay_pending(); });
}

}  // namespace tr
