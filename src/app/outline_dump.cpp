/*
 * Turns the icon outline table into one line of JSON, an object from record name to [x, y] pairs,
 * and hands it to the whole-file writer.
 */
#include "app/outline_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/output_file.h"
#include "game/icon_outline_conf.h"

namespace {

// The table holds one decimal; printing the float's exact binary value would hide that.
double OneDecimal(float v) {
    // Widened to double, 0.1f is about 0.100000001; times 10 it rounds to 1, and 1 / 10 prints as
    // 0.1.
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

nlohmann::ordered_json OutlinesJson() {
    nlohmann::ordered_json all = nlohmann::ordered_json::object();
    for (const IconOutlineDb& record : IconOutlineConf::I().list()) {
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const engine::Vec3& p : record.path) {
            points.push_back({OneDecimal(p.x), OneDecimal(p.y)});
        }
        // A repeated name would overwrite the earlier points but keep the earlier position.
        all[record.name] = std::move(points);
    }
    return all;
}

}  // namespace

bool WriteOutlinesJson(const std::string& file) {
    const std::string why = engine::WriteWholeFile(file, OutlinesJson().dump() + '\n');
    if (!why.empty()) {
        engine::Log::Error("cannot write the outline table to " + file + ": " + why);
        return false;
    }
    return true;
}
