/*
 * Converts the flat coordinate arrays of the outline data into named point lists and indexes them
 * by name. GetPath goes through the single instance, so the first look-up pays for converting the
 * whole table.
 */
#include "game/icon_outline_conf.h"

#include <stdexcept>
#include <utility>

#include "game/icon_outline_data.h"

IconOutlineDb::IconOutlineDb(std::string name_, std::span<const float> path0)
    : name(std::move(name_)) {
    // Integer division drops a last coordinate without a partner: 7 floats give 3 points.
    const std::size_t count = path0.size() / 2;
    path.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        path.push_back({path0[2 * k], path0[2 * k + 1], 0.0f});
    }
}

IconOutlineConf::IconOutlineConf() {
    const auto sources = IconOutlineSources();
    list_.reserve(sources.size());
    for (const IconOutlineSource& source : sources) {
        list_.emplace_back(std::string(source.name), source.path);
    }
    // The list is complete before any address of it is taken.
    for (const IconOutlineDb& record : list_) {
        // For a name that occurs twice, emplace keeps the first record; the later one is reachable
        // only through list().
        map_.emplace(record.name, &record);
    }
}

const IconOutlineConf& IconOutlineConf::I() {
    static const IconOutlineConf instance;
    return instance;
}

const std::vector<engine::Vec3>& IconOutlineConf::GetPath(const std::string& name) {
    const auto& records = I().map();
    const auto it = records.find(name);
    if (it == records.end()) {
        throw std::out_of_range("IconOutlineConf: no outline with the key \"" + name + "\"");
    }
    return it->second->path;
}
