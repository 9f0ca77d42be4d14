#pragma once
// DungeonManager: the record of a dungeon run, one for the whole process. It carries
// the run's inputs from the chopping screen into the dungeon scene (difficulty, damage
// of a thrown axe, whether a rewarded video doubles the points, the axe worn at entry)
// and the result back (the points, and that they wait to be paid). The first one made
// becomes the instance and lives across scene loads; a later copy destroys itself.
#include <cstdint>

#include "core/save_rules.h"
#include "engine/core/world.h"

namespace tr {

enum class DungeonType : int32_t { none = 0, above_average = 1, average = 2, below_average = 3 };

// One row of the difficulty table.
struct DungeonRow {
    DungeonType type;
    const char* ticket_button;   // "Btn_Enter_Dungeon0"
    const char* ad_button;       // "Btn_Enter_Dungeon_Ad0"
    const char* info_button;     // "Btn_Info0"
    int32_t min_axe_level;
    int tickets;
    const char* warning_key;     // "L_Dungeon_warning0"
    const char* info_key;        // "G_DG_Info0"
    const char* ticket_event;    // analytics of a ticket entry
    const char* ad_event;        // analytics of an ad entry request
    const char* info_event;      // analytics of the info panel
    int cooldown_slot;           // Cs_Delay slot of the ad button
    const char* name_key;        // the row's short name on the panel
    const char* tree_sprite;     // the row's first tree, shown on the panel
};

inline constexpr DungeonRow kDungeonRows[3] = {
    {DungeonType::above_average, "Btn_Enter_Dungeon0", "Btn_Enter_Dungeon_Ad0", "Btn_Info0", 60, 1,
     "L_Dungeon_warning0", "G_DG_Info0", "dungeon_enter_ticket_above_average", "dungeon_enter_ad_above_average",
     "dungeon_info_0", 4, "UI_Dungeon_Level0", "above_average0"},
    {DungeonType::average, "Btn_Enter_Dungeon1", "Btn_Enter_Dungeon_Ad1", "Btn_Info1", 70, 2, "L_Dungeon_warning1",
     "G_DG_Info1", "dungeon_enter_ticket_average", "dungeon_enter_ad_average", "dungeon_info_1", 5,
     "UI_Dungeon_Level1", "average0"},
    {DungeonType::below_average, "Btn_Enter_Dungeon2", "Btn_Enter_Dungeon_Ad2", "Btn_Info2", 90, 2,
     "L_Dungeon_warning2", "G_DG_Info2", "dungeon_enter_ticket_below_average", "dungeon_enter_ad_below_average",
     "dungeon_info_2", 6, "UI_Dungeon_Level2", "below_average0"},
};

// The keys the dungeon stores beyond the game's own tickets ("Ticket_Count",
// "Buy_Ticket_Count"): a finished run's result until it is paid
// (dungeon/dungeon_reward_store.h). Registered with the load-time checks when the
// dungeon's module builds.
inline constexpr SaveKeyRule kDungeonSaveRules[] = {
    {"dungeon_reward_points", SavedAs::Long, 0, 9e18, 0},
    {"dungeon_reward_type", SavedAs::Int, 1, 3, 0, OutOfRange::UseDefault},
    {"dungeon_reward_ad", SavedAs::Int, 0, 1, 0},
};

class DungeonManager : public Behaviour {
public:
    static DungeonManager* Instance;
    // The process's record, made on a persistent node when there is none yet.
    static DungeonManager& ensure(World& world);

    DungeonType dungeonTpye = DungeonType::none;
    int64_t loDamage = 0;
    int64_t loReward = 0;
    bool blReward = false;
    bool blAdReward = false;
    int32_t inShowWeapon = 1;

    void In_Dungeon();   // prepares the run and loads the dungeon scene
    void Init_Damage();  // loDamage from the difficulty

    void awake() override;
    ~DungeonManager() override;
};

}  // namespace tr
