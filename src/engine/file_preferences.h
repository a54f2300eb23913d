#pragma once

#include <filesystem>
#include <string>

#include "engine/memory_preferences.h"
#include "engine/preferences.h"

namespace engine {

// Preferences kept as one JSON object in `<folder>/prefs.json`. Every Set rewrites the file
// atomically, so a crash or a quit at any moment leaves either the old or the new file.
// A damaged file reads as defaults with one log line and is kept aside for inspection.
class FilePreferences : public Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";

    // Reads the file now. The folder must exist for saves to succeed.
    explicit FilePreferences(std::filesystem::path folder);

    int GetInt(const std::string& key, int def) const override;
    float GetFloat(const std::string& key, float def) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    bool HasKey(const std::string& key) const override;

    std::filesystem::path file() const { return folder_ / kFileName; }

  private:
    void Load();
    // Renames the file to the first free `prefs.json.damaged-<n>`; returns its name or "".
    std::string KeepAside() const;
    // Writes every value; false (with a log line) when the file could not be replaced.
    bool Save() const;

    std::filesystem::path folder_;
    MemoryPreferences values_;
};

}  // namespace engine
