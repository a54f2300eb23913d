#pragma once

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/vec.h"

// One creature outline: the points a finger traces around the icon, in the line frame.
struct IconOutlineDb {
    // path0 holds x0, y0, x1, y1, ...; each pair becomes the point (x, y, 0).
    IconOutlineDb(std::string name, std::span<const float> path0);

    std::string name;
    std::vector<engine::Vec3> path;
};

// The table of every icon's outline, built on first use and never changed afterwards.
class IconOutlineConf {
  public:
    IconOutlineConf(const IconOutlineConf&) = delete;
    IconOutlineConf& operator=(const IconOutlineConf&) = delete;

    // Read-only: the map points into the list, so nothing may change either after the build.
    static const IconOutlineConf& I();
    // The stored list itself. Throws std::out_of_range naming the key when there is none.
    static const std::vector<engine::Vec3>& GetPath(const std::string& name);

    const std::vector<IconOutlineDb>& list() const { return list_; }
    const std::unordered_map<std::string, const IconOutlineDb*>& map() const { return map_; }

  private:
    IconOutlineConf();

    std::vector<IconOutlineDb> list_;
    std::unordered_map<std::string, const IconOutlineDb*> map_;
};
