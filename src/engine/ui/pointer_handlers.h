#pragma once

#include "engine/handle.h"
#include "engine/vec.h"

namespace engine {

class SceneObject;

// One pointer's state as the event system delivers it. Positions are output pixels (origin
// top left, y down).
struct PointerData {
    int finger = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                   // movement since the previous event of this finger
    Handle<SceneObject> pressed;  // the object that took the pointer down, if any
    bool dragging = false;
};

// Components implement the events they take; the event system delivers each to the nearest
// object, from the hit graphic's object upwards, that has a component implementing it.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerData& data) = 0;
};

// Goes to the object that took the pointer down, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerData& data) = 0;
};

// Down and up on the same object, without a drag taken by another object in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerData& data) = 0;
};

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerData& data) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerData& data) = 0;
};

// Drags start once the pointer has moved the drag threshold from where it went down.
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerData& data) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerData& data) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerData& data) = 0;
};

}  // namespace engine
