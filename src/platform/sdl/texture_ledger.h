#pragma once

#include <cstddef>

namespace engine {

// What one renderer's textures hold and what was sent to it: the memory a GPU gives the
// game's pictures, and the uploads a frame costs. Shared by the device and its textures (a
// texture may outlive its device).
struct TextureLedger {
    std::size_t bytes = 0;          // of the textures alive
    std::size_t textures = 0;       // alive
    std::size_t uploads = 0;        // textures made or given new pixels, since the start
    std::size_t uploadedBytes = 0;  // their bytes

    void Made(int width, int height) {
        const std::size_t b = BytesOf(width, height);
        bytes += b;
        ++textures;
        ++uploads;
        uploadedBytes += b;
    }
    void Freed(int width, int height) {
        bytes -= BytesOf(width, height);
        --textures;
    }
    static std::size_t BytesOf(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

}  // namespace engine
