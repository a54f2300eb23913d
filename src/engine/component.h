#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/handle.h"
#include "engine/object.h"

namespace engine {

class SceneObject;
class World;
class Routine;

// A behaviour attached to one scene object. Over its life it gets, in order: Awake (once,
// when its object is first shown in the hierarchy), OnEnable (each time it becomes shown
// and enabled), Start (once, before its first Update), Update and LateUpdate (each frame
// while shown and enabled), OnDisable (each time it stops being so), OnDestroy (once).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // Removes this component (not its object) at the end of the frame.
    void Destroy();

    // A message sent by name (from the native side); true when this component handles it.
    virtual bool OnMessage(std::string_view method, const std::string& argument);

    // Calls fn after `seconds` of game time, unless this component is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);
    // Starts a routine bound to this component: it runs to its first wait at once.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

  protected:
    // Tells the world that the scene's make-up changed (see World::structureVersion); nothing
    // for a component on no object yet.
    void NoteStructureChange() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The program is about to end, or goes to (true) and comes back from (false) the background.
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}

  private:
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // has had OnEnable without a matching OnDisable
    bool started_ = false;
    bool destroyQueued_ = false;
};

}  // namespace engine
