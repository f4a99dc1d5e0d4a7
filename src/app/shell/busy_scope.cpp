/*
 * Scopes nest: an inner one finds the flag at 1 and restores 1.
 */
#include "shell/busy_scope.h"

#include "shell/blocking_pause.h"

namespace orv {

BusyScope::BusyScope(Game& game) : game_(game), previous_(game.flags.busy)
{
    game_.flags.busy = 1;
}

BusyScope::~BusyScope()
{
    dropQueuedInput();
    game_.flags.busy = previous_;
}

}  // namespace orv
