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
    line.AddPosition({100, 100, 0});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 2);
    line.SetPosition(0, {-50, 0, 0});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 3);
    // The frame's scale changes how wide the line is in its own units.
    frame.SetLocalScale({0.02f, 0.02f, 0.02f});
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 4);
    line.SetWidth(0.2f);
    Geometry();
    EXPECT_EQ(line.meshBuilds(), 5);
    // Moving the frame moves the mesh without rebuilding it.
    frame.SetLocalPosition({-4, 3, 0});
    const engine::WorldMesh moved = Geometry();
    EXPECT_EQ(line.meshBuilds(), 5);
    EXPECT_NEAR(moved.vertices.front().position.y, 3.0f, 0.3f);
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
