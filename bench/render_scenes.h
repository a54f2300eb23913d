/*
 * Runs the real game offscreen and can keep a copy of what it draws. The game and its fonts are
 * given a device that passes each call on to the SDL one and notes a texture's source when it is
 * made. Between Record(true) and Record(false) it also lists the clears, clips, fills, images and
 * geometry in the order they came. To rebuild the picture, walk calls() and look up each texture
 * with SourceOf.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "battle/creature.h"
#include "battle/level_parent.h"
#include "drawing/draw_canvas.h"
#include "engine/asset_root.h"
#include "engine/input.h"
#include "engine/render_device.h"
#include "engine/scene_object.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"
#include "framework/event_conf.h"
#include "framework/event_manager.h"
#include "framework/page_conf.h"
#include "framework/view_manager.h"
#include "game/game_manager.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"
#include "tests/support/game_frames.h"

// One call of a frame as the renderer made it.
struct RecordedCall {
    // The kind decides which fields are filled: Clear has color; Clip has clip; Fill has color and
    // rect; Image has color (the tint), rect, texture, uv0 and uv1; Geometry has texture, vertices
    // and indices. The others keep their defaults.
    enum class Kind { Clear, Clip, Fill, Image, Geometry };
    Kind kind = Kind::Clear;
    engine::Color color;
    std::optional<engine::Rect> clip;
    engine::Rect rect;
    // Not owned: a recorded call doesn't keep its texture alive.
    const engine::Texture* texture = nullptr;
    engine::Vec2 uv0;
    engine::Vec2 uv1;
    std::vector<engine::Vertex2D> vertices;
    std::vector<int> indices;
};

// Where a texture's pixels came from: a picture file, or pixels handed over (text lines).
struct TextureSource {
    // LoadTexture sets only the path, CreateTexture only the other three.
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The game's render device, passed through; it notes where every texture came from, and
// while recording, every call of the frame.
class RecordingDevice : public engine::RenderDevice {
  public:
    RecordingDevice() : inner_(engine::SdlRenderDevice::Offscreen()) {}

    engine::SdlRenderDevice& inner() { return *inner_; }
    // Starting empties the list; stopping leaves it, so the calls can be read afterwards.
    void Record(bool on) {
        recording_ = on;
        if (on)
            calls_.clear();
    }
    const std::vector<RecordedCall>& calls() const { return calls_; }
    // Null for a texture this device didn't make, and for a null texture, as untextured geometry
    // may have.
    const TextureSource* SourceOf(const engine::Texture* t) const {
        const auto it = sources_.find(t);
        return it == sources_.end() ? nullptr : &it->second;
    }

    engine::Vec2 outputSize() const override { return inner_->outputSize(); }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path) override {
        auto t = inner_->LoadTexture(path);
        if (t)
            sources_[t.get()].path = path;
        return t;
    }
    std::shared_ptr<engine::Texture> CreateTexture(int width, int height,
                                                   const std::uint8_t* rgba) override {
        auto t = inner_->CreateTexture(width, height, rgba);
        if (t) {
            TextureSource& s = sources_[t.get()];
            s.width = width;
            s.height = height;
            // Copied, since the caller's buffer need not outlive the call. Four bytes a pixel with
            // no gaps between rows: 20 x 10 takes 800 bytes.
            s.rgba.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
        }
        return t;
    }
    void Clear(engine::Color color) override {
        inner_->Clear(color);
        if (recording_)
            Note(RecordedCall::Kind::Clear).color = color;
    }
    void DrawGeometry(const engine::Texture* texture, std::span<const engine::Vertex2D> vertices,
                      std::span<const int> indices) override {
        inner_->DrawGeometry(texture, vertices, indices);
        if (recording_) {
            RecordedCall& c = Note(RecordedCall::Kind::Geometry);
            c.texture = texture;
            // The spans only view the caller's memory, so the record takes its own copies.
            c.vertices.assign(vertices.begin(), vertices.end());
            c.indices.assign(indices.begin(), indices.end());
        }
    }
    void DrawImage(const engine::Texture* texture, engine::Rect dst, engine::Vec2 uv0,
                   engine::Vec2 uv1, engine::Color tint) override {
        inner_->DrawImage(texture, dst, uv0, uv1, tint);
        if (recording_) {
            RecordedCall& c = Note(RecordedCall::Kind::Image);
            c.color = tint;
            c.rect = dst;
            c.texture = texture;
            c.uv0 = uv0;
            c.uv1 = uv1;
        }
    }
    void FillRect(engine::Rect rect, engine::Color color) override {
        inner_->FillRect(rect, color);
        if (recording_) {
            RecordedCall& c = Note(RecordedCall::Kind::Fill);
            c.color = color;
            c.rect = rect;
        }
    }
    void SetClipRect(std::optional<engine::Rect> clip) override {
        inner_->SetClipRect(clip);
        if (recording_)
            Note(RecordedCall::Kind::Clip).clip = clip;
    }
    void Present() override { inner_->Present(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }

  private:
    // The reference holds only until the next Note, which may move the list as it grows; callers
    // fill the call in at once.
    RecordedCall& Note(RecordedCall::Kind kind) {
        calls_.emplace_back().kind = kind;
        return calls_.back();
    }

    std::unique_ptr<engine::SdlRenderDevice> inner_;
    bool recording_ = false;
    std::vector<RecordedCall> calls_;
    // Filled whether or not recording is on, since a recorded frame may use textures made long
    // before it.
    std::map<const engine::Texture*, TextureSource> sources_;
};

// The device and fonts a GameScene draws with, made before the game that uses them.
struct SceneDevices {
    // Must come before the fonts, which take its address. They get this device rather than the
    // inner one, so textures they create through it are noted too.
    RecordingDevice recording;
    engine::SdlFontService fonts{[](std::string_view name) { return engine::AssetPath(name); },
                                 &recording};
};

// The real game, headless at 750 x 1334, drawn offscreen through a RecordingDevice.
class GameScene : private SceneDevices, public GameFrames {
  public:
    // Bases are built in the order listed, so the devices are ready when GameFrames takes their
    // addresses, and they outlive it on the way out. As plain members they would be built only
    // after GameFrames.
    GameScene() : GameFrames(&recording, &fonts) {}
    RecordingDevice& device() { return recording; }
};
