#include "content/draw_canvas_template.h"

#include "content/ui_builder.h"
#include "drawing/draw_canvas.h"
#include "drawing/guide_draw_line.h"
#include "engine/color.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/quad_renderer.h"
#include "engine/resources.h"

namespace content {
namespace {

// Drawing order on the canvas's plane, back to front.
enum Order : int { kFrame, kBackground, kIcon, kGuideLine, kStroke, kPen };

const engine::Color kInk = engine::Color::Hex(0x2A2438);
const engine::Color kGuideInk = engine::Color::Hex(0x6F8FD8);

// The camera sits below the icon's centre so the icon shows in the upper part of the
// screen, clear of the draw screen's buttons at the bottom.
constexpr engine::Vec3 kCameraPosition{0, -2.0f, -10};

engine::QuadRenderer& Quad(engine::SceneObject& o, engine::Vec2 size, engine::Color color,
                           int order) {
    auto& quad = o.AddComponent<engine::QuadRenderer>();
    quad.size = size;
    quad.color = color;
    quad.sortingOrder = order;
    return quad;
}

// A child whose frame is the line frame: same place and scale as the line parent.
engine::SceneObject& LineFrameChild(engine::SceneObject& canvas, const std::string& name) {
    engine::SceneObject& o = Child(canvas, name);
    o.SetLocalScale({kLineFrameScale, kLineFrameScale, kLineFrameScale});
    return o;
}

void BuildPen(engine::SceneObject& guide, GuideDrawLine& tracer) {
    engine::SceneObject& lineObject = Child(guide, "Line");
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.SetWidth(0.06f);
    line.color = kGuideInk;
    line.sortingOrder = kGuideLine;
    tracer.line = &line;

    engine::SceneObject& pen = Child(guide, "Pen");
    auto& hand = pen.AddComponent<engine::QuadRenderer>();
    hand.sortingOrder = kPen;
    if (const auto sprite = engine::Resources::LoadSprite("UI/hand")) {
        hand.sprite = *sprite;
        hand.size = {sprite->rect.w * 0.7f, sprite->rect.h * 0.7f};
    } else {
        hand.size = {120, 140};
    }
    // The fingertip of the hand picture touches the traced point.
    hand.pivot = {0.22f, 0.88f};
    tracer.pen = &pen;
}

}  // namespace

void RegisterDrawCanvasTemplates(engine::World& world) {
    world.RegisterTemplate(kDrawLineTemplate, [](engine::SceneObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.useWorldSpace = false;
        line.color = kInk;
        line.sortingOrder = kStroke;
    });
}

engine::SceneObject& BuildDrawCanvas(engine::World& world) {
    engine::SceneObject& root = world.CreateObject("DrawCanvas");
    root.SetLocalPosition(DrawCanvas::kDrawViewPosition);
    auto& canvas = root.AddComponent<DrawCanvas>();
    canvas.lingTemplate = kDrawLineTemplate;

    engine::SceneObject& cameraObject = Child(root, "DrawCamera");
    cameraObject.SetLocalPosition(kCameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 100;
    canvas.mainCamera = &camera;

    engine::SceneObject& frame = Child(root, "Frame");
    Quad(frame, {5.84f, 5.84f}, engine::Color::Hex(0x3B3452), kFrame);
    canvas.frame = &frame;
    engine::SceneObject& bg = Child(root, "Bg");
    Quad(bg, {5.7f, 5.7f}, engine::Color::Hex(0xFFFDF8), kBackground);
    canvas.bg = &bg;

    // Rays from the camera meet this plane. It covers just the camera's view (6.5 x 11.5
    // units at its distance), so a stroke may leave the card but a pointer off the screen
    // draws nothing.
    engine::SceneObject& plane = Child(root, "DrawPlane");
    plane.SetLayer(engine::Layers::NameToLayer("Draw"));
    auto& collider = plane.AddComponent<engine::BoxCollider>();
    collider.center = {kCameraPosition.x, kCameraPosition.y, 0};
    collider.size = {6.6f, 11.7f, 0};

    engine::SceneObject& icon = LineFrameChild(root, "Icon");
    canvas.icon = &Quad(icon, {512, 512}, engine::Color::White(), kIcon);

    engine::SceneObject& lineParent = LineFrameChild(root, "LineParent");
    canvas.lineParent = &lineParent;

    engine::SceneObject& guide = LineFrameChild(root, "Guide");
    BuildPen(guide, guide.AddComponent<GuideDrawLine>());
    guide.SetActive(false);
    canvas.guide = &guide;
    return root;
}

}  // namespace content
