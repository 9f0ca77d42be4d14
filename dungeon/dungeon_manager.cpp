/*
 * Keeps the single dungeon record alive across scenes and starts a run from it. The caller sets
 * the type and the ad flag first; In_Dungeon then derives the damage, copies the inputs to the
 * session and loads the scene last.
 */
#include "dungeon/dungeon_manager.h"

#include <cmath>
#include <memory>

#include "core/game_session.h"
#include "core/ui_manager.h"
#include "engine/util/log.h"

namespace tr {

DungeonManager* DungeonManager::Instance = nullptr;

DungeonManager& DungeonManager::ensure(World& world) {
    if (Instance) return *Instance;
    Node* n = world.create("DungeonManager");
    return *n->attach(std::make_unique<DungeonManager>());
}

void DungeonManager::awake() {
    if (Instance && Instance != this) {
        node().destroy();
        return;
    }
    Instance = this;
    node().keep_across_scenes();
}

DungeonManager::~DungeonManager() {
    // A duplicate that destroys itself must not clear the pointer to the real instance.
    if (Instance == this) Instance = nullptr;
}

void DungeonManager::Init_Damage() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    const int64_t base = ui->Calc_Dungeon_Damage();
    switch (dungeonTpye) {
        case DungeonType::above_average: loDamage = base; break;
        // The fraction is dropped: base 10605 gives 15907, not 15907.5. An unknown type keeps the
        // previous loDamage.
        case DungeonType::average: loDamage = int64_t(std::trunc(double(base) * 1.5)); break;
        case DungeonType::below_average: loDamage = base * 2; break;
        default: log_debug("Init Damage Error!!"); break;
    }
}

void DungeonManager::In_Dungeon() {
    UImanager* ui = UImanager::Instance;
    if (!ui) return;
    Init_Damage();
    loReward = 0;
    inShowWeapon = ui->Show_Weapon;
    GameSession& session = game_session(world());
    // Must follow Init_Damage, or the session would get the previous run's damage.
    session.dungeon_damage = loDamage;
    session.dungeon_ad_reward = blAdReward;
    // The running boosts' remaining times, resumed when the chopping screen is back.
    ui->Set_Skill(false);
    session.events.dungeon_entered.emit(int(dungeonTpye));
    // No banner in the dungeon (the desktop window is landscape already).
    session.events.banner_wanted.emit(false);
    ui->LoadingPage(2);
}

}  // namespace tr
