/*
 * Keeps textures in a list ordered by last use and finds them through a map whose string_view keys
 * point into the list's own slots. Find moves a hit to the front, so Keep can evict from the back
 * until the newcomer fits.
 */
#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <utility>

namespace engine {

PictureCache::Entry* PictureCache::Find(std::string_view key) {
    const auto it = byKey_.find(key);
    if (it == byKey_.end())
        return nullptr;
    slots_.splice(slots_.begin(), slots_, it->second);
    return &it->second->entry;
}

const PictureCache::Entry* PictureCache::Keep(std::string key, std::shared_ptr<SDL_Texture> texture,
                                              int width, int height, PixelBox opaque,
                                              std::size_t counted) {
    // The old entry goes before the new one is checked, so a refused texture still leaves nothing
    // under this key.
    if (const auto it = byKey_.find(key); it != byKey_.end()) {
        bytes_ -= it->second->entry.counted;
        held_ -= TextureLedger::BytesOf(it->second->entry.width, it->second->entry.height);
        slots_.erase(it->second);
        byKey_.erase(it);
    }
    const std::size_t size = std::max(TextureLedger::BytesOf(width, height), counted);
    if (!texture || size > budget_)
        return nullptr;
    while (!slots_.empty() && bytes_ + size > budget_) {
        const Slot& last = slots_.back();
        bytes_ -= last.entry.counted;
        held_ -= TextureLedger::BytesOf(last.entry.width, last.entry.height);
        // Erased before the slot is popped, because the map's key views the string inside that
        // slot.
        byKey_.erase(last.key);
        slots_.pop_back();
    }
    slots_.push_front(
        Slot{std::move(key), Entry{std::move(texture), width, height, opaque, false, {}, size}});
    byKey_.emplace(slots_.front().key, slots_.begin());
    bytes_ += size;
    held_ += TextureLedger::BytesOf(width, height);
    return &slots_.front().entry;
}

}  // namespace engine
