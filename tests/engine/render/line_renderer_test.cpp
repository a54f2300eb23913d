#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/world.h"

using engine::LineRenderer;
using engine::Vec3;
using engine::World;

namespace {

class LineRendererTest : public testing::Test {
  protected:
    World world;
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // The line frame: icon pixels, scaled down to world units.
    engine::SceneObject& frame = world.CreateObject("LineParent");
    engine::SceneObject& stroke = world.CreateObject("Line", &frame);
    LineRenderer& line = stroke.AddComponent<LineRenderer>();

    void SetUp() override {
        frame.SetLocalScale({0.01f, 0.01f, 0.01f});
        line.useWorldSpace = false;
        line.SetWidth(0.1f);
        line.SetPositions({{-100, 0, 0}, {100, 0, 0}});
    }

    engine::WorldMesh Geometry() {
        engine::WorldMesh mesh;
        line.AppendGeometry(camera, mesh);
        return mesh;
    }
};

TEST_F(LineRendererTest, LocalPointsLandInTheWorldWithAWorldWidth) {
    const engine::WorldMesh mesh = Geometry();
    ASSERT_FALSE(mesh.vertices.empty());
    float top = -1, right = -10;
    for (const auto& v : mesh.vertices) {
        top = std::max(top, v.position.y);
        right = std::max(right, v.position.x);
    }
    EXPECT_NEAR(top, 0.05f, 1e-5f);           // half of 0.1 world units
    EXPECT_NEAR(right, 1.0f + 0.05f, 1e-5f);  // 100 icon pixels at 0.01, plus the cap
}

TEST_F(LineRendererTest, RebuildsTheMeshOnlyWhenSomethingChanged) {
    Geometry();
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 1);
    // Points at the end extend it; so does a point that the mesh does not hold yet.
    line.AddPosition({100, 100, 0});
    Geometry();
    line.SetPositionCount(4);
    line.SetPosition(3, {0, 100, 0});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 1);
    EXPECT_EQ(line.meshExtensions(), 2);
    line.SetPosition(0, {-50, 0, 0});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 2);
    // The frame's scale changes how wide the line is in its own units.
    frame.SetLocalScale({0.02f, 0.02f, 0.02f});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 3);
    line.SetWidth(0.2f);
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 4);
    // Moving the frame moves the mesh without rebuilding it.
    frame.SetLocalPosition({-4, 3, 0});
    const engine::WorldMesh moved = Geometry();
    EXPECT_EQ(line.meshBuilds(), 4);
    EXPECT_NEAR(moved.vertices.front().position.y, 3.0f, 0.3f);
    // A width that changes along the stroke changes everywhere when it grows.
    line.endWidth = 0.1f;
    Geometry();
    line.AddPosition({50, 50, 0});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 6);
}

// What is drawn after points were added, moved or recoloured is what a fresh line with the
// same points draws: the kept world copy never shows an old corner.
TEST_F(LineRendererTest, TheKeptWorldCopyFollowsEveryChange) {
    auto& fresh = world.CreateObject("Fresh", &frame).AddComponent<LineRenderer>();
    fresh.useWorldSpace = false;
    fresh.SetWidth(0.1f);
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        fresh.SetPositions(line.positions());
        fresh.color = line.color;
        fresh.gameObject().SetLocalPosition(stroke.localPosition());
        engine::WorldMesh a = Geometry(), b;
        fresh.AppendGeometry(camera, b);
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_EQ(a.vertices[i].position, b.vertices[i].position);
            EXPECT_EQ(a.vertices[i].color, b.vertices[i].color);
        }
        EXPECT_EQ(a.indices, b.indices);
    };
    same("first");
    for (int i = 0; i < 5; ++i)
        line.AddPosition(
            {100 + 20.0f * static_cast<float>(i), 30.0f * static_cast<float>(i % 2), 0});
    same("grown");
    stroke.SetLocalPosition({0, 50, 0});
    same("moved");
    line.color = engine::Color::Black();
    same("recoloured");
    line.SetPositionCount(3);
    same("cut back");
}

// An opaque line is drawn a little wider than its width, by the camera's pixels; a
// see-through one is not.
TEST(LineRendererPad, AnOpaqueLineIsWiderByItsPadInTheCamerasPixels) {
    World world;
    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10;  // 1334 px over 20 units in the headless output
    auto& line = world.CreateObject("Line").AddComponent<LineRenderer>();
    line.SetWidth(2);
    line.SetPositions({{-5, 0, 0}, {5, 0, 0}});
    const auto halfHeight = [&] {
        engine::WorldMesh mesh;
        line.AppendGeometry(camera, mesh);
        float top = 0;
        for (const auto& v : mesh.vertices)
            top = std::max(top, v.position.y);
        return top;
    };
    const float unitsPerPixel = 20.0f / camera.pixelRect().h;
    line.color = engine::Color::Black();
    EXPECT_NEAR(halfHeight(), 1 + 0.5f * LineRenderer::kPadPixels * unitsPerPixel, 1e-4f);
    line.color.a = 0.5f;
    EXPECT_NEAR(halfHeight(), 1, 1e-5f);
    line.color.a = 1;
    line.padPixels = 0;
    EXPECT_NEAR(halfHeight(), 1, 1e-5f);
}

TEST_F(LineRendererTest, PointsByIndexCheckTheirRange) {
    line.SetPositionCount(4);
    EXPECT_EQ(line.positionCount(), 4);
    EXPECT_EQ(line.GetPosition(3), (Vec3{100, 0, 0}));  // grown with the last point
    EXPECT_THROW(line.SetPosition(4, {}), std::out_of_range);
    EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
    line.SetPositionCount(0);
    EXPECT_TRUE(Geometry().vertices.empty());
}

}  // namespace
