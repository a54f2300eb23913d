/*
 * Stands in for a real renderer so that tests can inspect what would have been drawn. SetClipRect
 * stores state that later DrawGeometry calls copy into their record, so a clip has to be set
 * before the draws it applies to. Clear empties the record, which therefore holds the draws since
 * the last Clear, while the list of loaded paths keeps growing.
 */
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render_device.h"

// A render device that keeps every draw call: the triangles in output pixels, the texture
// and the clip rectangle in force; pictures it "loads" are blank and noted by path.
class RecordingRenderDevice : public engine::RenderDevice {
  public:
    struct Draw {
        // Not owned: it can be compared with a live texture, but must not be dereferenced once
        // that texture is gone.
        const engine::Texture* texture = nullptr;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
        // Empty when no clip was in force at the time of the draw.
        std::optional<engine::Rect> clip;
    };
    class BlankTexture : public engine::Texture {
      public:
        BlankTexture(int w, int h) : w_(w), h_(h) {}
        int width() const override { return w_; }
        int height() const override { return h_; }

      private:
        int w_;
        int h_;
    };

    explicit RecordingRenderDevice(engine::Vec2 size = {750, 1334}) : size_(size) {}
    void SetOutputSize(engine::Vec2 size) { size_ = size; }

    engine::Vec2 outputSize() const override { return size_; }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path) override {
        loaded.push_back(path);
        // Loaded pictures measure 1 x 1 whatever the path, so layout that depends on a picture's
        // own size sees that.
        return std::make_shared<BlankTexture>(1, 1);
    }
    std::shared_ptr<engine::Texture> CreateTexture(int width, int height,
                                                   const std::uint8_t*) override {
        return std::make_shared<BlankTexture>(width, height);
    }
    void Clear(engine::Color) override { draws.clear(); }
    void DrawGeometry(const engine::Texture* texture, std::span<const engine::Vertex2D> vertices,
                      std::span<const int> indices) override {
        // The spans are copied, because they only view the caller's memory, which may change after
        // the call.
        draws.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, clip_});
    }
    void SetClipRect(std::optional<engine::Rect> clip) override { clip_ = clip; }
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }

    std::vector<Draw> draws;
    std::vector<std::string> loaded;

  private:
    engine::Vec2 size_;
    std::optional<engine::Rect> clip_;
};
