#pragma once

namespace orv {

// Waits while the window keeps painting and timers keep running, but user
// input waits in the queue. Whoever calls this holds the busy flag, so the
// input that arrives afterwards is dropped.
void blockingPause(int milliseconds);

// Delivers what the pauses held back while the caller still holds the busy
// flag, so those clicks and keys find the game busy and are dropped.
void dropQueuedInput();

}  // namespace orv
