/*
 * Accepts only an exact 0 or 1 as a switch; a rejected value is left in the store, so its log line
 * returns on each read until the flag is written.
 */
#include "services/stored_flag.h"

#include "engine/log.h"
#include "engine/preferences.h"
#include "framework/number_text.h"

bool ReadStoredFlag(const engine::Preferences* prefs, const std::string& key, bool def) {
    if (!prefs || !prefs->HasKey(key))
        return def;
    // Read as a float, so that neither 2 nor 0.5 passes for a switch.
    const float value = prefs->GetFloat(key, def ? 1.0f : 0.0f);
    // NaN differs from both numbers, so it is rejected here too.
    if (value != 0.0f && value != 1.0f) {
        engine::Log::Line("stored " + key + " " + ShortFloat(value) + " is not 0 or 1; using " +
                          (def ? "1" : "0"));
        return def;
    }
    return value == 1.0f;
}

void WriteStoredFlag(engine::Preferences* prefs, const std::string& key, bool on) {
    if (prefs)
        prefs->SetInt(key, on ? 1 : 0);
}
