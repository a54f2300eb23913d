#include "app/outline_dump.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "game/icon_outline_conf.h"

namespace {

// The table holds one decimal; printing the float's exact binary value would hide that.
double OneDecimal(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

nlohmann::ordered_json OutlinesJson() {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const IconOutlineDb& record : IconOutlineConf::I().list()) {
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const engine::Vec3& p : record.path) {
            points.push_back({OneDecimal(p.x), OneDecimal(p.y)});
        }
        all[record.name] = std::move(points);
    }
    return all;
}

}  // namespace

bool WriteOutlinesJson(const std::string& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::Log::Line("WriteOutlinesJson: cannot open \"" + file + "\" for writing");
        return false;
    }
    out << OutlinesJson().dump() << '\n';
    out.flush();
    if (!out) {
        engine::Log::Line("WriteOutlinesJson: writing \"" + file + "\" failed");
        return false;
    }
    return true;
}
