#pragma once

#include <functional>

// The game state's test switch IsPld, read by the tables without depending on the game
// state. Off until the game state points the source at its flag.
bool IsPldEnabled();
// Returns the previous source; an empty source reads as off.
std::function<bool()> SetIsPldSource(std::function<bool()> source);
