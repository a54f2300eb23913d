#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, float>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

// A persistent store of ints and floats by key. Reading a key that was stored with the
// other type converts it, so a save written by an older build still reads.
class Preferences {
  public:
    virtual ~Preferences() = default;

    virtual int GetInt(const std::string& key, int def) const = 0;
    virtual float GetFloat(const std::string& key, float def) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;

    // Values that belong together (coins and what they bought) in one write: a kill keeps
    // all of them or none. A store without writes of its own just sets them in turn.
    virtual void SetMany(const std::vector<PreferenceEntry>& entries) {
        for (const PreferenceEntry& e : entries) {
            if (const int* i = std::get_if<int>(&e.value))
                SetInt(e.key, *i);
            else
                SetFloat(e.key, std::get<float>(e.value));
        }
    }

    // Before game code writes back a stored value that it will not use as it was (out of
    // range, say), the save as it stands is kept aside byte for byte: a later build may
    // understand what this one mends. The copy's file name; "" when the store keeps no file,
    // there is no file, or nothing is saved this run anyway.
    virtual std::string KeepAside() { return ""; }
};

}  // namespace engine
