/*
 * Turns each pointer event of the frame into handler calls on scene objects. Process updates the
 * finger's record, hit-tests the position and passes the object found to Hover, Press, Move or
 * Release, which climb its parents to find who handles the call. Components are held as handles
 * and looked up before each call, because a handler may destroy them. Process also stores its hit
 * result per finger, and IsPointerOverGameObject reuses it while frame and position stay the same.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_raycaster.h"
#include "engine/world.h"

namespace engine {

namespace {

// The system enabled last. A second one enabled later replaces it, and disabling that one leaves
// no current system instead of bringing the earlier one back.
Handle<EventSystem> g_current;

// Components of the object implementing H, as handles: a handler may destroy its neighbours.
template <class H>
std::vector<Handle<Component>> HandlersOn(const SceneObject& o) {
    std::vector<Handle<Component>> found;
    for (const auto& c : o.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            found.emplace_back(c.get());
    }
    return found;
}

// Starts at the object itself and climbs. An object whose handlers of this type are all disabled
// counts as having none, so the event passes on to an ancestor.
template <class H>
SceneObject* NearestHandler(SceneObject* o) {
    for (; o; o = o->parent()) {
        if (!HandlersOn<H>(*o).empty())
            return o;
    }
    return nullptr;
}

template <class H, class Call>
void Execute(SceneObject* o, Call call) {
    if (!o)
        return;
    // The list was taken before the first call, so each component is checked again: an earlier
    // handler in this loop may have destroyed or disabled it.
    for (const Handle<Component>& h : HandlersOn<H>(*o)) {
        if (Component* c = h.Get(); c && c->isActiveAndEnabled())
            call(*dynamic_cast<H*>(c));
    }
}

// The object a press on `hit` goes to: the nearest with a pointer-down handler, failing that
// the nearest with a click handler.
SceneObject* PressTarget(SceneObject* hit) {
    SceneObject* pressed = NearestHandler<PointerDownHandler>(hit);
    return pressed ? pressed : NearestHandler<PointerClickHandler>(hit);
}

// Ordered from the object up to the root. Hover relies on this order for its exits and reverses it
// for its enters.
std::vector<Handle<SceneObject>> Chain(SceneObject* o) {
    std::vector<Handle<SceneObject>> chain;
    for (; o; o = o->parent())
        chain.emplace_back(o);
    return chain;
}

bool InChain(const std::vector<Handle<SceneObject>>& chain, const Handle<SceneObject>& o) {
    return std::find(chain.begin(), chain.end(), o) != chain.end();
}

}  // namespace

EventSystem* EventSystem::current() {
    return g_current.Get();
}

void EventSystem::OnEnable() {
    g_current = Handle<EventSystem>(this);
}

void EventSystem::OnDisable() {
    // A system disabled after another took over must leave the newer one in place.
    if (g_current.Get() == this)
        g_current.Reset();
}

void EventSystem::Update() {
    // Keeps a second call in one frame from delivering the same events twice.
    if (processedFrame_ == world().time().frameCount)
        return;
    processedFrame_ = world().time().frameCount;
    // Copied: a handler may push replayed input.
    const std::vector<PointerEvent> events = world().input().pointerEvents();
    for (const PointerEvent& e : events)
        Process(e);
}

bool EventSystem::IsPointerOverGameObject(int finger) const {
    std::optional<Vec2> where;
    // This frame's events first, in case this runs before Update has delivered them.
    for (const PointerEvent& e : world().input().pointerEvents()) {
        // Overwrites on each match, so the finger's latest event in the frame decides.
        if (e.finger == finger)
            where = e.position;
    }
    if (!where) {
        auto it = fingers_.find(finger);
        if (it == fingers_.end())
            return false;
        where = it->second.data.position;
    }
    return OverUi(finger, *where);
}

bool EventSystem::OverUi(int finger, Vec2 position) const {
    const std::uint64_t frame = world().time().frameCount;
    LastHit& last = lastHits_[finger];
    // A finger not asked about before gets an entry with frame UINT64_MAX, which matches no real
    // frame and so forces a hit test.
    if (last.frame != frame || last.position != position)
        last = {frame, position, HitAt(position) != nullptr};
    return last.overUi;
}

Graphic* EventSystem::HitAt(Vec2 position) const {
    return hits_.At(world(), position);
}

SceneObject* EventSystem::pressedObject(int finger) const {
    auto it = fingers_.find(finger);
    return it == fingers_.end() ? nullptr : it->second.data.pressed.Get();
}

void EventSystem::Process(const PointerEvent& e) {
    Finger& f = fingers_[e.finger];
    f.data.finger = e.finger;
    // A new touch starts with no movement, because the stored position belongs to the previous
    // touch. With the last one lifted at (10, 10) and a new one at (200, 50), delta is zero, not
    // (190, 40).
    f.data.delta = f.down || e.phase != PointerPhase::Down ? e.position - f.data.position : Vec2{};
    f.data.position = e.position;
    Graphic* g = HitAt(e.position);
    lastHits_[e.finger] = {world().time().frameCount, e.position, g != nullptr};
    SceneObject* hit = g ? &g->gameObject() : nullptr;
    switch (e.phase) {
        case PointerPhase::Down:
            // Hovering first means an object is entered before it is pressed.
            Hover(f, hit);
            Press(f, hit);
            break;
        case PointerPhase::Move:
            Hover(f, hit);
            Move(f);
            break;
        case PointerPhase::Up:
            // Releasing first means pointer-up and click arrive before the exit that a lifted
            // touch causes.
            Release(f, hit);
            // A touch leaves nothing hovered; the mouse (finger 0) keeps hovering.
            Hover(f, e.finger == 0 ? hit : nullptr);
            break;
    }
}

void EventSystem::Press(Finger& f, SceneObject* hit) {
    if (f.down)
        Release(f, nullptr);  // a lost Up: finish the old press without a click
    f.down = true;
    f.data.pressPosition = f.data.position;
    f.data.dragging = false;
    f.eligibleForClick = true;
    SceneObject* pressed = PressTarget(hit);
    // Both targets are stored before the handler runs, so pressedObject already answers correctly
    // inside OnPointerDown. They are searched for separately and may differ, as with a button
    // inside a draggable list.
    f.data.pressed = Handle<SceneObject>(pressed);
    f.dragTarget = Handle<SceneObject>(NearestHandler<DragHandler>(hit));
    Execute<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(f.data); });
}

void EventSystem::Move(Finger& f) {
    if (!f.down)
        return;
    SceneObject* target = f.dragTarget.Get();
    if (!target)
        return;
    if (!f.data.dragging) {
        // Measured in a straight line from the press, and reaching the threshold is enough: at 10,
        // a move of (6, 8) has length 10 and starts the drag. Once started, the drag goes on even
        // if the pointer returns.
        if ((f.data.position - f.data.pressPosition).Length() < dragThreshold_)
            return;
        f.data.dragging = true;
        Execute<BeginDragHandler>(target, [&](BeginDragHandler& h) { h.OnBeginDrag(f.data); });
        SceneObject* pressed = f.data.pressed.Get();
        // When the pressed object is itself the drag target, the press stays eligible, so
        // releasing over it can still click.
        if (pressed && pressed != target) {
            // The drag belongs to something else (a list under a button): the press ends here.
            Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(f.data); });
            f.eligibleForClick = false;
            f.data.pressed.Reset();
        }
    }
    // The handle is read again because OnBeginDrag may have destroyed the target. The event that
    // begins a drag also delivers its first OnDrag.
    Execute<DragHandler>(f.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(f.data); });
}

void EventSystem::Release(Finger& f, SceneObject* hit) {
    // An Up without a press is ignored here.
    if (!f.down)
        return;
    f.down = false;
    SceneObject* pressed = f.data.pressed.Get();
    Execute<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(f.data); });
    // Press passes a null hit for a lost Up, which finds no click handler and so gives no click.
    // The same holds when a pressed child has just a pointer-down handler and its parent takes
    // clicks: the nearest click handler is the parent, not the pressed object.
    if (pressed && f.eligibleForClick && NearestHandler<PointerClickHandler>(hit) == pressed)
        Execute<PointerClickHandler>(pressed,
                                     [&](PointerClickHandler& h) { h.OnPointerClick(f.data); });
    if (f.data.dragging)
        Execute<EndDragHandler>(f.dragTarget.Get(),
                                [&](EndDragHandler& h) { h.OnEndDrag(f.data); });
    // Cleared after the calls, so the handlers above still see the drag and the pressed object in
    // the data.
    f.data.dragging = false;
    f.data.pressed.Reset();
    f.dragTarget.Reset();
    f.eligibleForClick = false;
}

void EventSystem::Hover(Finger& f, SceneObject* hit) {
    Handle<SceneObject> now(hit);
    if (now == f.hovered)
        return;
    // Comparing whole parent chains leaves shared ancestors alone: moving from child B to child C
    // of A exits B and enters C, while A gets neither call.
    std::vector<Handle<SceneObject>> before = Chain(f.hovered.Get());
    std::vector<Handle<SceneObject>> after = Chain(hit);
    f.hovered = now;
    for (const Handle<SceneObject>& o : before) {
        if (!InChain(after, o))
            Execute<PointerExitHandler>(o.Get(),
                                        [&](PointerExitHandler& h) { h.OnPointerExit(f.data); });
    }
    // Walked backwards so that a parent is entered before its child; exits above run child first.
    for (auto it = after.rbegin(); it != after.rend(); ++it) {
        if (!InChain(before, *it))
            Execute<PointerEnterHandler>(it->Get(),
                                         [&](PointerEnterHandler& h) { h.OnPointerEnter(f.data); });
    }
}

SceneObject* PressTargetAt(const World& world, Vec2 screenPoint) {
    Graphic* g = RaycastUi(world, screenPoint);
    return PressTarget(g ? &g->gameObject() : nullptr);
}

// False when the object has no screen centre, and also when the press goes to an ancestor: a plain
// label on a button gets false, because the button takes the press.
bool PressReachesCentre(const World& world, const SceneObject& object) {
    const std::optional<Vec2> centre = ScreenCenterOf(object);
    return centre && PressTargetAt(world, *centre) == &object;
}

}  // namespace engine
