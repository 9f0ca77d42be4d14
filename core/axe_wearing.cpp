// Wearing an axe, the axe's placement per pose, the event-axe glows and the pose sets.
#include "core/axe_wearing.h"
#include "core/game_session.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>

#include "core/player.h"
#include "core/ui_manager.h"
#include "engine/prefs/pref_store.h"
#include "engine/util/analytics.h"
#include "platform/platform.h"
#include "engine/util/localization.h"
#include "engine/util/log.h"
#include "engine/util/settings.h"

namespace tr {
namespace {

// A set of axe ids written as closed ranges; a single id is {id, id}.
struct IdRange {
    int lo, hi;
};
using IdSet = std::initializer_list<IdRange>;

bool in(IdSet set, int id) {
    return std::any_of(set.begin(), set.end(), [id](IdRange r) { return id >= r.lo && id <= r.hi; });
}

// The axes whose heads are long enough that the hand holds them further down.
constexpr IdSet kLongIdle = {{7, 7},     {10, 10},   {18, 18},   {22, 22},   {35, 35},   {39, 39},
                             {45, 46},   {61, 61},   {69, 69},   {79, 79},   {82, 82},   {89, 90},
                             {92, 93},   {95, 96},   {98, 99},   {101, 102}, {104, 118}, {128, 166}};
constexpr IdSet kWideIdle = {{9, 9},   {28, 28}, {32, 32}, {36, 36}, {53, 54},   {57, 57},   {70, 71},
                             {84, 84}, {91, 91}, {94, 94}, {97, 97}, {100, 100}, {103, 103}, {122, 123}};
constexpr IdSet kLongHit = {{1, 1},   {6, 7},   {10, 11}, {18, 18}, {21, 22}, {39, 39},  {46, 46},   {48, 49},
                            {61, 61}, {69, 69}, {82, 82}, {89, 89}, {92, 92}, {95, 95}, {98, 98}, {101, 101},
                            {111, 118}};
constexpr IdSet kWideHit = {{15, 15}, {32, 32}, {36, 36}, {53, 54}, {57, 57},   {70, 71},
                            {84, 84}, {91, 91}, {94, 94}, {97, 97}, {100, 100}, {103, 103}};
constexpr IdSet kLongPopup = {{7, 7},     {10, 10},   {18, 18},   {22, 22},   {27, 27},   {35, 35},
                              {39, 39},   {45, 46},   {61, 61},   {69, 69},   {79, 79},   {82, 82},
                              {89, 90},   {92, 93},   {95, 96},   {98, 99},   {101, 102}, {104, 118},
                              {128, 166}};
constexpr IdSet kWidePopup = {{9, 9},   {26, 26}, {32, 32}, {36, 36}, {53, 54},   {57, 57},   {70, 71},
                              {84, 84}, {91, 91}, {94, 94}, {97, 97}, {100, 100}, {103, 103}, {122, 123}};

// Pose set N of each costume type 0..13.
constexpr int kCostumeSets[14] = {1, 2, 4, 5, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The seasonal axes that must be bought before they can be worn: the button, the
// purchase flag, the event that sells it and the analytics event of its offer. The gift
// axe is granted only with the year event's package, so it is guarded the same way.
struct SeasonalAxe {
    const char* button;
    int UImanager::*bought;
    int event;
    const char* offer_event;  // nullptr: no analytics event
};
constexpr SeasonalAxe kSeasonalAxes[] = {
    {"btn_wear-2", &UImanager::summer_event_buy, 1, "btn_buy_event_ice_axe"},
    {"btn_wear-3", &UImanager::moon_event_buy, 3, "btn_buy_event_moon_axe"},
    {"btn_wear-4", &UImanager::halloween_event_buy, 5, "btn_buy_event_halloween_axe"},
    {"btn_wear-5", &UImanager::year_event_buy, 4, nullptr},
};

// The axe id a wear button names ("btn_wear37" -> 37); false for any other name.
bool axe_of_button(std::string_view name, int& id) {
    constexpr std::string_view kPrefix = "btn_wear";
    if (name.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string_view digits = name.substr(kPrefix.size());
    if (digits.empty()) return false;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (r.ec != std::errc{} || r.ptr != digits.data() + digits.size()) return false;
    // Only the canonical spelling names a button ("btn_wear07" is no button of the list).
    return std::to_string(id) == digits && id >= UImanager::META_AXE_MIN && id <= UImanager::META_AXE_COUNT;
}

std::string axe_sprite(int id) { return "item" + std::to_string(id); }

}  // namespace

namespace axe_wearing {

AxeSpot idle_spot(int id) {
    if (in(kLongIdle, id)) return {30, 71};
    if (in(kWideIdle, id)) return {40, 71};
    if (id == 26) return {35, 85};
    if (id == 27) return {20, 76};
    return {35, 71};
}

AxeSpot in_hand(AxeSpot spot, bool hit) {
    // Hands of the pose pictures (260 x 300, feet at the bottom centre), measured from
    // the feet: idle hands low in front holding the handle near its middle, hit hands
    // raised forward at the grip.
    constexpr AxeSpot kIdleHand{47, 78}, kHitHand{60, 180};
    constexpr AxeSpot kIdleDefault{35, 71}, kHitDefault{240, -10};
    const AxeSpot hand = hit ? kHitHand : kIdleHand;
    const AxeSpot base = hit ? kHitDefault : kIdleDefault;
    return {hand.x + (spot.x - base.x) * 0.5f, hand.y + (spot.y - base.y) * 0.5f};
}

AxeSpot hit_spot(int id) {
    if (in(kLongHit, id)) return {240, -5};
    if (in(kWideHit, id)) return {240, -15};
    if (id == 27 || id == 79) return {250, 0};
    if (id == 26) return {250, -15};
    if (id == 28) return {230, -10};
    return {240, -10};
}

AxeSpot wear_popup_spot(int id) {
    if (in(kLongPopup, id)) return {-75, 32};
    if (in(kWidePopup, id)) return {-65, 32};
    if (id == 28) return {-60, 24};
    return {-70, 32};
}

int pose_set_of_costume(int type) { return type >= 0 && type <= 13 ? kCostumeSets[type] : 0; }

int pose_set_of_language(int code) {
    switch (code) {
        case 1: return 1;
        case 3: return 4;
        case 4: case 5: return 2;
        case 12: return 5;
        default: return 3;
    }
}

void use_pose_set(int set) {
    if (set < 1 || set > 14) return;
    const std::string base = "p" + std::to_string(set) + "_";
    Player::lan_img_p1 = base + "1";
    Player::lan_img_p2 = base + "2";
    Player::lan_img_p3 = base + "3";
}

}  // namespace axe_wearing

void WearingPlayer(int type) {
    if (int set = axe_wearing::pose_set_of_costume(type)) axe_wearing::use_pose_set(set);
}

void Change_CharImage(int lan_code) { axe_wearing::use_pose_set(axe_wearing::pose_set_of_language(lan_code)); }

void WeaponChange(Player& p) {
    if (Sprite* w = p.Weapon1.resolve()) w->set_sprite(axe_sprite(p.Show_Weapon));
}

void Set_Weapon_Image_Idle(Player& p) {
    const AxeSpot s = axe_wearing::idle_spot(p.Show_Weapon);
    p.Idle_x = s.x;
    p.Idle_y = s.y;
}

void Set_Weapon_Image_Hit(Player& p) {
    const AxeSpot s = axe_wearing::hit_spot(p.Show_Weapon);
    p.Hit_x = s.x;
    p.Hit_y = s.y;
}

void Set_Weapon_Image_InWearPanel(Player& p) {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    if (Sprite* img = ui->Weapon_Image.resolve()) {
        const AxeSpot s = axe_wearing::wear_popup_spot(p.Show_Weapon);
        img->set_position(s.x, s.y, img->position.z);
    }
}

void OnOff_Axe_Effect(Player& p) {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    set_shown(ui->ICE_Effect, p.Show_Weapon == -2);
    set_shown(ui->Fire_Effect, p.Show_Weapon == -3);
    set_shown(ui->Terrible_Effect, p.Show_Weapon == -4);
}

void btn_wear(Player& p) {
    UImanager* ui = UImanager::Instance;
    Button* pressed = p.world().current_button();
    if (!ui || !pressed) return;
    if (Sprite* c = ui->Wear_Character_Image.resolve()) c->set_sprite(Player::lan_img_p1);

    const std::string& name = pressed->name();
    for (const SeasonalAxe& s : kSeasonalAxes) {
        if (name != s.button || ui->*s.bought != 0) continue;
        if (ui->event_mode == s.event) {
            if (s.offer_event && ui->ctx().analytics) ui->ctx().analytics->event(s.offer_event);
            ui->btn_Exit(false);
            game_events(ui->world()).event_package_wanted.emit();
        }
        return;
    }

    int id = 0;
    if (!axe_of_button(name, id) || id > ui->iWeaponLevel) return;  // a locked axe
    if (Analytics* a = ui->ctx().analytics) a->event("btn_axe_wear", "slevel", int64_t{id});
    ui->LuckyPercent = game_session(ui->world()).axe_luck(id);

    p.Show_Weapon = id;
    OnOff_Axe_Effect(p);
    ui->Show_Weapon = id;

    if (Label* l = ui->ax_name_label.resolve()) {
        std::string t;
        const std::string& before = p.text("G_Wear_Info_0");
        if (before != "-") t += before;
        t += '\'';
        t += p.text("Weapon_" + std::to_string(id));
        t += '\'';
        t += p.text("G_Wear_Info_1");
        l->set_text(t);
    }

    Set_Weapon_Image_Idle(p);
    Set_Weapon_Image_Hit(p);
    Set_Weapon_Image_InWearPanel(p);
    if (Sprite* img = ui->Weapon_Image.resolve()) img->set_sprite(axe_sprite(id));
    WeaponChange(p);

    ui->active_review_panel = true;
    ui->OpenPanel(ui->Ax_Wear_Panel.resolve(), false);
    const int reviews = ui->ctx().prefs ? ui->ctx().prefs->get_int("review_count", 0) : 0;
    set_shown(ui->Ax_Wear_Panel_btn_CloseOver, reviews > 2);
}

void btn_review(Player& p) {
    Context& c = p.ctx();
    if (c.prefs) c.prefs->set_int("review_count", c.prefs->get_int("review_count", 0) + 1);
    if (c.analytics) c.analytics->event("btn_wear_ok_review");
    // The store page from the settings, through the platform's link opener (https
    // addresses of the allowed hosts only, handed to the system without a shell).
    const std::string url = c.settings ? c.settings->get_string("links.store_page") : std::string();
    if (url.empty() || !c.platform) {
        log_info("review: no store page to open");
        return;
    }
    if (!c.platform->links().open(url)) {
        log_warning("review: the store page address is not one the game may open");
        return;
    }
    if (UImanager* ui = UImanager::Instance) ui->pause_flag = true;  // we send the player out
}

}  // namespace tr
