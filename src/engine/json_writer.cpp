/*
 * Fills an nlohmann ordered_json, whose members keep their insertion order, and turns the
 * library's exception from dump into a std::runtime_error, so callers meet no library type.
 */
#include "engine/json_writer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

std::string CompactJson(const std::vector<std::pair<std::string, std::string>>& map) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : map)
        object[key] = value;
    try {
        return object.dump();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("cannot write JSON: ") + e.what());
    }
}

}  // namespace engine
