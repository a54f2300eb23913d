#pragma once

#include <string>

namespace engine {
class Preferences;
}

// An on/off setting kept in the preference store as the int 0 or 1.

// `def` when there is no store or no such key; a stored value other than 0 or 1 gets a log
// line and `def` too.
bool ReadStoredFlag(const engine::Preferences* prefs, const std::string& key, bool def);
// Does nothing without a store.
void WriteStoredFlag(engine::Preferences* prefs, const std::string& key, bool on);
