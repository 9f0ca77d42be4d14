#pragma once
// The infinity tower's lobby in the game scene: Cs_ToI holds the tower tickets (at most
// 100, one more every 10 minutes, caught up across restarts), the 5-minute cooldown of
// the advertisement entry, the highest stage cleared and the 20 pages of the stage list
// (Cs_StageTab, 50 Cs_StageInfo entries each). It pays a finished battle when the game
// scene starts again (ClearReward) and sends the player into the tower scene with the
// stage and the fighter in the run record Cs_Connect. A page holds its list (scroll view
// and entries) only while it shows: the 20 x 50 entries would otherwise be most of the
// chopping screen's nodes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "core/save_rules.h"
#include "engine/util/clock.h"
#include "tower/cs_csv_reader.h"
#include "tower/toi_stage_data.h"

namespace tr {

class UImanager;
class Cs_StageTab;

// Every key the tower stores, with its kind, range and default: handed to the load-time
// check of the save when the tower's part of the game scene is built.
inline constexpr SaveKeyRule kToISaveRules[] = {
    {"TicketCount_ToI", SavedAs::Int, 0, 1'000'000, 100},
    {"ClearStage_ToI", SavedAs::Int, 0, kToIPages * kToIStagesPerPage, 0},
    {"Delay_Ticket", SavedAs::Text, 0, 32, 0},  // packed date (UTC ticks) of the ticket period's start
    {"Delay_Ad", SavedAs::Text, 0, 32, 0},      // the same for the ad cooldown's start
    {"New_ToI", SavedAs::Int, 0, 1, 0},
    {"Pending_ToI", SavedAs::Text, 0, 32, 0},   // a cleared battle not paid yet: "stage,repeat 0/1,doubled 0/1"
};

// A battle cleared in the tower scene is written down at once and paid when the game
// scene starts, so a clear survives the program ending on the way back.
inline constexpr const char* kToIPendingKey = "Pending_ToI";
struct ToIPendingClear {
    int lv = 0;
    bool sub = false, doubled = false;
};
class PrefStore;
void write_pending_clear(PrefStore& store, int lv, bool sub, bool doubled);
std::optional<ToIPendingClear> read_pending_clear(PrefStore& store);

// The fighter's damage per swing at an axe level, a muscle level and the muscle passive.
int32_t toi_power(int32_t weapon_level, int32_t muscle_level, float muscle_passive);

class Cs_StageInfo : public Behaviour {
public:
    ToIStageInfo ThisInfo;
    bool built = false;  // Set() has given this entry a stage
    int inLv = 0, inTime = 0, inMonsterCount = 0, inTicket = 0, inRewardCount = 0;
    std::vector<int> arr_inRewardItemCount;
    std::vector<std::string> arr_stRewardImg;
    Handle<Label> lbLv, lbTimer, lbMonsterCount, lbTicketCount, lbTicketCount_Collider;
    std::array<Handle<Sprite>, 3> arr_sprRewad;
    std::array<Handle<Label>, 3> arr_lbReward;
    Handle<Node> goBtnCollider_Ticket, goBtnCollider_Ad;

    void Set(const ToIStageInfo& info);
    void Change_Reward(int end);
    void Mng_Btn_Collider();
    void Collider_Ad(bool value);
    bool locked() const;
    void Btn_Enter_Ticket();
    void Btn_Enter_Ad();

private:
    void enter(bool by_ticket);
};

class Cs_StageTab : public Behaviour {
public:
    int TabIndex = 0;
    const CsvTable* ToI_DB = nullptr;
    std::vector<Cs_StageInfo*> lstStage;  // 50, top to bottom, while the list is built; else empty
    Handle<ScrollView> PnScroll;
    Handle<Node> content;                 // the scroll view's content (carries the helper)
    // Makes the page's list under its node (sets PnScroll, content and lstStage); given by
    // the panel's layout.
    std::function<void(Cs_StageTab&)> build_list;

    void Set();
    void Collider_Ad(bool value);
    void SetScrollFocus();
    int focus_index() const;  // the entry the page centres on
    bool built() const { return !lstStage.empty(); }
    void ensure_built();  // builds the list (and fills it) unless it is there
    void release();       // the list goes (at the end of the frame); the page keeps its place

    void on_enable() override;   // the page shows: its list is built
    void on_disable() override;  // the page or its panel hides: its list goes

private:
    Routine CrtScrollFocus();
};

class Cs_ToI : public Behaviour {
public:
    static Cs_ToI* Instance;
    static Cs_ToI* get(World& world);  // lazily found; a debug line when there is none
    ~Cs_ToI() override;

    static constexpr int inLastPageNumber = kToIPages - 1;
    static constexpr int kMaxTickets = 100;
    static constexpr std::array<int, 2> arr_inDelayTime{600, 300};
    static constexpr std::array<const char*, 2> arr_stDelayType{"Delay_Ticket", "Delay_Ad"};

    int inTicketCount = 100;
    int inClearStage = 0;
    int inPageNumber = 0;
    bool blTicketTimer = false, blAdTimer = false;
    CsvTable ToI_DB;
    std::vector<Cs_StageTab*> lstStageTab;

    Handle<Node> goPnToI, goNewMark;
    std::vector<Handle<Node>> arr_goPnSelect;
    Handle<Label> lbSelectPage, lbTicketCount;
    Handle<Node> goTicketTimer, goAdTimer;
    std::array<Handle<Label>, 2> arr_lbDelayTimer;
    // The stage whose enter-by-video button started the video that plays.
    NodeHandle currentBtn_ToI;
    int currentStage_ToI = 0;  // and its stage, should the page's list go meanwhile

    void ClearReward();
    void Initialize();
    void OpenPanel(bool reuse);
    void Btn_SeletTab(Node* goBtn);
    void SetTab(int index);
    int InitTabIndex();
    void Mng_ToI_Ticket(bool plus, int value);
    void Set_Delay();
    int isDelay(int index);
    void Delay(int index, int time);
    int Give_Ticket(int64_t lastTime);
    // Pays one reward of a finished battle (amount already doubled when it applies).
    void pay(UImanager& ui, const std::string& kind, int amount);
    int time_left(int index) const { return time_left_[size_t(index)]; }
    // The entry of a stage (1 to 1000), its page's list built for it; null outside the table.
    Cs_StageInfo* entry_of(int stage);

    void awake() override;

private:
    Routine CrtDelay(int index, float time);
    void show_tickets();
    void show_time(int index, int seconds);
    std::array<RoutineId, 2> timers_{};
    std::array<int, 2> time_left_{};
};

}  // namespace tr
