/*
 * Gives render tests a device without real output: DrawGeometry appends a copy of its input to a
 * public list, with the clip in force at that moment, for a test to read afterwards. The clip
 * carries over between calls, so SetClipRect must come before the draws it is meant for. Clear
 * empties the list but leaves the clip as it was.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render_device.h"

// A render device that keeps every draw call, for checking what the world renderer sends.
class RecordingRenderDevice : public engine::RenderDevice {
  public:
    struct Texture : engine::Texture {
        int w = 1;
        int h = 1;
        Texture(int width, int height) : w(width), h(height) {}
        int width() const override { return w; }
        int height() const override { return h; }
    };
    struct Draw {
        // Not owned: enough to tell textures apart by address, but reading through it needs the
        // texture still alive.
        const engine::Texture* texture = nullptr;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
        std::optional<engine::Rect> clip;
    };

    explicit RecordingRenderDevice(engine::Vec2 size = {750, 1334}) : size_(size) {}

    engine::Vec2 outputSize() const override { return size_; }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture> CreateTexture(int width, int height,
                                                   const std::uint8_t*) override {
        return std::make_shared<Texture>(width, height);
    }
    void Clear(engine::Color) override { draws.clear(); }
    void DrawGeometry(const engine::Texture* texture, std::span<const engine::Vertex2D> vertices,
                      std::span<const int> indices) override {
        // The spans only view the caller's memory, so their contents are copied to outlive the
        // call.
        draws.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip_});
    }
    void SetClipRect(std::optional<engine::Rect> clip) override { clip_ = clip; }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    std::vector<Draw> draws;

  private:
    engine::Vec2 size_;
    std::optional<engine::Rect> clip_;
};
