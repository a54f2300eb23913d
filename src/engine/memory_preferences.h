#pragma once

#include <map>
#include <string>

#include "engine/preferences.h"

namespace engine {

// Preferences held in memory only: for tests, and the store that the file store keeps
// its values in between writes.
class MemoryPreferences : public Preferences {
  public:
    int GetInt(const std::string& key, int def) const override;
    float GetFloat(const std::string& key, float def) const override;
    void SetInt(const std::string& key, int value) override;
    // A value that is not finite cannot be saved as JSON; it is refused with a log line.
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) const override;

    const std::map<std::string, PreferenceValue>& values() const { return values_; }

  private:
    std::map<std::string, PreferenceValue> values_;
};

}  // namespace engine
