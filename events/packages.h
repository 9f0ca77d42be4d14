#pragma once
// The two day-bound packages of the chopping screen.
//
// The seven-day package (Cs_Pack7, free) gives one gift on each of seven days, in
// order, at most one a local calendar day by the network time; a day not claimed stays
// available until it is. Its offer is made by the once-a-run start sequence: the first
// positive "Pack7" day check of a scene only offers, and the claim's own check writes
// the day mark. After day 7 the package is finished and never offered again.
//
// The thirty-day package (Cs_Pack30) is bought once ("shop_daily_pack"); for 30 days
// after the purchase it lets the player claim 200 Sam once a day. The daily reset and
// the end after 30 days are the network day check's (xNetworkTime::isDateUpdated_Pack30).
//
// A claimed gift never reaches the player twice nor gets lost by a crash: the seven-day
// claim commits its new count, the day mark and a pending mark ("Pack7_pending") in one
// save, then pays the gift and drops the pending mark in the next one (a start that
// finds the pending mark pays it); the thirty-day claim commits the 200 Sam and "today
// claimed" in one save. Both tiles show "claimed" only after those saves returned.
#include <array>
#include <string>

#include "core/scene_module.h"
#include "engine/core/world.h"

namespace tr {

namespace packages {
inline constexpr int kPack7Days = 7;
inline constexpr int kPack30Days = 30;
inline constexpr int kPack30Sam = 200;
inline constexpr int kPack30Product = 16;  // "shop_daily_pack"
inline constexpr const char* kPack30ProductId = "shop_daily_pack";

// The gift of day index 0..6 of the seven-day package.
enum class GiftKind { Helper, BBong, Auto, Sam, DungeonTickets, ProtectTickets };
struct Gift {
    GiftKind kind;
    int count;
    const char* picture;
};
const Gift& gift_of_day(int index);

// The state of a day tile: 0 claimed, 1 claimable now, 2 not yet.
int get_type(int day, int complete, bool is_update);
// "D-n" for n = 30 - days since the start day, "-" once nothing is left.
std::string residual_text(int days_since_start);
}  // namespace packages

// What a seven-day tile is handed.
struct Pack7Item {
    int inDay = 0;  // 0..6
    int inItemCount = 0;
    int inGetType = 2;
    std::string stItemName;
};

class Cs_Pack7;

// One day tile of the seven-day calendar.
class Cs_Pack7Obj : public Behaviour {
public:
    int inDay = 0, inItemCount = 0, inGetType = 2;
    Handle<Label> lbTitle, lbItemCount, lbGet;
    Handle<Sprite> sprItem;
    Handle<Button> BtnGet;
    Handle<Node> BtnGet_Collider;  // over the button while the day is not yet open
    Handle<Node> goPnCollider;     // over the tile once the day is claimed
    Cs_Pack7* owner = nullptr;

    void Set(const Pack7Item& info);
    void Mng_BtnGet(int isGet);
    void Btn_Get();
};

class Cs_Pack7 : public Behaviour {
public:
    static Cs_Pack7* Instance;

    int inComplete = -1;  // index of the last day claimed, -1 before the first claim
    static constexpr std::array<int, packages::kPack7Days> arr_inItemCount = {50, 20, 20, 200, 30, 30, 2000};
    static constexpr std::array<const char*, packages::kPack7Days> arr_stItemName = {
        "Skill_Helper", "Skill_BBong", "Skill_Auto", "Point_Sam", "dungeon_ticket", "protect_ticket5", "wild_ginseng_5"};
    bool blPossible = false;
    Handle<Node> goWaring;  // the alert mark on the package's button
    Handle<Node> goButton;  // the package's button (gone once the package is finished)
    std::array<Cs_Pack7Obj*, packages::kPack7Days> lstItemObj{};
    Handle<Node> goPnThis;
    bool blOnce = false;

    // The first positive "Pack7" day check of this scene was made (held by the session).
    bool blCheck() const;

    void LoadComplete();  // inComplete from "Complete_Pack7"
    void OpenPanel(bool isUpdate);
    void Initialize(bool isUpdate);
    int InitGetType(int value, bool isUpdate) const { return packages::get_type(value, inComplete, isUpdate); }
    void Waring();
    // Its place in the start sequence: a day to claim today opens the panel.
    void start_popup();
    // A claim of day index `day` (its tile's button): written down, then paid.
    bool claim(int day);
    // A gift recorded before a stop and not yet paid is paid now, once.
    void pay_pending();

    void awake() override;
    ~Cs_Pack7() override;

private:
    void pay(int day);
};

class Cs_Pack30 : public Behaviour {
public:
    static Cs_Pack30* instance;

    Handle<Node> twScale;  // the panel
    Handle<Sprite> sprBG;
    Handle<Node> goBG_Jp;
    Handle<Node> goBtn_Buy_Kr, goBtn_Buy_En, goBtn_Buy_Jp, goBtn_Get_Kr, goBtn_Get_En, goBtn_Get_Jp;
    Handle<Node> goBtnInactive;  // in the claim button's place after today's claim
    Handle<Label> lbResidual;
    Handle<Node> goResidual;  // the tag that carries it, shown while the package runs
    Handle<Label> lbInfo;     // the offer, or (owned) the daily claim
    Handle<Node> goWaring;  // the alert mark on the package's button: today's Sam wait
    int inOnce = 0;         // today's 200 Sam were claimed ("Pack30Once")

    void Btn_Open(bool start);
    void Btn_Setting();
    void Show_Residual();
    void Btn_State();
    void Btn_Buy_or_Get();
    void Waring();  // the button's alert: owned and not yet claimed today
    void start_popup();
    void bought();  // the store delivered the package

    void awake() override;
    ~Cs_Pack30() override;

private:
    int look_ = 1;        // the language's background and buttons: 0 Korean, 1 others, 2 Japanese
    bool owned_ = false;  // as Btn_Setting last saw it
};

// The rules of the keys the packages keep (core/save_rules.h), registered once.
void register_package_save_rules();

void build_packages(SceneBuild& b);
void wire_packages(SceneBuild& b);

}  // namespace tr
