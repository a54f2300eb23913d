/*
 * Plays scripted drawings on two identical canvases and demands the same picture from both, byte
 * for byte, after every frame. One canvas renders to a software device that can keep strokes in
 * layers, the other through a wrapper that passes drawing on to the same kind of device but offers
 * no layers. A case is a Script that changes a Canvas frame by frame; the helper runs it on both,
 * steps and renders each world, then compares the surfaces. Scripts must depend only on the canvas
 * and the frame number, or the two would drift apart.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/world.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

// The software renderer without kept layers: the world drawn whole every frame, as it was
// before strokes were kept.
class WithoutLayers : public engine::RenderDevice {
  public:
    // The framing goes to the inner device when it is made and to the wrapper itself too, since
    // the world is rendered through the wrapper.
    WithoutLayers(int width, int height, engine::Framing framing)
        : inner_(engine::SdlRenderDevice::Offscreen(width, height, framing)) {
        SetFraming(framing);
    }
    // Gives the comparison access to the surface that holds the finished pixels.
    engine::SdlRenderDevice& inner() { return *inner_; }
    engine::Vec2 outputSize() const override { return inner_->outputSize(); }
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& path) override {
        return inner_->LoadTexture(path);
    }
    std::shared_ptr<engine::Texture> CreateTexture(int w, int h,
                                                   const std::uint8_t* rgba) override {
        return inner_->CreateTexture(w, h, rgba);
    }
    // Drawing calls pass through unchanged, so both pictures come from the same rasterizer and can
    // differ only by how strokes are handed to it.
    void Clear(engine::Color c) override { inner_->Clear(c); }
    void DrawGeometry(const engine::Texture* t, std::span<const engine::Vertex2D> v,
                      std::span<const int> i) override {
        inner_->DrawGeometry(t, v, i);
    }
    void DrawImage(const engine::Texture* t, engine::Rect dst, engine::Vec2 uv0, engine::Vec2 uv1,
                   engine::Color tint) override {
        inner_->DrawImage(t, dst, uv0, uv1, tint);
    }
    void FillRect(engine::Rect r, engine::Color c) override { inner_->FillRect(r, c); }
    void SetClipRect(std::optional<engine::Rect> clip) override { inner_->SetClipRect(clip); }
    void Present() override { inner_->Present(); }
    bool SaveScreenshot(const std::string& path) override { return inner_->SaveScreenshot(path); }

  private:
    std::unique_ptr<engine::SdlRenderDevice> inner_;
};

// A card under strokes, seen by a perspective camera as the draw screen sees its canvas.
struct Canvas {
    explicit Canvas(engine::RenderDevice& device) : world(engine::Services{.renderer = &device}) {
        cameraObject.SetLocalPosition({0, 0, -10});
        camera.fieldOfView = 60;
        // At depth 10 a 60 degree view is about 11.5 units high, so the card leaves some
        // background visible around it.
        card.size = {9, 9};
        card.color = engine::Color{0.95f, 0.92f, 0.85f, 1};
    }
    // Reads `clipped` at creation, so the flag has to be set before the script's first stroke. The
    // world owns the component; `strokes` only points to it.
    engine::LineRenderer& NewStroke() {
        auto& line = world.CreateObject("Line").AddComponent<engine::LineRenderer>();
        line.SetWidth(0.25f);
        line.color = engine::Color::Black();
        line.sortingOrder = 1;
        if (clipped)
            line.clipTo = &card;
        strokes.push_back(&line);
        return line;
    }
    // The next point of a stroke that wanders over the card and past its edge.
    static engine::Vec3 Wander(int i) {
        // Depends on the index alone, so both canvases get the same points. At i = 10, t is 2.3
        // and x about 5.5, a unit past the card's edge at 4.5.
        const float t = static_cast<float>(i) * 0.23f;
        return {5.5f * std::sin(t * 0.7f), 4.0f * std::cos(t * 1.1f) + 0.3f * std::sin(t * 5), 0};
    }

    // Has to stay the first member: the ones below are created in it by their initializers, in the
    // order of declaration.
    engine::World world;
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::QuadRenderer& card = world.CreateObject("Card").AddComponent<engine::QuadRenderer>();
    std::vector<engine::LineRenderer*> strokes;
    bool clipped = false;
};

// What happens to a canvas in one frame of a case.
using Script = std::function<void(Canvas&, int frame)>;

struct InkCase {
    const char* name;
    bool clipped;
    int frames;
    Script script;
};

void PrintTo(const InkCase& c, std::ostream* os) {
    *os << c.name;
}

// A stroke growing a point a frame, which `also` may change on the way.
Script Growing(std::function<void(Canvas&, int)> also = {}) {
    // `also` is copied into the closure, which outlives this call. It runs after the frame's point
    // is added, so it can count on a stroke being there even in frame 0.
    return [also](Canvas& c, int frame) {
        if (c.strokes.empty())
            c.NewStroke();
        c.strokes.back()->AddPosition(Canvas::Wander(frame));
        if (also)
            also(c, frame);
    };
}

const InkCase kCases[] = {
    {"GrowingStroke", false, 60, Growing()},
    {"ClippedToTheCard", true, 60, Growing()},
    {"CameraMovesOnTheWay", true, 50, Growing([](Canvas& c, int frame) {
         // Slides the camera from x 0 to 0.9 over ten frames and leaves it there, so ink already
         // drawn has to appear elsewhere while the stroke keeps growing.
         if (frame >= 20 && frame < 30)
             c.cameraObject.SetLocalPosition({0.1f * static_cast<float>(frame - 20), 0, -10});
     })},
    {"CutBackAndGrownAgain", false, 50, Growing([](Canvas& c, int frame) {
         // The stroke has 31 points by now, those of frames 0 to 30. It drops to 12 and then grows
         // on from Wander(31), so ink that was already drawn has to vanish.
         if (frame == 30)
             c.strokes.back()->SetPositionCount(12);
     })},
    {"SecondStrokeAndTheFirstGrowsAgain", true, 60,
     [](Canvas& c, int frame) {
         if (frame == 0 || frame == 25)
             c.NewStroke();
         // The second stroke grows in frames 25 to 44, then the first one again, so new ink does
         // not always belong to the newest stroke.
         engine::LineRenderer& grows = frame >= 45 ? *c.strokes.front() : *c.strokes.back();
         grows.AddPosition(Canvas::Wander(frame * 3 + (frame >= 25 ? 7 : 0)));
     }},
    {"InkChangesColour", false, 40, Growing([](Canvas& c, int frame) {
         if (frame == 20)
             c.strokes.back()->color = engine::Color{0.6f, 0.1f, 0.1f, 1};
     })},
    {"HiddenAndShownAgain", false, 40, Growing([](Canvas& c, int frame) {
         // Points are still added while the stroke is hidden, so on its return in frame 25 eleven
         // new ones, from frames 15 to 25, show at once.
         if (frame == 15 || frame == 25)
             c.strokes.back()->gameObject().SetActive(frame == 25);
     })},
    // The ink holds still while what lies under it changes, then holds still too.
    {"TheCardChangesUnderStillInk", true, 60,
     [](Canvas& c, int frame) {
         if (c.strokes.empty())
             c.NewStroke();
         if (frame < 20)
             c.strokes.back()->AddPosition(Canvas::Wander(frame));
         if (frame == 30)
             c.card.color = engine::Color{0.7f, 0.9f, 0.7f, 1};
         // The strokes are clipped to the card, so moving it shifts their clip as well as what
         // lies under them.
         if (frame >= 40 && frame < 45)
             c.card.gameObject().SetLocalPosition({0.2f * static_cast<float>(frame - 40), 0, 0});
     }},
    {"APatchSlidesUnderTheInk", false, 50,
     [](Canvas& c, int frame) {
         if (frame == 0) {
             auto& patch = c.world.CreateObject("Patch").AddComponent<engine::QuadRenderer>();
             patch.size = {2, 2};
             patch.color = engine::Color{0.8f, 0.2f, 0.2f, 1};
             c.NewStroke();
         }
         // From frame 25 on the index starts again at 0, so the stroke jumps back and retraces its
         // own ink.
         c.strokes.back()->AddPosition(Canvas::Wander(frame % 25));
         if (frame >= 20 && frame < 32) {
             c.world.FindObject("Patch")->SetLocalPosition(
                 {0.3f * static_cast<float>(frame - 20), 0.1f * static_cast<float>(frame), 0});
         }
     }},
    {"SeeThroughInk", false, 30, Growing([](Canvas& c, int frame) {
         // With half-transparent ink, blending a piece twice darkens it, so a part drawn once too
         // often shows up in the comparison.
         if (frame == 0)
             c.strokes.back()->color = engine::Color{0, 0, 0, 0.5f};
     })},
};

class InkLayer : public testing::TestWithParam<InkCase> {};

// Strokes kept in a layer that grows by what is new look, frame after frame, exactly as the
// same strokes drawn whole every frame.
void ExpectFramesAsDrawnWhole(const InkCase& c, int width, int height, engine::Framing framing) {
    auto layered = engine::SdlRenderDevice::Offscreen(width, height, framing);
    ASSERT_NE(layered, nullptr);
    // Without layers on this side both pictures would be drawn whole and the comparison would
    // prove nothing.
    ASSERT_NE(layered->CreateLayer(), nullptr);
    WithoutLayers plain(width, height, framing);
    Canvas kept(*layered), whole(plain);
    // Set before any script runs, since NewStroke reads it.
    kept.clipped = whole.clipped = c.clipped;
    for (int frame = 0; frame < c.frames; ++frame) {
        c.script(kept, frame);
        c.script(whole, frame);
        for (auto [canvas, device] :
             {std::pair<Canvas*, engine::RenderDevice*>{&kept, layered.get()}, {&whole, &plain}}) {
            // Both worlds advance by the same fixed step, so time cannot make them differ.
            canvas->world.Step(1.0 / 60.0);
            device->Clear(engine::Color{0.4f, 0.6f, 0.9f, 1});
            engine::RenderWorld(canvas->world, *device);
            device->Present();
        }
        const SDL_Surface* a = layered->surface();
        const SDL_Surface* b = plain.inner().surface();
        int differing = 0;
        for (int y = 0; y < a->h; ++y) {
            // Rows are found by each surface's own pitch, which may be larger than the four bytes
            // per pixel compared below.
            const auto* pa = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; ++x)
                differing += pa[x] != pb[x] ? 1 : 0;
        }
        // Ends the run at the first frame that differs, as later frames would mostly repeat the
        // same difference.
        ASSERT_EQ(differing, 0) << "frame " << frame;
    }
}

// Also in a picture with margins, where the game's pixels start away from its corner.
TEST_P(InkLayer, EveryFrameMatchesTheStrokesDrawnWhole) {
    for (const auto& [width, height, framing] :
         {std::tuple{200, 200, engine::Framing::Whole},
          std::tuple{260, 230, engine::Framing::Letterbox}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        ExpectFramesAsDrawnWhole(GetParam(), width, height, framing);
        // A failed ASSERT only leaves the helper it stands in, so the loop has to stop here
        // itself.
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Strokes, InkLayer, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InkCase>& p) { return p.param.name; });

}  // namespace
