#pragma once
// The record that carries a tower run between scenes: the stage being fought, the
// fighter, and the run's flags. One lives for the whole process (it survives scene
// loads); a second copy destroys its own node.
#include <memory>

#include "engine/core/world.h"

namespace tr {

struct ToIStageInfo;
struct ToIPlayer;

class Cs_Connect : public Behaviour {
public:
    static Cs_Connect* instance;
    // The live record, looked up in the world when not registered yet; null (and a
    // debug line) when there is none.
    static Cs_Connect* get(World& world);

    std::shared_ptr<const ToIStageInfo> CurrentStageInfo;
    std::shared_ptr<const ToIPlayer> CurrentPlayerInfo;
    bool blClear = false;      // the stage was cleared
    bool blDouble = false;     // clear rewards doubled (reward advertisement)
    bool blRewardSub = false;  // cleared before: the repeat rewards apply
    bool blEnd = false;        // a battle has ended
    bool blTicket = false;     // entered with tickets
    bool blAd = false;         // entered through an advertisement
    bool blMoveScene = false;  // the tower scene was entered since the lobby started
    bool isShowNotice = false; // used by attendance
    // The start's day checks (30-day package, attendance, 7-day package) ran with a
    // network time this run; until then they are made again once a time comes.
    bool daily_checked = false;

    // Clears the stage, the fighter and the six run flags (blClear .. blAd).
    void Reset();

    void awake() override;
    ~Cs_Connect() override;
};

}  // namespace tr
