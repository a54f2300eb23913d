/*
 * Checks what GetComponentsInChildren returns from a small tree of scene objects: the order, the
 * match by base type and the treatment of hidden objects. The fixture builds the tree once per
 * test, and each component carries a tag naming its place in it. The tests query the whole tree or
 * a branch, then compare the tags in order.
 */
#include "engine/scene_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace {

using engine::SceneObject;
using testing::ElementsAre;
using testing::IsEmpty;

struct Tagged : engine::Component {
    explicit Tagged(std::string t) : tag(std::move(t)) {}
    std::string tag;
};
struct SubTagged : Tagged {
    using Tagged::Tagged;
};
struct Other : engine::Component {};

// Turns found components into their tags so a failed match prints names, not pointers. It is a
// template because a vector of SubTagged pointers does not convert to one of Tagged pointers.
template <class T>
std::vector<std::string> Tags(const std::vector<T*>& found) {
    std::vector<std::string> tags;
    for (const T* t : found)
        tags.push_back(t->tag);
    return tags;
}

// root(r1, r2) -> a(a) -> a1(a1)
//              -> hidden(h) -> h1(h1)
//              -> b(b, sub)
class ComponentsInChildren : public testing::Test {
  protected:
    ComponentsInChildren() {
        root.AddComponent<Tagged>("r1");
        root.AddComponent<Other>();
        root.AddComponent<Tagged>("r2");
        SceneObject& a = world.CreateObject("a", &root);
        a.AddComponent<Tagged>("a");
        world.CreateObject("a1", &a).AddComponent<Tagged>("a1");
        SceneObject& hidden = world.CreateObject("hidden", &root);
        hidden.AddComponent<Tagged>("h");
        world.CreateObject("h1", &hidden).AddComponent<Tagged>("h1");
        hidden.SetActive(false);
        SceneObject& b = world.CreateObject("b", &root);
        b.AddComponent<Tagged>("b");
        b.AddComponent<SubTagged>("sub");
    }

    engine::World world;
    // Must stay below world, which its initializer uses; members are initialized in the order they
    // are declared.
    SceneObject& root = world.CreateObject("root");
    // Index 1 holds because the constructor creates a, hidden and b in that order.
    SceneObject& hidden() { return root.GetChild(1); }
};

TEST_F(ComponentsInChildren, DepthFirstWithEachObjectsOwnFirst) {
    EXPECT_THAT(Tags(root.GetComponentsInChildren<Tagged>()),
                ElementsAre("r1", "r2", "a", "a1", "b", "sub"));
    EXPECT_THAT(Tags(root.GetComponentsInChildren<Tagged>(true)),
                ElementsAre("r1", "r2", "a", "a1", "h", "h1", "b", "sub"));
    // SubTagged is also found as a Tagged above, but a plain Tagged such as "b" is not a
    // SubTagged.
    EXPECT_THAT(Tags(root.GetComponentsInChildren<SubTagged>()), ElementsAre("sub"));
    EXPECT_EQ(root.GetComponentsInChildren<Other>().size(), 1U);
}

TEST_F(ComponentsInChildren, AHiddenObjectGivesNothingUnlessHiddenOnesAreAsked) {
    SceneObject& h1 = hidden().GetChild(0);  // shown itself, under a hidden parent
    EXPECT_THAT(hidden().GetComponentsInChildren<Tagged>(), IsEmpty());
    EXPECT_THAT(h1.GetComponentsInChildren<Tagged>(), IsEmpty());
    EXPECT_THAT(Tags(hidden().GetComponentsInChildren<Tagged>(true)), ElementsAre("h", "h1"));
}

TEST_F(ComponentsInChildren, TheAppendingFormKeepsWhatWasFound) {
    std::vector<Tagged*> found = hidden().GetComponentsInChildren<Tagged>(true);
    // The component type comes from the vector, and the new finds go in behind the two already
    // there.
    root.GetChild(0).GetComponentsInChildren(found);
    EXPECT_THAT(Tags(found), ElementsAre("h", "h1", "a", "a1"));
}

}  // namespace
