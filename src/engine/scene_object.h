#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/mat4.h"
#include "engine/object.h"
#include "engine/vec.h"

namespace engine {

class World;

// A node of the scene: name, layer, shown flag, transform, children and components.
class SceneObject : public Object {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Shown flag of its own, and shown in the hierarchy (it and all its parents).
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Transform, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Mat4 localMatrix() const { return Mat4::Trs(localPosition_, localEuler_, localScale_); }
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().InverseAffine(); }
    Vec3 position() const { return localToWorld().Translation(); }
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of the current stage).
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject& GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'; nullptr when absent.
    SceneObject* Find(std::string_view path) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    SceneObject& root();
    bool IsChildOf(const SceneObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeHidden))
                return t;
        }
        return nullptr;
    }
    // Every component of type T on this object and beneath it, depth-first in child order
    // with each object's own first; hidden objects only with includeHidden. The second form
    // appends to `found`, for walks over many roots.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeHidden);
        return found;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeHidden = false) const {
        if (includeHidden || activeInHierarchy())
            CollectComponents(found, includeHidden);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Marks this object for destruction at the end of the frame; it stays reachable until then.
    void Destroy();
    bool destroyQueued() const { return destroyQueued_; }
    // Keeps this object's root across stage loads.
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const { return kept_; }

  private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectComponents(std::vector<T*>& found, bool includeHidden) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
        }
        for (const auto& child : children_) {
            if (includeHidden || child->active_)
                child->CollectComponents(found, includeHidden);
        }
    }
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child) {
        return TakeFrom(children_, child);
    }
    // Moves `object` out of `owners` (children or world roots); nullptr when not there.
    static std::unique_ptr<SceneObject> TakeFrom(std::vector<std::unique_ptr<SceneObject>>& owners,
                                                 const SceneObject& object);

    World& world_;
    std::string name_;
    int layer_ = 0;
    bool active_ = true;
    bool destroyQueued_ = false;
    bool kept_ = false;  // a root kept across stage loads
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_ = Vec3::One();
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
