/*
 * Walks the scene tree depth first to find what a press could land on. One walk gathers live
 * buttons and toggles, the other gathers objects by name; both skip inactive branches and leave
 * the final word to the press test at an object's centre.
 */
#include "app/reachable_controls.h"

#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"

namespace app {

namespace {

bool IsLiveControl(const engine::SceneObject& o) {
    for (const auto& c : o.components()) {
        const auto* control = dynamic_cast<const engine::Selectable*>(c.get());
        const bool kind = dynamic_cast<const engine::Button*>(control) ||
                          dynamic_cast<const engine::Toggle*>(control);
        // The cast gives null for a component that is not a Selectable; `kind` is then false and
        // guards the calls after it.
        if (kind && control->isActiveAndEnabled() && control->interactable())
            return true;
    }
    return false;
}

void CollectControls(const engine::World& world, const engine::SceneObject& o,
                     std::vector<const engine::SceneObject*>& out) {
    // An inactive parent hides its whole subtree, so the walk stops here.
    if (!o.activeSelf())
        return;
    // The raycast is the dear part, so only live controls get one.
    if (IsLiveControl(o) && engine::PressReachesCentre(world, o))
        out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i)
        CollectControls(world, o.GetChild(i), out);
}

void CollectNamed(const engine::SceneObject& o, std::string_view name,
                  std::vector<const engine::SceneObject*>& out) {
    if (!o.activeSelf())
        return;
    if (o.name() == name)
        out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i)
        CollectNamed(o.GetChild(i), name, out);
}

}  // namespace

// The pointers are borrowed from the world and hold only while those objects live.
std::vector<const engine::SceneObject*> ReachableControls(const engine::World& world) {
    std::vector<const engine::SceneObject*> out;
    for (const auto& root : world.roots())
        CollectControls(world, *root, out);
    return out;
}

const engine::SceneObject* FindForPress(const engine::World& world, std::string_view name) {
    std::vector<const engine::SceneObject*> shown;
    for (const auto& root : world.roots())
        CollectNamed(*root, name, shown);
    // With two shown "Close" objects, the first covered by a dialog, the first fails the press
    // test and the second is returned.
    for (const engine::SceneObject* o : shown) {
        if (engine::PressReachesCentre(world, *o))
            return o;
    }
    return world.FindObject(name);
}

}  // namespace app
