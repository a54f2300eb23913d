#pragma once

#include <SDL.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sdl/draw_culling.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_ledger.h"

namespace engine {

// Textures made from others and kept for the frames to come (a picture at its size on the
// screen, a turned picture already rasterized), looked up by a key of bytes that says how
// each was made. Bounded by the bytes of its textures: the least recently used goes first.
class PictureCache {
  public:
    explicit PictureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    struct Entry {
        std::shared_ptr<SDL_Texture> texture;  // held by draws still waiting for it
        int width = 0;
        int height = 0;
        PixelBox opaque;  // its largest rectangle of opaque pixels, in its own pixels
        bool opaqueKnown = false;
        // The part of the picture asked for that it holds, its (0, 0) at that part's corner.
        PixelBox part;
        std::size_t counted = 0;  // the bytes it counts for in the budget
    };

    // The entry made with this key, now the most recently used; nullptr when there is none.
    Entry* Find(std::string_view key);
    // Keeps a texture under `key` (replacing one kept before) and drops the least recently
    // used ones until the rest fit the budget; one bigger than the whole budget is not kept
    // and nullptr is returned (the caller draws without it). It counts for its own bytes, or
    // for `counted` when that is more.
    const Entry* Keep(std::string key, std::shared_ptr<SDL_Texture> texture, int width, int height,
                      PixelBox opaque = {}, std::size_t counted = 0);

    // The bytes counted in the budget, and those of the textures kept.
    std::size_t bytes() const { return bytes_; }
    std::size_t heldBytes() const { return held_; }
    std::size_t size() const { return byKey_.size(); }

  private:
    struct Slot {
        std::string key;
        Entry entry;
    };
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t held_ = 0;
    std::list<Slot> slots_;  // the most recently used first
    std::unordered_map<std::string_view, std::list<Slot>::iterator> byKey_;
};

// Appends the bytes of a value to a cache key.
template <class T>
void AppendKey(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace engine
