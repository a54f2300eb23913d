#pragma once

#include <string>

#include "engine/preferences.h"

namespace engine {

// Before game code writes back a stored value that it will not use as it was (out of range,
// say), the save as it stands is kept aside byte for byte: a later build may understand what
// this one mends. The copy's file name; "" when the store is not a file, there is no file, or
// nothing is saved this run anyway.
std::string KeepSaveAside(Preferences& prefs);

}  // namespace engine
