/*
 * Converts points between world, view and output pixels for a camera, and picks the cameras of a
 * world. World points go through the inverse of the camera's rigid frame into view space, then
 * through a ScreenMapping to pixels; ScreenToWorldPoint runs the same steps backwards and feeds
 * the picking ray. Matrices and mappings are worked out anew on each call, so a change to the
 * object, the fields or the screen size shows at once.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/live_components.h"
#include "engine/physics/vector_math.h"
#include "engine/render/screen.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

void SetColumn(Mat4& m, int col, Vec3 v) {
    m.at(0, col) = v.x;
    m.at(1, col) = v.y;
    m.at(2, col) = v.z;
}

// Keeps a divisor away from zero without changing its sign.
float AwayFromZero(float v) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(v) >= kTiny)
        return v;
    return v < 0 ? -kTiny : kTiny;
}

float AspectOf(const Rect& r) {
    // A rectangle without height has no ratio, so 1 stands in and avoids a division by zero.
    return r.h > 0 ? r.w / r.h : 1.0f;
}

}  // namespace

Rect Camera::pixelRect() const {
    // The normalized rect scales with the output: {0.5, 0, 0.5, 1} on 750 x 1334 gives {375, 0,
    // 375, 1334}.
    const Vec2 screen = ScreenSize(world());
    return {rect.x * screen.x, rect.y * screen.y, rect.w * screen.x, rect.h * screen.y};
}

float Camera::aspect() const {
    return AspectOf(pixelRect());
}

Mat4 Camera::cameraToWorldMatrix() const {
    // The object's rotation and position only: a scaled camera object sees the same.
    const Mat4 m = gameObject().localToWorld();
    Mat4 rigid = m;
    // Only the three axis columns are replaced, so the position stays. An axis scaled to nothing
    // falls back to the matching world axis.
    SetColumn(rigid, 0, NormalizedOr(Column(m, 0), {1, 0, 0}));
    SetColumn(rigid, 1, NormalizedOr(Column(m, 1), {0, 1, 0}));
    SetColumn(rigid, 2, NormalizedOr(Column(m, 2), {0, 0, 1}));
    return rigid;
}

Mat4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().InverseAffine();
}

Vec3 Camera::forward() const {
    return Column(cameraToWorldMatrix(), 2);
}

ScreenMapping Camera::screenMapping() const {
    const Rect r = pixelRect();
    // In perspective, halfHeight is the half height at depth 1, about 0.577 for 60 degrees, and
    // ToScreen multiplies it by the depth.
    return {r, orthographic,
            orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * kDegToRad),
            AspectOf(r)};
}

// Screen y runs down, so ndcY is subtracted. With orthographic half height 5 on a full 750 x 1334
// output, view (0, 2.5, 10) has ndcY 0.5 and lands on (375, 333.5). In perspective a negative
// depth flips both axes, so callers must look at z before using x and y.
Vec3 ScreenMapping::ToScreen(Vec3 view) const {
    const float halfH = orthographic ? halfHeight : halfHeight * AwayFromZero(view.z);
    const float ndcX = view.x / AwayFromZero(halfH * aspect);
    const float ndcY = view.y / AwayFromZero(halfH);
    return {rect.x + (ndcX * 0.5f + 0.5f) * rect.w, rect.y + (0.5f - ndcY * 0.5f) * rect.h, view.z};
}

Vec3 Camera::ViewToScreenPoint(Vec3 view) const {
    return screenMapping().ToScreen(view);
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return ViewToScreenPoint(worldToCameraMatrix().TransformPoint(worldPoint));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const ScreenMapping m = screenMapping();
    const Rect r = m.rect;
    // An empty rectangle maps to the middle of the view. Otherwise this undoes ToScreen: y 333.5
    // of 1334 gives ndcY 0.5 again.
    const float ndcX = r.w > 0 ? ((screen.x - r.x) / r.w - 0.5f) * 2.0f : 0.0f;
    const float ndcY = r.h > 0 ? (0.5f - (screen.y - r.y) / r.h) * 2.0f : 0.0f;
    // At depth 0 a perspective view shrinks to the camera's own position, whatever the pixel.
    const float halfH = orthographic ? m.halfHeight : m.halfHeight * screen.z;
    return cameraToWorldMatrix().TransformPoint({ndcX * halfH * m.aspect, ndcY * halfH, screen.z});
}

Ray Camera::ScreenPointToRay(Vec2 screenPixels) const {
    // The origin lies on the near plane, so hit distances count from there and not from the
    // camera.
    const Vec3 onNear = ScreenToWorldPoint({screenPixels.x, screenPixels.y, nearClipPlane});
    if (orthographic)
        return {onNear, forward()};
    const Vec3 eye = gameObject().position();
    // With a near plane of 0 both points coincide and give no direction, so forward stands in.
    return {onNear, NormalizedOr(onNear - eye, forward())};
}

std::vector<Camera*> Camera::AllLive(const World& world) {
    std::vector<Camera*> cameras = CollectLive<Camera>(world);
    // Stable, so cameras of equal depth keep scene order and draw the same way each time.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Handle<Camera> Camera::Main(const World& world) {
    const std::vector<Camera*> cameras = CollectLive<Camera>(world);
    // Scene order decides between several marked cameras; depth plays no part.
    for (Camera* c : cameras) {
        if (c->isMain)
            return Handle<Camera>(c);
    }
    return cameras.empty() ? Handle<Camera>() : Handle<Camera>(cameras.front());
}

Handle<Camera> Camera::Main() {
    return World::HasCurrent() ? Main(World::Current()) : Handle<Camera>();
}

}  // namespace engine
