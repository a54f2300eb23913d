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

    static IconOutlineConf& I();
    // The stored list itself. Throws std::out_of_range naming the key when there is none.
    static const std::vector<engine::Vec3>& GetPath(const std::string& name);

    std::vector<IconOutlineDb> list;
    std::unordered_map<std::string, const IconOutlineDb*> map;

  private:
    IconOutlineConf();
};
