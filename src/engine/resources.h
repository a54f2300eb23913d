#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/sprite.h"

namespace engine {

class RenderDevice;

// Pictures under the asset root, by resource path: "UI/btn_fight" is <root>/UI/btn_fight.png.
// Sprites are cached by path (and device, by its id). Nine-slice borders come from <root>/<folder>/
// slices.json when it lists the picture ("pictures": {"btn_fight": {"border": [l, t, r, b]}}).
// Without a renderer a sprite has no texture but its real size, so headless runs lay out alike.
class Resources {
  public:
    // The app sets the root; until then it is $INKBRAWL_ASSETS, or "assets".
    static void SetAssetRoot(std::string root);
    static const std::string& assetRoot();
    // <root>/<relative>.
    static std::string PathOf(std::string_view relative);

    // nullptr, with one log line per path, when the file is missing or not a PNG. Uses the
    // renderer of the current world, if any.
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view path, RenderDevice* device);
    // A sprite of an atlas: the picture "<atlas>/<name>".
    static std::shared_ptr<const Sprite> LoadAtlasSprite(std::string_view atlas,
                                                         std::string_view name);
    static void ClearCache();

    // Files that land after the start, batch after batch (the page fetches them once the game
    // runs); each batch is named for what waits for it. When one has landed, a picture that
    // failed to load before is looked for again on its next load (the ones found keep their
    // sprite).
    static void AwaitLateFiles(std::vector<std::string> batches);
    // The next batch has landed, or will not come.
    static void LateFilesArrived();
    static bool awaitingLateFiles(std::string_view batch);

    // Width and height from a PNG file's header, without decoding it.
    static std::optional<std::pair<int, int>> ReadPngSize(const std::string& file);
};

}  // namespace engine
