#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

class Graphic;
class SceneObject;
class World;

// The object a press at this screen point goes to, as the event system delivers it: from the
// top-most graphic there, the nearest object with a pointer-down handler, failing that one
// with a click handler. nullptr over nothing that takes pointers.
SceneObject* PressTargetAt(const World& world, Vec2 screenPoint);
// Whether a press at the object's centre goes to it: nothing covers it (a dialog's dim
// background, another control).
bool PressReachesCentre(const World& world, const SceneObject& object);

// Routes this frame's pointer events of world.input() to the UI, each finger on its own, so
// a held button and a tap elsewhere work together. It runs in its Update: put it on an object
// made before the screens (the framework root), so it ticks before the components that read
// what it delivered. IsPointerOverGameObject answers from any tick with the frame's hit test of
// the finger's position: one UI raycast per pointer per frame, shared by everything that asks.
// The raycast walks the UI tree only when the scene changed since its last walk (the world's
// structureVersion), so a finger held still or moving over a still UI costs no walk.
//
// Per finger: Down raycasts the top-most graphic and delivers pointer-down to the nearest
// object (from the graphic's object upwards) with a PointerDownHandler (failing that, a
// PointerClickHandler): that object is "pressed". Up delivers pointer-up to the pressed object,
// then a click when the nearest click handler under the pointer is the pressed object. Moving
// the drag threshold starts a drag on the nearest drag handler; a drag taken by another object
// (a scroll view under a button) ends the press without a click. Enter and exit go to the
// objects entered and left, as the pointer moves over them.
class EventSystem : public Component {
  public:
    // The live event system of the current world, or nullptr.
    static EventSystem* current();

    // Whether the finger's last known position is over a UI graphic that takes pointers.
    bool IsPointerOverGameObject(int finger = 0) const;
    // Output pixels a pointer moves before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // The object a finger holds down, if any.
    SceneObject* pressedObject(int finger) const;

    // Delivers one event now (Update does this for every event of the frame).
    void Process(const PointerEvent& event);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Finger {
        PointerData data;
        Handle<SceneObject> hovered;
        Handle<SceneObject> dragTarget;
        bool down = false;
        bool eligibleForClick = false;
    };
    void Press(Finger& f, SceneObject* hit);
    void Release(Finger& f, SceneObject* hit);
    void Move(Finger& f);
    void Hover(Finger& f, SceneObject* hit);

    // The last hit test of each finger: which frame, where, and whether it met the UI.
    struct LastHit {
        std::uint64_t frame = UINT64_MAX;
        Vec2 position;
        bool overUi = false;
    };
    bool OverUi(int finger, Vec2 position) const;
    // The top-most graphic at this point; the walk of the tree is kept while nothing changed.
    Graphic* HitAt(Vec2 position) const;

    std::map<int, Finger> fingers_;
    mutable std::map<int, LastHit> lastHits_;
    mutable UiHitTest hits_;
    std::uint64_t processedFrame_ = UINT64_MAX;
    float dragThreshold_ = 10;
};

}  // namespace engine
