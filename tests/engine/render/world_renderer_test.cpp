#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/world.h"
#include "support/recording_render_device.h"

using engine::Camera;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

class WorldRendererTest : public testing::Test {
  protected:
    RecordingRenderDevice device;
    engine::World world{engine::Services{.renderer = &device}};
    SceneObject& cameraObject = world.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();

    void SetUp() override { cameraObject.SetLocalPosition({0, 0, -10}); }

    // A sprite of its own texture, so draws can be told apart.
    SpriteRenderer& AddSprite(const std::string& name, Vec3 position, int pixels = 100) {
        SceneObject& o = world.CreateObject(name);
        o.SetLocalPosition(position);
        auto& s = o.AddComponent<SpriteRenderer>();
        auto texture = std::make_shared<RecordingRenderDevice::BlankTexture>(pixels, pixels);
        textures.push_back(texture);
        s.sprite = engine::Sprite{
            name, texture, {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)}};
        return s;
    }

    // The names of the sprites in the order they were drawn.
    std::vector<std::string> DrawOrder() {
        device.draws.clear();
        engine::RenderWorld(world, device);
        std::vector<std::string> names;
        for (const auto& d : device.draws) {
            for (std::size_t i = 0; i < textures.size(); ++i) {
                if (d.texture == textures[i].get())
                    names.push_back("t" + std::to_string(i));
            }
        }
        return names;
    }

    std::vector<std::shared_ptr<RecordingRenderDevice::BlankTexture>> textures;
};

TEST_F(WorldRendererTest, DrawsBackToFrontByViewDepthThenSortingOrder) {
    AddSprite("near", {0, 0, 0});
    AddSprite("far", {0, 0, 5});
    AddSprite("middle", {1, 0, 2});
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"t1", "t2", "t0"}));

    // On one plane the sorting order decides, and then the scene order.
    SpriteRenderer& onTop = AddSprite("onTop", {0, 2, 5});
    onTop.sortingOrder = 1;
    AddSprite("sameAsFar", {0, -2, 5});
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"t1", "t4", "t3", "t2", "t0"}));
}

TEST_F(WorldRendererTest, SkipsHiddenDisabledAndMaskedOutRenderers) {
    SpriteRenderer& hidden = AddSprite("hidden", {0, 0, 0});
    SpriteRenderer& disabled = AddSprite("disabled", {0, 0, 1});
    SpriteRenderer& onDraw = AddSprite("onDraw", {0, 0, 2});
    AddSprite("plain", {0, 0, 3});
    hidden.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    onDraw.gameObject().SetLayer(engine::Layers::NameToLayer("Draw"));
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"t3", "t2"}));
    camera.cullingMask = engine::Layers::GetMask({"Draw"});
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"t2"}));
}

TEST_F(WorldRendererTest, CamerasDrawByDepthIntoTheirOwnViewport) {
    camera.depth = 1;
    camera.backgroundColor = engine::Color::Hex(0xff0000);
    SceneObject& second = world.CreateObject("Second");
    Camera& under = second.AddComponent<Camera>();
    under.depth = -1;
    under.rect = {0, 0.5f, 1, 0.5f};
    under.backgroundColor = engine::Color::Hex(0x0000ff);
    engine::RenderWorld(world, device);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].vertices[0].color, engine::Color::Hex(0x0000ff));
    EXPECT_EQ(device.draws[0].clip, (engine::Rect{0, 667, 750, 667}));
    EXPECT_EQ(device.draws[1].vertices[0].color, engine::Color::Hex(0xff0000));
}

TEST_F(WorldRendererTest, SpriteSizeComesFromPixelsPerUnitAndWorldScale) {
    camera.orthographic = true;
    camera.orthographicSize = 6.67f;  // 100 output pixels per world unit
    SpriteRenderer& s = AddSprite("creature", {0, 0, 0}, 200);
    s.gameObject().SetLocalScale({2, 2, 2});
    s.pivot = {0.5f, 0.0f};  // standing on its feet
    engine::RenderWorld(world, device);
    ASSERT_EQ(device.draws.size(), 1u);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const auto& v : device.draws[0].vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    EXPECT_NEAR(right - left, 400, 0.5);  // 200 px / 100 per unit * scale 2 = 4 units
    EXPECT_NEAR(bottom, 667, 0.5);        // the feet at the object's position
    EXPECT_NEAR(top, 267, 0.5);
}

TEST_F(WorldRendererTest, SpritesFaceTheWayTheirObjectFacesAndKeepItWhenTipping) {
    SpriteRenderer& s = AddSprite("creature", {0, 0, 0});
    SceneObject& o = s.gameObject();
    struct Case {
        Vec3 euler;
        bool flipX;
        bool mirrored;
    };
    const Case cases[] = {
        {{0, 0, 0}, false, false},     // unturned: as drawn
        {{0, 90, 0}, false, false},    // facing +x, right on screen
        {{0, -90, 0}, false, true},    // facing -x: mirrored
        {{-80, -90, 0}, false, true},  // tipping over keeps the facing
        {{0, 180, 0}, false, true},    // seen from behind
        {{0, -90, 0}, true, false},    // flipX mirrors once more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << " flip " << c.flipX);
        o.SetLocalEulerAngles(c.euler);
        s.flipX = c.flipX;
        EXPECT_EQ(s.MirroredFor(camera), c.mirrored);
    }
    // A tipped-over sprite lies on its side on screen.
    o.SetLocalEulerAngles({-90, 90, 0});
    engine::WorldMesh mesh;
    s.AppendGeometry(camera, mesh);
    const Vec3 top = mesh.vertices[0].position, topRight = mesh.vertices[1].position;
    const Vec3 bottom = mesh.vertices[3].position;
    EXPECT_NEAR(std::fabs(top.y - bottom.y), 0.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(top.x - bottom.x), 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(topRight.y - top.y), 1.0f, 1e-4f);
}

// The texture's top left corner shows at the top left of the screen, and only the
// sprite's own part of the texture is used.
TEST_F(WorldRendererTest, PicturesAreUprightAndCutFromTheirRectangle) {
    auto texture = std::make_shared<RecordingRenderDevice::BlankTexture>(200, 100);
    const engine::Sprite rightHalf{"half", texture, {100, 0, 100, 100}};
    SceneObject& plane = world.CreateObject("Plane");
    auto& quad = plane.AddComponent<engine::QuadRenderer>();
    quad.size = {2, 2};
    quad.pivot = {0, 0};  // the object's origin at the lower left corner
    quad.sprite = rightHalf;
    SceneObject& flat = world.CreateObject("Sprite");
    flat.SetLocalPosition({-3, 0, 0});
    flat.AddComponent<SpriteRenderer>().sprite = rightHalf;
    engine::RenderWorld(world, device);
    ASSERT_EQ(device.draws.size(), 2u);
    for (const auto& draw : device.draws) {
        ASSERT_EQ(draw.texture, texture.get());
        const engine::Vertex2D* topLeft = &draw.vertices[0];
        const engine::Vertex2D* bottomRight = &draw.vertices[0];
        for (const auto& v : draw.vertices) {
            if (v.position.x + v.position.y < topLeft->position.x + topLeft->position.y)
                topLeft = &v;
            if (v.position.x + v.position.y > bottomRight->position.x + bottomRight->position.y)
                bottomRight = &v;
        }
        EXPECT_EQ(topLeft->uv, (engine::Vec2{0.5f, 0}));
        EXPECT_EQ(bottomRight->uv, (engine::Vec2{1, 1}));
    }
    // The quad grows up and to the right from its origin at the screen's centre.
    const auto& quadDraw = device.draws[0];  // same depth: scene order
    for (const auto& v : quadDraw.vertices) {
        EXPECT_GE(v.position.x, 375 - 1e-3);
        EXPECT_LE(v.position.y, 667 + 1e-3);
    }
}

TEST_F(WorldRendererTest, TrianglesAreCutAtTheNearPlaneAndTheGuardBand) {
    // A floor quad from behind the camera to far in front of it.
    SceneObject& floor = world.CreateObject("Floor");
    floor.SetLocalEulerAngles({90, 0, 0});  // lying flat, its y along world z
    floor.SetLocalPosition({0, -1, 0});
    auto& quad = floor.AddComponent<engine::QuadRenderer>();
    quad.size = {4, 40};
    engine::RenderWorld(world, device);
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& draw = device.draws[0];
    EXPECT_GE(draw.indices.size(), 6u);
    for (const auto& v : draw.vertices) {
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // Nothing behind the camera folds back up over the screen, and the part just in
        // front of it stays within a few screens instead of running off to huge numbers.
        EXPECT_GT(v.position.y, 667.0f);
        EXPECT_LT(std::fabs(v.position.x - 375), 750.0f * 4);
        EXPECT_LT(v.position.y, 1334.0f * 4);
    }

    // Wholly behind the camera: nothing to draw.
    floor.SetLocalPosition({0, -1, -40});
    quad.size = {4, 10};
    device.draws.clear();
    engine::RenderWorld(world, device);
    EXPECT_TRUE(device.draws.empty());
}

// A card with ink on it that runs past its edge: the ink is clipped to the card's screen
// rectangle (whole pixels inside it), whatever draws after it is not.
class RendererClipTest : public WorldRendererTest {
  protected:
    engine::QuadRenderer& card = AddQuad("Card", {0.5f, -0.25f, 0}, {3, 2}, 0);
    engine::QuadRenderer& ink = AddQuad("Ink", {0, 0, 0}, {40, 0.2f}, 1);
    engine::QuadRenderer& after = AddQuad("After", {0, 0, 0}, {1, 1}, 2);

    engine::QuadRenderer& AddQuad(const std::string& name, Vec3 at, engine::Vec2 size, int order) {
        SceneObject& o = world.CreateObject(name);
        o.SetLocalPosition(at);
        auto& q = o.AddComponent<engine::QuadRenderer>();
        q.size = size;
        q.sortingOrder = order;
        return q;
    }
    // The card's corners as the camera sees them, rounded inwards to whole pixels.
    engine::Rect CardOnScreen() const {
        const Vec3 a = camera.WorldToScreenPoint({-1, 0.75f, 0});
        const Vec3 b = camera.WorldToScreenPoint({2, -1.25f, 0});
        const float x0 = std::ceil(a.x), y0 = std::ceil(a.y);
        return {x0, y0, std::floor(b.x) - x0, std::floor(b.y) - y0};
    }
    // The clip in force for each of card, ink and after, in that drawing order.
    std::vector<std::optional<engine::Rect>> Clips() {
        device.draws.clear();
        engine::RenderWorld(world, device);
        std::vector<std::optional<engine::Rect>> clips;
        for (const auto& d : device.draws)
            clips.push_back(d.clip);
        return clips;
    }
};

TEST_F(RendererClipTest, InkIsClippedToItsCardShownOrHiddenAndNotWhenTheCardIsGone) {
    const engine::Rect screen{0, 0, 750, 1334};
    ink.clipTo = &card;
    EXPECT_EQ(Clips(), (std::vector<std::optional<engine::Rect>>{screen, CardOnScreen(), screen}));

    // A hidden card still bounds its ink (a drawing seen after its card is put away).
    card.gameObject().SetActive(false);
    EXPECT_EQ(Clips(), (std::vector<std::optional<engine::Rect>>{CardOnScreen(), screen}));

    card.gameObject().SetActive(true);
    card.gameObject().Destroy();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(Clips(), (std::vector<std::optional<engine::Rect>>{screen, screen}));
}

TEST_F(RendererClipTest, InkOfACardOutOfViewIsNotDrawn) {
    ink.clipTo = &card;
    card.gameObject().SetLocalPosition({0, 0, -20});  // behind the camera
    const auto clips = Clips();
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_TRUE(clips[0]);
    EXPECT_TRUE(clips[0]->w == 0 || clips[0]->h == 0) << "the ink's clip holds no pixel";
}

}  // namespace
