#pragma once

#include <string>
#include <string_view>

namespace engine {

// A path under the game's assets: $INKBRAWL_ASSETS when set, else the source tree's
// assets folder the build was made from, else ./assets.
std::string AssetPath(std::string_view relative);

}  // namespace engine
