/*
 * Keeps each key's value as the int or float last set and converts it when the other type is asked
 * for. A setter replaces whatever the key held, type included, while a getter returns `def` for a
 * missing key and does not add it. SetFloat stores finite numbers only.
 */
#include "engine/memory_preferences.h"

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace engine {
namespace {

// A float read as an int rounds to the nearest, so 6.9999995 (a float that was meant to be
// 7) reads 7. Values an int cannot hold read as the default.
int FloatToInt(float value, int def) {
    if (!std::isfinite(value))
        return def;
    const double rounded = std::round(static_cast<double>(value));
    // Checked as doubles, which hold both int limits exactly, because casting an out-of-range
    // value to int is undefined: 3e9 gives `def`.
    if (rounded < static_cast<double>(std::numeric_limits<int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<int>::max())) {
        return def;
    }
    return static_cast<int>(rounded);
}

}  // namespace

int MemoryPreferences::GetInt(const std::string& key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return def;
    if (const int* i = std::get_if<int>(&it->second))
        return *i;
    return FloatToInt(std::get<float>(it->second), def);
}

float MemoryPreferences::GetFloat(const std::string& key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return def;
    if (const float* f = std::get_if<float>(&it->second))
        return *f;
    // Large ints can lose precision here, since a float has 24 significant bits: 16777217 reads as
    // 16777216.
    return static_cast<float>(std::get<int>(it->second));
}

void MemoryPreferences::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void MemoryPreferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Line("prefs: refused to store a value that is not a finite number under \"" + key +
                  "\"; kept the previous value");
        return;
    }
    values_[key] = value;
}

bool MemoryPreferences::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

}  // namespace engine
