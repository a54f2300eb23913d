#pragma once

#include <string>

namespace engine {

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
};

}  // namespace engine
