#pragma once

#include <functional>

// The game state's showcase switch IsPld (every drawing accepted, the full creature pool, the
// choosing dialogs), read by the tables without depending on the game state. Off until the
// game state points the source at its flag.
bool IsPldEnabled();
// Returns the previous source; an empty source reads as off.
std::function<bool()> SetIsPldSource(std::function<bool()> source);
