/*
 * Turns a resource path into a cached sprite with its size, its borders and, when there is a
 * device, its texture. The LoadSprite calls end in one lookup by device and path; on a miss Build
 * reads the PNG header, asks the device for the texture and takes borders from SlicesOf. The root,
 * sprites, border tables and awaited batches sit in one process-wide Store that the static methods
 * share. A change of root empties the caches, while a late batch drops just the remembered
 * failures.
 */
#include "engine/resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/render_device.h"
#include "engine/world.h"

namespace engine {

namespace {

// The variable counts when it is set and not empty; otherwise the root is a relative folder, found
// from the working directory.
std::string DefaultRoot() {
    if (const char* env = std::getenv("INKBRAWL_ASSETS"); env && *env)
        return env;
    return "assets";
}

struct Store {
    std::string root = DefaultRoot();
    // Key: the device's id (0 for none) and the path; a failed load is kept as nullptr so it
    // logs once.
    std::map<std::pair<std::uint64_t, std::string>, std::shared_ptr<const Sprite>, std::less<>>
        sprites;
    // Per folder: picture name -> border [left, top, right, bottom].
    std::map<std::string, std::map<std::string, std::array<float, 4>>, std::less<>> slices;
    std::vector<std::string> awaitedBatches;  // in the order they land
};

// Built on the first call, so the environment variable is read then and a later change to it has
// no effect.
Store& store() {
    static Store s;
    return s;
}

// The returned reference stays good while tables for other folders are added, since map nodes do
// not move, but ClearCache ends it.
const std::map<std::string, std::array<float, 4>>& SlicesOf(const std::string& folder) {
    auto& all = store().slices;
    if (auto it = all.find(folder); it != all.end())
        return it->second;
    // The empty table is entered before the file is opened, so a folder without a readable
    // slices.json is remembered too and not tried again until ClearCache.
    auto& table = all[folder];
    std::filesystem::path file = std::filesystem::path(Resources::PathOf(folder)) / "slices.json";
    std::ifstream in(file);
    if (!in)
        return table;  // no table: pictures have no borders
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        const nlohmann::json pictures = j.value("pictures", nlohmann::json::object());
        for (const auto& [name, entry] : pictures.items()) {
            if (!entry.contains("border"))
                continue;
            const auto& b = entry["border"];
            // A border of another length is skipped. A string among the four throws, which ends
            // the reading but keeps the entries already in the table.
            if (b.is_array() && b.size() == 4)
                table[name] = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(),
                               b[3].get<float>()};
        }
    } catch (const std::exception& e) {
        Log::Error("Resources: cannot read " + file.string() + ": " + e.what());
    }
    return table;
}

std::shared_ptr<const Sprite> Build(std::string_view path, RenderDevice* device) {
    std::string file = Resources::PathOf(std::string(path) + ".png");
    std::optional<std::pair<int, int>> size = Resources::ReadPngSize(file);
    if (!size) {
        Log::Line("Resources: no sprite at \"" + std::string(path) + "\" (" + file + ")");
        return nullptr;
    }
    // "UI/btn_fight" has its last slash at 2, so the name is "btn_fight" and the border table is
    // that of "UI".
    const std::size_t slash = path.rfind('/');
    const bool inFolder = slash != std::string_view::npos;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(inFolder ? path.substr(slash + 1) : path);
    if (device) {
        sprite->texture = device->LoadTexture(file);
        if (!sprite->texture) {
            Log::Error("Resources: cannot load the texture of \"" + std::string(path) + "\"");
            return nullptr;
        }
    }
    sprite->rect = {0, 0, static_cast<float>(size->first), static_cast<float>(size->second)};
    const auto& table = SlicesOf(inFolder ? std::string(path.substr(0, slash)) : std::string());
    if (auto it = table.find(sprite->name); it != table.end()) {
        sprite->borderLeft = it->second[0];
        sprite->borderTop = it->second[1];
        sprite->borderRight = it->second[2];
        sprite->borderBottom = it->second[3];
    }
    return sprite;
}

}  // namespace

// The cached entries were found under the old root by the same relative paths, so they must go.
// Sprites already handed out live on with their holders.
void Resources::SetAssetRoot(std::string root) {
    store().root = std::move(root);
    ClearCache();
}

const std::string& Resources::assetRoot() {
    return store().root;
}

std::string Resources::PathOf(std::string_view relative) {
    return (std::filesystem::path(store().root) / std::filesystem::path(relative)).string();
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
    RenderDevice* device = World::HasCurrent() ? World::Current().services().renderer : nullptr;
    return LoadSprite(path, device);
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path, RenderDevice* device) {
    // A texture belongs to the device that made it, so each device has its own entry for a path.
    auto key = std::make_pair(device ? device->id() : std::uint64_t{0}, std::string(path));
    auto& sprites = store().sprites;
    // The test is for the key, not for a sprite: a stored nullptr is a hit and returns without
    // another try.
    if (auto it = sprites.find(key); it != sprites.end())
        return it->second;
    auto sprite = Build(path, device);
    sprites[key] = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> Resources::LoadAtlasSprite(std::string_view atlas,
                                                         std::string_view name) {
    return LoadSprite(std::string(atlas) + "/" + std::string(name));
}

void Resources::ClearCache() {
    store().sprites.clear();
    store().slices.clear();
}

void Resources::AwaitLateFiles(std::vector<std::string> batches) {
    store().awaitedBatches = std::move(batches);
}

void Resources::LateFilesArrived() {
    auto& awaited = store().awaitedBatches;
    // erase needs an element, so a call with nothing awaited skips it and still forgets the failed
    // loads.
    if (!awaited.empty())
        awaited.erase(awaited.begin());
    std::erase_if(store().sprites, [](const auto& entry) { return entry.second == nullptr; });
}

bool Resources::awaitingLateFiles(std::string_view batch) {
    const auto& awaited = store().awaitedBatches;
    return std::find(awaited.begin(), awaited.end(), batch) != awaited.end();
}

std::optional<std::pair<int, int>> Resources::ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the 8 signature bytes, the first chunk's length and type (4 each), then width and
    // height (4 each). A shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin()) || head[12] != 'I' ||
        head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return std::nullopt;
    // PNG numbers have the high byte first: 00 00 01 40 gives 256 + 64 = 320.
    auto be = [&](std::size_t at) {
        return static_cast<int>((static_cast<unsigned>(head[at]) << 24) |
                                (static_cast<unsigned>(head[at + 1]) << 16) |
                                (static_cast<unsigned>(head[at + 2]) << 8) | head[at + 3]);
    };
    int w = be(16), h = be(20);
    // A number with its top bit set turns negative as an int, so this refuses it along with zero.
    if (w <= 0 || h <= 0)
        return std::nullopt;
    return std::make_pair(w, h);
}

}  // namespace engine
