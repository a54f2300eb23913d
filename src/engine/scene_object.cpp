#include "engine/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then the components, so nothing outlives what it hangs on.
    children_.clear();
    components_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->active_)
            return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == active_)
        return;
    world_.NoteStructureChange();
    const bool parentShown = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (!parentShown)
        return;
    if (active) {
        world_.Refresh(*this);
    } else {
        world_.Deactivate(*this);
    }
}

Mat4 SceneObject::localToWorld() const {
    Mat4 m = localMatrix();
    for (const SceneObject* p = parent_; p; p = p->parent_)
        m = p->localMatrix() * m;
    return m;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->worldToLocal().TransformPoint(world) : world;
}

Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const SceneObject* p = parent_; p; p = p->parent_) {
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    return s;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_)
        return;
    for (SceneObject* p = parent; p; p = p->parent_) {
        if (p == this)
            throw std::invalid_argument("SetParent: '" + name_ + "' under its own child");
    }
    world_.NoteStructureChange();
    const bool wasShown = activeInHierarchy();
    const Vec3 worldPos = position();
    std::unique_ptr<SceneObject> self =
        parent_ ? parent_->DetachChild(*this) : world_.ReleaseRoot(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        world_.AdoptRoot(std::move(self));
    }
    if (keepWorldPosition)
        SetPosition(worldPos);
    const bool nowShown = activeInHierarchy();
    if (wasShown && !nowShown)
        world_.Deactivate(*this);
    if (!wasShown && nowShown)
        world_.Refresh(*this);
}

std::unique_ptr<SceneObject> SceneObject::TakeFrom(
    std::vector<std::unique_ptr<SceneObject>>& owners, const SceneObject& object) {
    auto it = std::find_if(owners.begin(), owners.end(),
                           [&](const auto& o) { return o.get() == &object; });
    if (it == owners.end())
        return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    owners.erase(it);
    return owned;
}

SceneObject& SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("GetChild(" + std::to_string(index) + ") of '" + name_ + "' with " +
                                std::to_string(childCount()) + " children");
    }
    return *children_[static_cast<std::size_t>(index)];
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

int SceneObject::siblingIndex() const {
    if (!parent_)
        return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (!parent_)
        return;
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to)
        return;
    world_.NoteStructureChange();
    auto owned = std::move(sib[static_cast<std::size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(owned));
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = this; p; p = p->parent_) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.Register(c);
}

void SceneObject::Destroy() {
    if (destroyQueued_)
        return;
    destroyQueued_ = true;
    world_.QueueDestroy(*this);
}

void SceneObject::DontDestroyOnLoad() {
    root().kept_ = true;
}

}  // namespace engine
