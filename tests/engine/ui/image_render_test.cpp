/*
 * Renders small UI scenes into a recording device and checks the quads and meshes that come out.
 * Each test builds elements in its own UiWorld, most of them call RenderUi, and the assertions
 * read device.draws, where the order of draws is the order of painting. Draws pile up from one
 * RenderUi call to the next, so a test that renders again clears them before counting. Canvas
 * units have their origin at the centre with y up, while output pixels start at the upper left
 * with y down; most expected numbers come from that conversion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/image.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_world.h"

using engine::Image;
using engine::ImageType;
using engine::RectTransform;
using engine::Sprite;
using engine::UiRect;
using engine::Vec2;

namespace {

// The rectangle covers the whole blank texture, so a border of 30 on a 100 wide sprite ends at u =
// 0.3. The default border of 0 gives a sprite without slices.
std::shared_ptr<Sprite> MakeSprite(float w, float h, float border = 0) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::make_shared<RecordingRenderDevice::BlankTexture>(static_cast<int>(w),
                                                                       static_cast<int>(h));
    s->rect = {0, 0, w, h};
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
    return s;
}

// Pixel x of every vertex of a draw, sorted and without repeats.
std::vector<float> Xs(const RecordingRenderDevice::Draw& d) {
    // Sorting has to come first because std::unique drops neighbouring repeats alone. An upright
    // quad gives two values, its left and right edge; the tolerance merges edges that differ by
    // rounding.
    std::vector<float> xs;
    for (const auto& v : d.vertices)
        xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(),
                         [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
             xs.end());
    return xs;
}

TEST(Image, NativeSizeCollapsesTheAnchorsToTheSpriteSize) {
    UiWorld ui;
    auto& o = ui.Element("Badge", nullptr, {0, 0}, {0, 0}, {0.2f, 0.2f}, {1, 1});
    auto& image = o.AddComponent<Image>();
    auto sprite = MakeSprite(132, 140);
    sprite->pixelsPerUnit = 200;  // a high-resolution picture: half the units
    image.SetSprite(sprite);
    // The anchors span 0.2 to 1 of the parent, which would add to the size, so the maximum is
    // pulled down to the minimum. The size is then 132 * 100 / 200 = 66 by 140 * 100 / 200 = 70.
    image.SetNativeSize();
    auto& rt = *o.GetComponent<RectTransform>();
    EXPECT_EQ(rt.anchorMax(), (Vec2{0.2f, 0.2f}));
    EXPECT_FLOAT_EQ(rt.width(), 66);
    EXPECT_FLOAT_EQ(rt.height(), 70);
}

// Where a draw lands across (output pixels) and which part of its texture it shows.
struct Cell {
    std::vector<float> xs;
    float u0 = 0;
    float u1 = 0;
    float v0 = 0;
    float v1 = 0;
};
// Needs a draw of at least three vertices: 0 and 2 are opposite corners of the quad, so together
// they give the full texture range.
Cell CellOf(const RecordingRenderDevice::Draw& d) {
    // Vertices from the upper left corner, clockwise (see RenderDevice::DrawImage).
    return {Xs(d), d.vertices[0].uv.x, d.vertices[2].uv.x, d.vertices[0].uv.y, d.vertices[2].uv.y};
}

TEST(ImageRendering, SlicedKeepsTheBordersInFewCopiesAndFilledCutsTheWidth) {
    UiWorld ui;  // scale 1: canvas x 0 is pixel 375
    auto& panel = ui.Element("Panel", nullptr, {0, 0}, {300, 100});
    auto& image = panel.AddComponent<Image>();
    image.SetSprite(MakeSprite(100, 100, 30));
    image.SetType(ImageType::Sliced);
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    // The height is the sprite's own, so each column is one copy; only the middle column
    // stretches.
    ASSERT_EQ(ui.device.draws.size(), 3u);
    const std::vector<Cell> columns{CellOf(ui.device.draws[0]), CellOf(ui.device.draws[1]),
                                    CellOf(ui.device.draws[2])};
    // The panel is 300 wide around pixel 375, so it runs from 225 to 525. Borders of 30 stay
    // unscaled, which puts the inner edges at 255 and 495.
    EXPECT_EQ(columns[0].xs, (std::vector<float>{225, 255}));
    EXPECT_EQ(columns[1].xs, (std::vector<float>{255, 495}));
    EXPECT_EQ(columns[2].xs, (std::vector<float>{495, 525}));
    EXPECT_FLOAT_EQ(columns[0].u1, 0.3f);
    EXPECT_FLOAT_EQ(columns[1].u0, 0.3f);
    EXPECT_FLOAT_EQ(columns[1].u1, 0.7f);
    EXPECT_FLOAT_EQ(columns[2].u1, 1.0f);
    for (const Cell& c : columns) {
        EXPECT_FLOAT_EQ(c.v0, 0);
        EXPECT_FLOAT_EQ(c.v1, 1);
    }

    // Smaller than its borders: the borders shrink alike, and the middle texels, now shown
    // nowhere, are not drawn between them.
    panel.GetComponent<RectTransform>()->SetSizeDelta({30, 100});
    // Without this the three draws of the first pass would be counted again.
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 2u);
    // Two borders of 30 do not fit in 30, so both are halved to 15: 360 to 375 and 375 to 390.
    // Their texture ranges stay whole, ending at 0.3 and starting at 0.7.
    EXPECT_EQ(CellOf(ui.device.draws[0]).xs, (std::vector<float>{360, 375}));
    EXPECT_FLOAT_EQ(CellOf(ui.device.draws[0]).u1, 0.3f);
    EXPECT_EQ(CellOf(ui.device.draws[1]).xs, (std::vector<float>{375, 390}));
    EXPECT_FLOAT_EQ(CellOf(ui.device.draws[1]).u0, 0.7f);

    // At the sprite's own size it is one copy of the sprite.
    panel.GetComponent<RectTransform>()->SetSizeDelta({100, 100});
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 1u);
    EXPECT_EQ(CellOf(ui.device.draws[0]).xs, (std::vector<float>{325, 425}));

    panel.GetComponent<RectTransform>()->SetSizeDelta({300, 100});
    image.SetType(ImageType::Filled);
    image.SetFillAmount(1.7f);
    // An amount above 1 is clamped when it is set, so the getter gives 1 and not 1.7.
    EXPECT_FLOAT_EQ(image.fillAmount(), 1);
    image.SetFillAmount(0.25f);
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 1u);
    // A quarter of 300 is 75, so the quad ends at 225 + 75 = 300. The texture is cut at the same
    // fraction instead of being squeezed; vertex 1 is the upper right corner.
    EXPECT_EQ(Xs(ui.device.draws[0]), (std::vector<float>{225, 300}));
    EXPECT_FLOAT_EQ(ui.device.draws[0].vertices[1].uv.x, 0.25f);
}

// A 3 by 3 grid has 4 * 4 = 16 shared vertices and 9 cells * 2 triangles * 3 = 54 indices.
// Separate quads would need 36 vertices. The rows are not merged here, although the height is
// again the sprite's own.
TEST(ImageRendering, TurnedSlicedImageIsOneGridSoItsCellsShareEdges) {
    UiWorld ui;
    auto& panel = ui.Element("Panel", nullptr, {0, 0}, {300, 100});
    panel.SetLocalEulerAngles({0, 0, 10});
    auto& image = panel.AddComponent<Image>();
    image.SetSprite(MakeSprite(100, 100, 30));
    image.SetType(ImageType::Sliced);
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 1u);
    EXPECT_EQ(ui.device.draws[0].vertices.size(), 16u);
    EXPECT_EQ(ui.device.draws[0].indices.size(), 54u);
}

// The smaller of the two scales wins and the spare room is split evenly. For 50 x 50 in 200 x 100
// the scale is min(4, 2) = 2, giving 100 x 100 with 50 free on either side. For 100 x 50 in 100 x
// 200 it is 1, which leaves 75 below and above.
TEST(ImageRendering, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    EXPECT_EQ(Image::FitAspect({0, 0, 200, 100}, {50, 50}), (UiRect{50, 0, 100, 100}));
    EXPECT_EQ(Image::FitAspect({0, 0, 100, 200}, {100, 50}), (UiRect{0, 75, 100, 50}));
}

TEST(UiRendering, ChildOrderDrawsLaterOnTopAndViewportsClip) {
    UiWorld ui;
    auto& back = ui.Box("Back", nullptr, {0, 0}, {400, 400});
    back.GetComponent<Image>()->SetColor(engine::Color::Black());
    auto& view = ui.Box("View", nullptr, {0, 0}, {200, 100});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = ui.Box("Content", &view, {0, 0}, {200, 500});
    scroll.SetContent(content.GetComponent<RectTransform>());
    ui.Box("Hidden", nullptr, {0, 0}, {10, 10}).SetActive(false);
    ui.Box("Front", nullptr, {0, 0}, {10, 10});

    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    // Back, View, Content and Front draw in that order; the inactive box adds nothing.
    ASSERT_EQ(ui.device.draws.size(), 4u);
    EXPECT_EQ(ui.device.draws[0].vertices[0].color, engine::Color::Black());
    EXPECT_FALSE(ui.device.draws[0].clip);
    ASSERT_TRUE(ui.device.draws[1].clip);  // the viewport clips itself and its content
    // The view is 200 x 100 around pixel (375, 667), so its clip starts at (275, 617). The content
    // is 500 tall but gets the view's rectangle, not its own.
    EXPECT_EQ(*ui.device.draws[2].clip, (engine::Rect{275, 617, 200, 100}));
    EXPECT_FALSE(ui.device.draws[3].clip);
}

TEST(UiRendering, ScaledCanvasDrawsInOutputPixels) {
    UiWorld ui({1500, 2668});  // twice the reference: scale 2
    ui.Box("Box", nullptr, {100, 0}, {50, 50});
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 1u);
    // The box spans 75 to 125 canvas units right of the centre. Doubled, that is 150 to 250 pixels
    // from the centre at 750.
    EXPECT_EQ(Xs(ui.device.draws[0]), (std::vector<float>{750 + 150, 750 + 250}));
}

TEST(UiRendering, UnrotatedGraphicsLandOnWholePixelsAndRotatedOnesDoNot) {
    UiWorld ui({450, 800});  // scale about 0.6: most edges fall between pixels
    ui.Box("Box", nullptr, {33, 17}, {101, 57});
    auto& needle = ui.Box("Needle", nullptr, {0, 0}, {101, 57});
    needle.SetLocalEulerAngles({0, 0, 30});
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 2u);
    // Both coordinates must equal their own rounded value, so the test does not depend on which
    // way an edge is rounded.
    for (const auto& v : ui.device.draws[0].vertices) {
        EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
    }
    const auto& turned = ui.device.draws[1].vertices;
    // Read from the canvas because the two ratios differ slightly: 450 / 750 is 0.6, but 800 /
    // 1334 is a little less.
    float k = ui.canvasObject.GetComponent<engine::Canvas>()->scaleFactor();
    // The upper left corner (-50.5, 28.5) turned by 30 degrees, unrounded.
    float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    // The corner is half of 101 by 57, turned about the centre, scaled by k and moved to the
    // screen centre (225, 400). The y term is subtracted because pixels count downwards.
    EXPECT_NEAR(turned[0].position.x, 225 + (-50.5f * c - 28.5f * s) * k, 1e-3f);
    EXPECT_NEAR(turned[0].position.y, 400 - (-50.5f * s + 28.5f * c) * k, 1e-3f);
}

// Emits one triangle over three corners of the rectangle, in the element's own units, so a resize
// shows in the vertex positions. The rebuild count comes from the base class.
class CountingMesh : public engine::MeshGraphic {
  protected:
    void OnPopulateMesh(engine::UiMesh& mesh) const override {
        UiRect r = rectTransform()->rect();
        mesh.positions = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}};
        mesh.indices = {0, 1, 2};
    }
};

TEST(MeshGraphic, RebuildsOnlyWhenMarkedOrResized) {
    UiWorld ui;
    auto& o = ui.Element("Mask", nullptr, {0, 0}, {100, 100});
    auto& mesh = o.AddComponent<CountingMesh>();
    for (int i = 0; i < 3; ++i)
        engine::RenderUi(ui.world, ui.device, &ui.fonts);
    // Three renders share one build, as nothing was marked or resized between them.
    EXPECT_EQ(mesh.rebuildCount(), 1);
    mesh.SetVerticesDirty();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    EXPECT_EQ(mesh.rebuildCount(), 2);
    o.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    // No render happens after the resize, yet the mesh read here already has the new width: the
    // rectangle starts at -100 and 200 further is 100. That accounts for the third rebuild.
    EXPECT_FLOAT_EQ(mesh.mesh().positions[1].x, 100);
    EXPECT_EQ(mesh.rebuildCount(), 3);
    // The triangle reaches the screen in pixels.
    ui.device.draws.clear();
    engine::RenderUi(ui.world, ui.device, &ui.fonts);
    ASSERT_EQ(ui.device.draws.size(), 1u);
    EXPECT_EQ(ui.device.draws[0].indices, (std::vector<int>{0, 1, 2}));
    // Vertex 1 is the lower right corner (100, -50): 375 + 100 = 475 across and 667 + 50 = 717
    // down.
    EXPECT_FLOAT_EQ(ui.device.draws[0].vertices[1].position.x, 475);
    EXPECT_FLOAT_EQ(ui.device.draws[0].vertices[1].position.y, 717);
}

}  // namespace
