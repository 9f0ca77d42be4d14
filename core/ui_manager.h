#pragma once
// UImanager: the game scene's controller. It holds the whole state of a game in
// progress and the references to every panel and label of the chopping screen.
// Fields are grouped by the feature that owns their rules; each feature defines its
// operations in its own source file (named in each group's heading).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/pref_store.h"

namespace tr {

class Player;
class Cs_Warning;

class UImanager : public Behaviour {
public:
    static UImanager* Instance;  // the live controller of the game scene, or null
    ~UImanager() override;       // clears Instance when it is this controller

    // --- Tuning constants -------------------------------------------------------------
    static constexpr int META_WOOD_COUNT = 30;        // top Earth tree level
    static constexpr int META_WOOD_COUNT_WATER = 14;  // top Water tree level
    static constexpr int META_WOOD_COUNT_FIRE = 10;   // top Fire tree level
    static constexpr int META_AXE_MIN = -5;           // lowest axe id (event axes are negative)
    static constexpr int META_AXE_COUNT = 166;        // highest axe id and top axe level
    static constexpr int64_t kPointsCeiling = 9'000'000'000'000'000'000LL;
    static constexpr float kBackKeyGuard = 0.3f;      // seconds between handled back presses
    static constexpr int kCriticalCap = 25, kMuscleCap = 1000, kAsuCap = 20, kHtuCap = 1000;

    // --- Worlds and trees (core/enemy_levels.cpp) ---------------------------------------
    int inPlanetState = 0;  // 0 Earth, 1 Water, 2 Fire
    float iEnemyLevel = 1, iEnemyLevel_Water = 1, iEnemyLevel_Fire = 1;
    float iHitCount = 0, iHitCount_Water = 0, iHitCount_Fire = 0;
    float Enemy_Hp = 0;
    int iHitchain = 0;
    float HitPercent = 0;
    int enemy_reward_value = 20;
    bool enemy_level_up = false;
    bool ax_level_up = false;
    int GPGS_iEnemy_level = 0;
    NodeHandle currentEnemyLevelUP;

    void Decide_Enemy_Hp(int Index);
    void setEnemy(int idx, int Index);
    void Set_Enemy_Position(int Index);
    void Set_InGame_BG(int Index);
    void EnemyLevel(int Index);
    void Enemy_Level_Up();
    void Set_Planet_Data(int Index);
    void Just_reward();
    Routine GetEffect(int count);
    static float enemy_hp_for(int world, float level);  // the hit-point table
    static const char* background_for(int world, float level);
    float* level_of(int world);    // nullptr for an unknown world
    float* counter_of(int world);  // nullptr for an unknown world
    static int top_level_of(int world);

    // --- Currencies and hits (core/hit_resolution.cpp) ----------------------------------
    int64_t iPoint = 0;
    std::string iPoint_value;
    int32_t iSamPoint = 3;
    int64_t needIpoint = 500;
    std::string needIpoint_value;
    int32_t iWeaponLevel = 1;
    int32_t AddPoint = 3;
    int32_t DumpAddPoint = 0;
    float Temp2 = 0;
    bool bCretical = false;
    int32_t Criticalpercent = 0;
    float LuckyPercent = 0;
    int GPGS_iSam = 0;
    float GPGS_iSam_progress = 0;

    void PointAdd(bool player);
    void Point(bool plus, int64_t value);
    void WoodPoint();
    void Increse_iSam(int32_t count);
    void Decrease_iSam(int32_t count);
    void UP_Possible_Count();
    void Touch_Event();
    void Point_Signal();
    void Sam_Signal();
    void Btn_Plus_Sam();
    static int32_t hit_base_points(int32_t weapon_level, float earth_level);  // steps 1-3 of a hit
    // Lucky-touch event kinds (the bubble's EventType): none 0, Sam 1, Ticket 2.
    static constexpr int kLuckyNone = 0, kLuckySam = 1, kLuckyTicket = 2;

    // --- Stat upgrades (growth/stat_upgrades.cpp) --------------------------------------
    int32_t critical_level = 0, critical_cost = 500;
    int32_t muscleLevel = 0;
    int64_t muscle_cost = 500;
    int32_t asulevel = 0, asu_cost = 500;
    int32_t htulevel = 0;
    int64_t htu_cost = 500;
    float HitdelayTime = 2.15f;
    float delayTimeUp = 0.1f;
    float HelperTimeEnd = 30;
    float HelperUp = 0;
    int GPGS_criticalLevel = 0, GPGS_muscleLevel = 0, GPGS_HTU_level = 0;
    float GPGS_Critical_progress = 0, GPGS_muscleLevel_progress = 0;
    // Covers of a capped stat's buy button: 0 critical, 1 muscle, 2 attack speed, 3 helper time.
    std::array<Handle<Node>, 4> goPassive_Panel_Collider, goPassive_Btn_Collider;
    static int64_t muscle_price_for(int32_t level);  // price of the next muscle level at `level`
    static int64_t htu_price_for(int32_t level);     // price of the next helper-time level
    void btn_CreticalUp();        // buy one critical level (upgrade panel)
    void btn_MusCleUp();          // buy one muscle level
    void btn_attack_speed_up();   // buy one attack-speed level
    void btn_HelperTimeUp();      // buy one helper-time level
    void Update_Passive_Panel_Label();  // the panel's four level and four price labels
    Handle<Label> critical_up_label, muscle_up_label, attack_speed_up_label, helper_time_up_label;
    Handle<Label> lbCost_Critical, lbCost_Muscle, lbCost_Asu, lbCost_Htu;
    static int32_t critical_price_for(int32_t level);  // price of the next critical level
    static int32_t asu_price_for(int32_t level);       // price of the next attack-speed level
    // [stat upgrades: add declarations above this line]

    // --- Axes (growth/axe_levels.cpp) and wearing (core/axe_wearing.cpp) -----------------
    int32_t Show_Weapon = 1;  // worn axe id, -5..166
    int32_t weapon_no = 0;
    int GPGS_iWeaponLevel = 0;
    float GPGS_iWeaponLevel_progress = 0;
    // The axe ladder (growth/axe_levels.cpp).
    static int64_t axe_price_increment(int32_t new_level);  // growth of the price on reaching new_level (2..166)
    static int64_t axe_price_for(int32_t level);            // price of the next axe at axe level 1..166
    void btn_ax_Upgrade();        // buy the next axe (store panel)
    void Ax_Level_Up();           // open the axe reward panel
    void Update_Ax_Info();        // the next-axe box: next_label_1, next_label_2
    void Update_Show_Weapon();    // Show_Weapon <- Player's worn axe, switch its glows
    Handle<Node> currentAxeLevelUP;
    Handle<Label> next_label_1, next_label_2, ax_Info_label;
    NodeHandle effect_manager;    // the node carrying the price label effect (EffectManager)
    // The axe list and the axe store (growth/axe_list.cpp).
    std::vector<Handle<Node>> lstAxe;  // entries made for ids 2..166, entry of id k at k - 2
    Handle<Node> CurrentNextAxe;       // the entry the list centres on
    float ax_scroll_value = 0;         // 0..1, moved by the arrow buttons only
    bool ax_block = false;             // silhouettes painted in this scene
    bool HideForNotAvailable = true;   // the store drops event axes of other events
    Handle<Grid> refreshAxeList2;      // the list's grid (its content; carries the scroll helper)
    Handle<ScrollView> axe_scroll;     // the list's clipped view
    std::function<Node*(Node* parent)> list_item_weapon;  // makes one entry of the list's template
    Handle<Sprite> Get_Ax_Image;       // the event-axe panel's picture and name
    Handle<Label> Get_Ax_Label;
    void CheckWeaponList();       // create the entries of ids 2..166 (once per scene)
    void LoadSetting();           // repaint the list: wear buttons, silhouettes, gradients
    Routine dd();                 // one frame later: lay the list out and centre it
    void btn_right();
    void btn_left();
    void btn_Store();             // open the axe store panel
    void Open_Get_Ax();
    void Close_Get_Ax();
    Node* axe_entry(int id) const;  // "Item" + id, or null
    // Wearing (core/axe_wearing.cpp): the wear popup and the event axes' glows.
    Handle<Node> Ax_Wear_Panel, Ax_Wear_Panel_btn_CloseOver;
    Handle<Sprite> Weapon_Image, Wear_Character_Image;
    Handle<Label> ax_name_label;
    Handle<Node> ICE_Effect, Fire_Effect, Terrible_Effect;
    bool active_review_panel = false;
    // [axes and wearing: add declarations above this line]

    // --- Boosts (growth/boost_items.cpp) -------------------------------------------------
    int32_t iBBong = 0, iAuto = 0, iHelper = 0;
    bool bax_up = false;
    float ax_up_start = 0, ax_up_end = 60;
    bool Auto_use_BBong = false;
    int BBong_Type = 0;
    bool active_bbong_list = false;
    bool burningMode = false;
    bool Auto_use_Auto = false;
    int Auto_Type = 0;
    bool active_auto_list = false;
    bool bBirdHelper = false;
    bool Auto_use_Helper = false;
    int HelperType = 1;
    bool Helper_list = false;
    int32_t BBong_count = 0, Helper_count = 0, ShowAd_count = 0;
    int GPGS_BBong = 0, GPGS_Helper = 0, GPGS_ShowAd = 0;
    float GPGS_BBong_progress = 0, GPGS_Helper_progress = 0;
    // Boost buttons, their auto-use switches, option lists and blockers (growth/boost_panels.cpp).
    Handle<Button> BBong, Auto, sprHelper;
    Handle<Sprite> Auto_use_BBong_OnOff, Auto_use_Auto_OnOff, Auto_use_Helper_OnOff;
    Handle<Node> BBong60, BBong180, BBong300, Auto10, Auto60, Auto300, Helper1, Helper2, Helper3;
    std::array<Handle<Node>, 3> BBongCollider, AutoCollider, HelperCollider;
    void btn_ax_up();   // BBong button: closes its list, toggles auto-use while running, or opens the list
    void btn_auto();
    void btn_helper();
    void btn_bbong60(); void btn_bbong180(); void btn_bbong300();  // 60 s / 1, 300 s / 5, 900 s / 15
    void btn_auto10(); void btn_auto60(); void btn_auto300();      // 10 s / 1, 60 s / 5, 300 s / 20
    void btn_helper1(); void btn_helper2(); void btn_helper3();    // type 1 / 1, 2 / 2, 3 / 4
    void btn_buy_bbong(); void btn_buy_auto(); void btn_buy_helper();  // one unit for 1, 3, 2 Sam
    void use_BBong(int Type, float endTime, int needBBong);
    void use_Auto(int Type, float endTime, int needAuto);
    void use_Helper(int Type, int needHelper);
    void show_bbong_list(bool on); void show_auto_list(bool on); void btn_helper_list(bool on);
    void Update_BBong_Gradient(); void Update_Auto_Gradient(); void Update_Helper_Gradient();
    void Increse_BBong_count(); void Increse_Helper_count();
    void Mng_BBong(bool plus, int value); void Mng_Auto(bool plus, int value); void Mng_Helper(bool plus, int value);
    void Set_Skill(bool reset);  // false: keys of the boosts running now; true: delete all fifteen
    void Check_Skill();          // resumes the boosts the "remnant_" keys describe
    // [boosts, Auto run and bird: add declarations above this line]

    // --- Timed saw and bill upgrades (their runs come with the saw feature) --------------
    std::array<std::array<int, 3>, 20> Upgrade_Saw_Array{};
    std::array<std::array<int, 3>, 20> Helper_Ad_array{};
    int iSaw_level = 0, iSaw_Stack = 0;
    bool bactive_Upgrade_Saw = false;
    float fUpgrade_Saw_start_time = 0;
    bool blSawUpAuto = false, blRetry = false;
    int iHelper_ad_bill_level = 0, iHelper_ad_bill_Stack = 0;
    bool bHelper_ad_bill = false;
    float fHelper_ad_bill_start_time = 0;
    bool blBillUpAuto = false, blRetry_2 = false;

    // --- Purchases, events and other stored flags (stored by core/local_save.cpp) ---------
    int total_purchase = 0;
    int buy_once_IAP_full_package = 0, buy_once_IAP_full_package2 = 0, buy_once_IAP_starter_package = 0;
    int hot_Item_flag = 0, event_mode = 0;
    int summer_event_buy = 0, winter_event_buy = 0, moon_event_buy = 0, year_event_buy = 0,
        halloween_event_buy = 0;
    int inPack30 = 0;
    int inProtectTicket = 0;
    int Ticket_Count = 0, Buy_Ticket_Count = 0;
    std::string coupon_switch;
    bool face_book_flag = false;
    bool inhouse_download_copperleaf_flag = false, inhouse_download_stackbloom_flag = false,
         inhouse_download_shadowpin_flag = false, inhouse_download_brickjaw_flag = false,
         inhouse_download_skyvane_flag = false;
    std::string VersionCode;
    static int buy_ticket_bonus;
    // Achievement goals kept with the game state until the achievements feature exists.
    int goal_Weapon_level = 10, goal_Muscle_level = 10, goal_Dia = 10, goal_HTU_level = 10,
        goal_Critical_level = 5, goal_Enemy_level = 2, goal_Helper_count = 50,
        goal_BBong_count = 50, goal_ShowAd_count = 50;

    // --- Worlds (worlds/) ----------------------------------------------------------------------
    // [worlds: add declarations above this line]

    // --- Dungeon entry and payout (dungeon/) ---------------------------------------------------
    // The dungeon panel, its ticket pictures and count, the level warning and the
    // difficulty info (dungeon/dungeon_entry.cpp; laid out by dungeon/dungeon_panel.cpp).
    Handle<Node> In_Dungeon_Panel, Warning_Dungeon_Panel, goDungeonInfo;
    Handle<Sprite> coupon_Image_1, coupon_Image_2, sprAxe_Dungeon_Info;
    Handle<Label> Purchased_Ticket, lbWarning_Info, lbAxeName_Dungeon_Info, lbAxe_Damage, lbInfo_Dungeon_Info;
    void Panel_on();                      // open the dungeon panel (daily free tickets first)
    void Btn_Enter_Dungeon();             // entry with tickets, row of the pressed button
    void Btn_Enter_Dungeon_Ad();          // entry through a rewarded video, row of the pressed button
    void Btn_Info();                      // the info of the pressed button's row
    void Btn_Buy_Ticket();                // the shop on its ticket tab, every panel closed first
    void enter_dungeon(int row);          // rows 0..2: above_average, average, below_average
    void enter_dungeon_ad(int row);
    void dungeon_video_watched(int row);  // the row's entry video was watched: pay and enter
    void Set_Dungen_Info(int type);
    bool DungeonTicket(int need);         // pays, or shows the ticket toast and returns false
    void Mng_DungeonTicket(int need);     // pays without toast (after a watched video)
    int32_t Calc_Dungeon_Damage();        // the axe damage before the difficulty multiplier
    void Dungeon_Signal();                // the dungeon button's badge (Signal[5])
    void DungeonReward();                 // pays a finished run when the scene starts again
    // [dungeon: add declarations above this line]

    // --- Tower entry and payout (tower/) -------------------------------------------------------
    // [tower: add declarations above this line]

    // --- Store, purchases and advertisements (store/) ------------------------------------------
    // Purchase buttons of the shop (store/shop_panel.cpp): each asks the purchase
    // controller for its product.
    void shop_sam_1100(); void shop_sam_3300(); void shop_sam_5500(); void shop_sam_9900();
    void shop_sam_33000(); void shop_sam_55000(); void shop_sam_starter_package();
    void shop_saw_package(); void shop_bill_up_package(); void shop_set_package(); void shop_spc_4();
    void shop_saw_package2(); void shop_bill_up_package2(); void shop_set_package2(); void shop_no_ads();
    void hotItem_Button();
    bool Buy_Starter_InNotice = false, Buy_Set_Pack_InNotice = false, Buy_Event_Item_InNotice = false;
    // Sold-out covers over bought products (store/shop_covers.cpp).
    // (The saw and bill upgrades' covers are the saw feature's: buy_InApp_Saw_Upgrade & co.)
    Handle<Node> goColliderStarterPack, already_buy_starter_package, goColliderFullPack0,
        already_buy_set_package_inStore, goColliderFullPack1, already_buy_set_package_inStore2,
        goColliderHotItem, already_buy_set_package;
    void buy_once_starter_package();
    void buy_once_full_package();
    void buy_once_full_package2();
    void Gradient_InApp_hotItem(bool bActive);
    void restore_store_covers();  // the covers of the one-time packages bought, at load
    // The shop panel, its hot item, package list and notices (store/shop_panel.cpp).
    std::array<Handle<Label>, 7> arr_lbPrice_Sam;
    std::array<Handle<Label>, 4> arr_lbPrice_Upgrade;
    std::array<Handle<Label>, 3> arr_lbPrice_Pack;
    std::array<Handle<Label>, 8> arr_lbPrice_Ticket;
    Handle<Label> lbPrice_HotItem, txt_buy_once;
    std::array<Handle<Label>, 5> lbPrice_EventPack;  // the event package's row of each event
    Handle<Sprite> full_package_Image;
    Handle<Node> HotItemInfo;  // carries the featured tile's Cs_ShopInfo
    Handle<Node> list_item_original_package, list_item_event_summer, list_item_event_winter,
        list_item_event_moon, list_item_event_year, list_item_event_halloween;
    Handle<Grid> package_list_grid;
    Handle<Node> InApp_Notice_Panel, InApp_Notice_Panel_2, InApp_Event_Notice_Panel;
    void btn_Ad();                      // open the shop on its last tab
    void Update_Store_Panel_Label();    // the price labels from the store's price texts
    void ChangeHotItem();               // the featured tile sells set package 2
    void refresh_package_item_list();   // the package list of the running event
    void setMoveUI();
    void ShowOrHide_InApp_Notice();     // once a run: the notice, unless hidden today
    void Show_InApp_Notice();
    void btn_Hide_InApp_Notice(Sprite* sprCheck);
    void Show_InApp_Event();
    void Buy_Starter_Package_InNotice(std::string_view button);
    void Buy_Set_Package_InNotice(std::string_view button);
    void Buy_Event_Package_InNotice(std::string_view button);
    // [store: add declarations above this line]

    // --- Scratch card, roulette, attendance, missions, packages, coupons and push gifts (events/) ---
    // Coupons (events/coupons.cpp): the build's codes (settings "coupon_codes", in code
    // order), the entry panel, its field and the result panel.
    std::vector<std::string> coupon;
    Handle<Node> CouponPanel, coupon_info_panel;
    Handle<InputField> coupon_input;
    Handle<Label> coupon_list;
    void btn_coupon();             // open the coupon panel
    void btn_Coupon_OK();          // check the typed code
    void Coupon_reward(int i);     // give code i's gift once, then show the result
    void coupon_check(int i);      // mark code i used
    void coupon_info_exit();       // close the result panel
    // [events: add declarations above this line]

    // --- Game services, cloud save and links (services/) ---------------------------------------
    // Links out of the game (services/links.cpp).
    void btn_facebook();          // the social page (return bonus once ever)
    void onClick_inhouse0();      // store pages of the makers' games (group 1: one bonus a day)
    void onClick_inhouse1();
    void onClick_inhouse1_____________________();  // brickjaw (21 underscores)
    void onClick_inhouse1________________();       // shadowpin (16)
    void onClick_inhouse1______();                 // copperleaf (6)
    void onClick_inhouse2();      // stackbloom (group 2: its own bonus a day)
    void btn_link_cafe();         // the community page
    void Btn_More_Game();         // the makers' list of games
    void Set_Review();            // open the review request
    void Btn_Review();            // the review request's button: the game's own store page
    void Init_PackageSprite();    // the store's cross-promotion tile, when there is one
    Handle<Sprite> store_package_inhouse_2;
    Handle<Label> store_package_inhouse_title2;
    // [services: add declarations above this line]

    // --- Items, enhancement and costumes (growth/) ---------------------------------------------
    // Protection tickets (growth/axe_enhancement.cpp): adds count (increse) or removes
    // it (never below 0), rewrites the ticket label and saves at once.
    void Protect_Ticket(int count, bool increse);
    // [items: add declarations above this line]

    // --- Timed saw and bill upgrades (growth/) -------------------------------------------------
    // Payments: 5 Sam (or one watched advertisement) add a stack and start or restart a
    // run. `direct` is true when the player pressed the panel's Sam button; the run
    // timers and the auto switches pay with direct false (no toast when Sam are short).
    void Set_Upgrade_Saw();             // open the saw panel
    void btn_game_helper_bill_up();     // open the bill panel
    void btn_Upgrade_Saw_Sansam(bool direct = false);
    void btn_helper_billup_sansam(bool direct = false);
    void Btn_Saw_UP_Auto();             // the auto re-buy switches
    void Btn_Bill_UP_Auto();
    void Saw_Ad_Reward();               // one watched advertisement: a stack without Sam
    void Bill_Ad_Reward();
    bool Saw_Stack();                   // stacks reached the level's need (logs the level-up)
    bool Helper_ad();
    void Update_Upgrade_Saw_Panel_Label();
    void Update_Upgrade_bill_Panel_Label();
    void buy_InApp_Saw_Upgrade();       // store blockers: UP0 / UP1 of the saw, then the bill
    void buy_InApp_Saw_Upgrade2();
    void buy_InApp_bill_Upgrade();
    void buy_InApp_bill_Upgrade2();
    void Show_Upgrade_Store_Blockers(); // the store's free panel opens: cover what is reached
    void Increse_ShowAd_count();        // a rewarded advertisement was watched
    Handle<Sprite> sprSawUpAuto, sprBillUpAuto, sprSaw_UP_Gauge, sprBill_UP_Gauge;
    Handle<Label> lbSawUpAuto, lbBillUpAuto;
    Handle<Label> pre_Saw_lv, bar_Saw_info, info_Saw_1, info_Saw_2;
    Handle<Label> pre_bill_lv, bar_bill_info, info_bill_1, info_bill_2;
    Handle<Node> goColliderSawUP0, goColliderSawUP1, goColliderBillUP0, goColliderBillUP1;
    // [saw and bill: add declarations above this line]

    // --- Achievements and lucky touches (growth/, core/) ---------------------------------------
    // Achievements (growth/achievements.cpp).
    void btn_Achieve();           // open the achievement panel
    void Achieve_Signal();        // the badge Signal[3]: something can be claimed
    // Game-services reports: bLoad false reports the step equal to the value, true every
    // step at or below it. Counts also move their threshold (GPGS_BBong, ...).
    void Check_GPGS_Load_enemy(int value, bool bLoad);
    void Check_GPGS_Load_weapon(int value, bool bLoad);
    void Check_GPGS_Load_muscle(int value, bool bLoad);
    void Check_GPGS_Load_helper(int value, bool bLoad);
    void Check_GPGS_Load_critical(int value, bool bLoad);
    void Check_GPGS_Load_bbong(int count, bool bLoad);
    void Check_GPGS_Load_helper_call(int count, bool bLoad);
    void Check_GPGS_Load_showad(int count, bool bLoad);
    void GPGS_Load();             // the bulk catch-up after a sign-in
    void Open_GPGS(bool btn_achieve);  // the game-services panel
    void Update_Label_GPGS();
    void Btn_GPGS();              // sign in, or out
    void btn_GPGS_Leaderboard();
    Handle<Node> GPGS_Panel;
    Handle<Label> lbGPGS_Info, lbGPGS_Button;
    // [achievements: add declarations above this line]

    // --- Local save (core/local_save.cpp) ------------------------------------------------
    void Loadfuc();
    // Writes every key and commits. Commit waits for the disk (quit, purchases: the
    // change is on disk when it returns); Background hands the rows to the store's
    // writer so the frame never waits (the autosave). False when the save failed (or,
    // in the background, when the last commit known to have ended failed); the
    // player is told by a toast, and the next save retries.
    enum class SaveWait : uint8_t { Commit, Background };
    bool Savefuc(SaveWait wait = SaveWait::Commit);
    void LoadState();
    float Savetime = 0, end_Savetime = 3;
    // The axe price after the load-time correction for axe level W (unchanged outside
    // the corrected ranges).
    static int64_t corrected_axe_price(int32_t weapon_level, int64_t stored_price);

    // --- Control of the running game (core/game_state.cpp) -------------------------------
    bool pause_flag = false;
    int check_idx = -1;
    bool newDialog = false;
    bool blDontSetBtns = true;
    float flCurrentTime = 0;
    void StartState();
    void Update_Label();

    // --- Panels and navigation (shell/panels.cpp) ----------------------------------------
    std::vector<NodeHandle> lstOpenPanel;  // bottom first
    Handle<Node> goBackCollider;
    Handle<Node> PnButtons, PnButtons2;
    Handle<Node> StorePanel, SkillPanel, ItemPanel, AchievePanel, AdPanel, HomePanel, PlanetPanel,
        Ax_Panel, Check_Auto_Panel, enemy_reward_panel, ax_reward_panel, UIhelper_Panel,
        Upgrade_Saw_Panel, Get_Ax_Panel, goPnLoading, goPnReview;
    Handle<Sprite> sprLoadingBar;
    Handle<Node> tfLoadingImg;
    std::shared_ptr<AsyncLoad> async_operation;
    bool blOnTime = false;
    // Opens a panel above every panel shown (and its blocker right under it).
    void OpenPanel(Node* panel, bool NoEffect = false);
    // A panel that pops up by itself (a level-up's reward): over a result the player is
    // reading (a role with holds_popups) it waits and opens when that result closes.
    void open_popup(Node* panel);
    bool popup_waiting(const Node* panel) const;
    void btn_Exit(bool allClose);
    bool Check_Same_Panel(Node* panel) const;
    void SetCollider();
    void Planet_Panel_Close();
    void btn_Back_Lobby(bool pause);
    void ShowAdmoborHeyjap();   // the home panel's way to the lobby, behind its interstitial
    void btn_Item();
    void btn_Skill();
    void btn_Check_Auto_Panel();
    void OnChangeTab(Node* target);  // store tabs: logs the tab change
    void LoadingPage(int SceneIndex);
    Routine SetOff();
    Routine Check_Effect();
    Node* top_panel() const;
    std::vector<Handle<Node>> share_event_objects;  // SetOff hides the first one
    NodeHandle csWarning;           // the scene's toast; set when the toast starts
    Cs_Warning* warning() const;    // the toast, or null

    // --- Chopping screen references (laid out by shell/game_scene.cpp) --------------------
    Handle<Label> UiPointLabelObj, UiDiaPontLabelObj, UiExpLabelObj, lbEnemyLv;
    Handle<Sprite> sprExpGauge;
    Handle<Label> BBongLabel, AutoLabel, HelperLabel;
    Handle<Sprite> BBong_Filter, Auto_Filter, Helper_Filter, Upgrade_Saw_Filter, Upgrade_Bill_Filter;
    Handle<Label> Auto_use_BBong_Label_2, Auto_use_Auto_Label_2, Auto_use_Helper_Label_2;
    Handle<Sprite> Enemy, Enemy2, Water_Enemy, Fire_Enemy, BGTexture;
    std::array<Handle<Node>, 6> Signal;  // badges: 0 axe, 1 stat, 2 Sam, 3 achievement, 4 collapsed menu, 5 dungeon
    std::array<Handle<Node>, 3> touchEvent;  // lucky-touch slots
    Handle<Label> enemy_Info_label, enemy_just_label, enemy_showad_label;
    Handle<Label> lbPossibleSaw, lbPossibleBill;

    // --- Engine hooks ----------------------------------------------------------------------
    void awake() override;
    void start() override;
    void update() override;
    void on_disable() override;
    void on_destroy() override;
    void on_application_pause(bool paused) override;
    void on_application_focus(bool focused) override;
    void on_application_quit() override;

private:
    Routine before_first_frame();
    Routine loading_routine(int scene_index);
    void run_fever_timer(float dt);
    void run_back_key();
    void run_saw_timer(float dt);
    void run_bill_timer(float dt);
    void pay_visit_reward();
    void build_upgrade_tables();
    void load_from_secure();
    void migrate_from_plain();
    void prepare_current_tree(int world);
    void show_gauge_of(int world);
    void apply_load_rules();
    void check_loaded_prices();
    void check_worn_axe();
    void report_save(bool ok, SaveTrouble trouble);
    void show_points_label();
    void show_percent_label();
    void open_by_button(Node* panel, const char* event);
    void open_waiting_popups();
    float gauge_fill_of(int world) const;

    SaveTrouble save_trouble_ = SaveTrouble::None;  // the cause while saving fails
    double save_toast_at_ = -1e9;                   // game time of the last save-trouble toast
    int home_panel_depth_ = 4;           // HomePanel's depth outside the pause, from the layout
    // The depth each open panel had before the stack raised it over the others; it
    // gets it back when it closes.
    std::vector<std::pair<NodeHandle, int>> panel_home_depths_;
    std::vector<NodeHandle> waiting_popups_;  // pop-ups held back by a result on top
    int64_t shown_points_ = INT64_MIN;   // label caches: format only when the value changes
    int32_t shown_possible_ = INT32_MIN;
    float shown_percent_ = -1;
    std::string percent_text_;
};

}  // namespace tr
