/*
 * Joins a relative path to the asset folder, looked up on each call; a variable set to an empty
 * string counts as unset.
 */
#include "engine/asset_root.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::filesystem::path AssetRoot() {
    if (const char* env = std::getenv("INKBRAWL_ASSETS"); env && *env)
        return env;
#ifdef INKBRAWL_SOURCE_ASSETS
    return INKBRAWL_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

}  // namespace

std::string AssetPath(std::string_view relative) {
    return (AssetRoot() / std::filesystem::path(relative)).string();
}

}  // namespace engine
