#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/world.h"

// The single-instance base: I() finds the instance among the shown objects or makes a
// scene object named T::TypeName() with one. A second one loses its part when it wakes.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* I() {
        if (!instance)
            instance = engine::World::Current().FindObjectOfType<T>();
        if (!instance) {
            engine::SceneObject& object = engine::World::Current().CreateObject(T::TypeName());
            // Adding the part wakes it at once; its wake finds itself already named.
            instance = &object.AddComponent<T>();
        }
        return instance.Get();
    }
    // The instance if there is one, without finding or making it.
    static T* Existing() { return instance.Get(); }

    virtual void Init() {}

  protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = self;
            gameObject().DontDestroyOnLoad();
        } else if (instance.Get() != self) {
            Destroy();
        }
    }

  private:
    static inline engine::Handle<T> instance;
};
