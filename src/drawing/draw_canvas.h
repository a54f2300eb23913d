#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "drawing/draw_score.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/quad_renderer.h"
#include "engine/scene_object.h"
#include "engine/vec.h"
#include "framework/event_subscription.h"

// The surface the player traces the creature on: pointer strokes become lines in the line
// frame (the line parent's local frame, one unit per icon pixel, origin at the icon's
// centre, y up), scored against the creature's outline when the fight starts.
class DrawCanvas : public engine::Component {
  public:
    static inline engine::Handle<DrawCanvas> I;

    // Set on the template.
    engine::Handle<engine::SceneObject> bg;
    engine::Handle<engine::SceneObject> frame;
    engine::Handle<engine::SceneObject> lineParent;
    std::string lingTemplate;  // resource path of one stroke
    engine::Handle<engine::QuadRenderer> icon;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::SceneObject> guide;
    // What the fight's stage hands the canvas where both are built: start the fight once the
    // drawing is done, and put the fight's camera away while the player draws.
    std::function<void()> startFight;
    std::function<void()> hideFightCamera;

    std::vector<engine::Handle<engine::LineRenderer>> lineList;
    // The shared outline of the current icon; the table never changes, so this stays valid.
    const std::vector<engine::Vec3>* iconOutline = &kNoOutline;
    engine::Ray ray;
    std::optional<engine::RaycastHit> hit;
    bool isMouseButtonDown = false;
    // The last match decision, once a drawing has been scored.
    std::optional<DrawScore> lastScore;

    static constexpr float kRayDistance = 2000;
    static inline const engine::Vec3 kDrawViewPosition{0, 20, 0};
    static inline const engine::Vec3 kGameViewPosition{-4, 3, 0};

    // More than 10 points in all strokes of the enabled canvas.
    static bool IsAllowStart();
    // The enabled canvas is in the Draw step and holds a stroke with points to take back.
    static bool IsAllowUndo();
    static float PointToLineSqrDis(engine::Vec3 start, engine::Vec3 end, engine::Vec3 point);

    void Refresh();
    // The level's picture under the strokes, looked for again (a picture that lands after the
    // start shows without touching the drawing).
    void ShowIcon();
    void RemoveAllLine();
    // Takes back the most recent stroke with points (and any empty one after it); false
    // when there is none or drawing is not on.
    bool RemoveLastLine();
    void InDrawView();
    void InGameView();
    float GetProgress() const;
    float GetProgress2() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static inline const std::vector<engine::Vec3> kNoOutline;

    bool InputBlocked() const;
    std::optional<engine::RaycastHit> CastOnPlane(const engine::Ray& ray, engine::LayerMask mask);
    void FindPlanes();
    // Whether a point of the world (on the plane) lies on the drawing card, where ink shows.
    bool OnCard(engine::Vec3 world) const;
    bool PointerOnCard();
    void BeginStroke();
    void ContinueStroke();
    engine::LineRenderer* NewStroke();
    void ApplyMatchDecision();
    void Listen();

    EventSubscription refreshListener_;
    EventSubscription drawListener_;
    EventSubscription gameListener_;
    // The colliders of the canvas's own plane, which its rays meet.
    std::vector<engine::Handle<engine::Collider>> planes_;
};
