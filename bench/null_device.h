/*
 * Answers a frame's device calls without drawing, so a timed frame costs only the work done before
 * the device: textures are refused, and clears, clips and draws are dropped.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render_device.h"

// Takes the triangles and does nothing with them: measures our side of a frame only.
class NullDevice : public engine::RenderDevice {
  public:
    engine::Vec2 outputSize() const override { return {750, 1334}; }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture> CreateTexture(int, int, const std::uint8_t*) override {
        return nullptr;
    }
    void Clear(engine::Color) override {}
    void DrawGeometry(const engine::Texture*, std::span<const engine::Vertex2D> vertices,
                      std::span<const int>) override {
        // Counts the vertex pointer as used, so the compiler can't throw away the building of the
        // vertices as dead work.
        benchmark::DoNotOptimize(vertices.data());
    }
    void SetClipRect(std::optional<engine::Rect>) override {}
    void Present() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};
