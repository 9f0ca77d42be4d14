/*
 * Publishes the one run record that outlives scene loads, finds it in the world when nothing has
 * registered yet, and withdraws the pointer on destruction.
 */
#include "core/cs_connect.h"

#include "engine/util/log.h"

namespace tr {

Cs_Connect* Cs_Connect::instance = nullptr;

void Cs_Connect::awake() {
    if (!claim_instance(instance, this)) return;
    node().keep_across_scenes();
}

Cs_Connect::~Cs_Connect() {
    if (instance == this) instance = nullptr;
}

Cs_Connect* Cs_Connect::get(World& world) {
    if (instance) return instance;
    world.for_each_behaviour([](Behaviour& b) {
        if (!instance)
            if (auto* c = dynamic_cast<Cs_Connect*>(&b); c && !c->node().destroying()) instance = c;
    });
    if (!instance) log_debug("instance == null");
    return instance;
}

// blMoveScene and isShowNotice are left as they are, since they outlast a single run.
void Cs_Connect::Reset() {
    CurrentStageInfo.reset();
    CurrentPlayerInfo.reset();
    blClear = blDouble = blRewardSub = blEnd = blTicket = blAd = false;
}

}  // namespace tr
