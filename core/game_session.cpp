#include "core/game_session.h"

#include <memory>

#include "engine/core/world.h"

namespace tr {

namespace {

// Holds a world's own session when the application did not hand one in.
struct SessionHolder : Behaviour {
    GameSession session;
};

}  // namespace

GameSession& game_session(World& world) {
    Context& ctx = world.ctx();
    if (ctx.session) return *ctx.session;
    Node* holder = world.create("GameSession", world.persistent_root());
    ctx.session = &holder->add<SessionHolder>()->session;
    return *ctx.session;
}

}  // namespace tr
