#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/mat4.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/vec.h"

namespace engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

class Graphic;
class ScrollRect;

// What a walk of the UI asks of each element's object.
struct UiParts {
    std::vector<Graphic*> graphics;  // in component order
    std::vector<const ScrollRect*> scrollRects;
    bool mask = false;  // a RectMask is there
};

// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Coordinates are canvas units, y up. The element's rectangle is
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta,
// placed so that its pivot sits at anchoredPosition from the anchor reference point (the
// point between the anchor corners, weighted by the pivot). The object's local position x/y
// is that pivot point in the parent's local frame (whose origin is the parent's pivot), so
// localPosition.xy = anchor reference + anchoredPosition: a tween of local X moves the element
// in canvas units, and anchoredPosition reads the moved value. When the parent's rectangle
// changes, the local position is shifted so that anchoredPosition stays put. The element
// starts following its anchors when it wakes or is first read or changed, whichever is first;
// a local position set before that is kept as it is.
//
// An object with a Canvas is the root of a UI tree: its rectangle is the whole canvas and its
// own fields and local position are ignored.
class RectTransform : public Component {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Left-bottom and right-top edges relative to the anchor corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Stretch to the parent with these edge offsets (the common "fill parent" set-up).
    void Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

    // The rectangle in its own local units (origin at the pivot).
    UiRect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Sets the size along one axis, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Local units of this element to canvas units (the root canvas's frame, origin at its
    // centre). Also settles the local positions on the way up.
    Mat4 localToCanvas() const;
    // Lower left, upper left, upper right, lower right, in canvas units.
    std::array<Vec2, 4> canvasCorners() const;
    // The middle of those corners, in canvas units.
    Vec2 canvasCentre() const;

    // The parent's rectangle in the parent's local units (zero size without a UI parent).
    UiRect parentRect() const;
    // Applies a change of the parent's rectangle to the local position (see above).
    void Settle() const;
    // The rectangle, and the settling, against the parent's rectangle when the caller knows
    // it already: a walk down the tree works each one out once, instead of up the tree from
    // every element.
    UiRect RectIn(UiRect parentRect) const;
    void SettleIn(UiRect parentRect) const;

    // A Canvas joined or left this object (the canvas tells it when it wakes).
    void ForgetCanvas() const { canvasKnown_ = false; }

    // The graphics, scroll views and mask on this element's object, sorted out again only
    // when its components change: the type tests cost more than the rest of a UI walk.
    const UiParts& parts() const;

  protected:
    void Awake() override;

  private:
    Vec2 AnchorReference(UiRect parentRect) const;
    bool IsCanvasRoot() const;
    UiRect CanvasRect() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // The Canvas on the same object, looked up once: layout asks for it at every level.
    mutable Handle<Canvas> canvas_;
    mutable bool canvasKnown_ = false;
    // The anchor reference point the local position was last settled against.
    mutable std::optional<Vec2> settledReference_;
    // The components the parts were sorted out from, by id: a destroyed one never matches.
    mutable std::vector<ObjectId> partsFrom_;
    mutable UiParts parts_;
};

// The UI rectangle of an object in its own units: the canvas for a canvas root, the
// RectTransform's rectangle otherwise; nullopt for an object that is not a UI element.
std::optional<UiRect> LocalRectOf(const SceneObject& object);
// Local units of any object to its root canvas's units (identity for the canvas itself).
Mat4 LocalToCanvasOf(const SceneObject& object);

}  // namespace engine
