/*
 * Owns the scene's root objects and drives their components through waking, enabling, starting,
 * ticking and destruction. Step runs one frame in a fixed order, and destruction requests and
 * stage changes wait in queues until its end, so objects are not freed under a tick. Builders run
 * with a depth counter raised, which holds back Awake and OnEnable until the whole subtree exists;
 * Refresh then delivers them. Lists walked while callbacks run hold handles, because a callback
 * may free what comes later. Changes to the tree or to what is enabled also call
 * NoteStructureChange.
 */
#include "engine/world.h"

#include <cassert>
#include <stdexcept>
#include <utility>

#include "engine/log.h"
#include "engine/native_messages.h"
#include "engine/native_sdk.h"

namespace engine {
namespace {

// Counts a build in progress for as long as it is in scope, a throwing one included.
class BuildingScope {
  public:
    explicit BuildingScope(int& depth) : depth_(depth) { ++depth_; }
    ~BuildingScope() { --depth_; }
    BuildingScope(const BuildingScope&) = delete;
    BuildingScope& operator=(const BuildingScope&) = delete;

  private:
    // Refers to the world's own counter, so nested builds add up and waking resumes when the
    // outermost one ends.
    int& depth_;
};

World*& CurrentWorld() {
    static World* world = nullptr;
    return world;
}

// Every component of a subtree, depth-first in child order (each object's own first).
void CollectComponents(SceneObject& object, std::vector<Handle<Component>>& out) {
    for (const auto& c : object.components())
        out.emplace_back(c.get());
    for (int i = 0; i < object.childCount(); ++i)
        CollectComponents(object.GetChild(i), out);
}

void CollectObjects(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i)
        CollectObjects(object.GetChild(i), out);
}

// An inactive object hides its whole subtree from the search. An object is tested before its
// children, so the outermost match on a branch wins.
SceneObject* FindShown(SceneObject& object, std::string_view name) {
    if (!object.activeSelf())
        return nullptr;
    if (object.name() == name)
        return &object;
    for (int i = 0; i < object.childCount(); ++i) {
        if (SceneObject* found = FindShown(object.GetChild(i), name))
            return found;
    }
    return nullptr;
}

// "menus/main/Button" gives "Button"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A fault in one component's callback is logged and the frame goes on, so one bad
// behaviour cannot stop the whole game.
template <class F>
void Guarded(Component& c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Line(std::string("error in ") + what + " of \"" + c.gameObject().name() +
                  "\": " + e.what());
    }
}

// Calls `call` on each live component that existed when the walk began, in creation order;
// components made during the walk wait for the next one.
template <class F>
void ForEachLive(const std::vector<Handle<Component>>& components, const char* what, F&& call) {
    // The count is fixed up front and the list is indexed, because a callback that adds components
    // may reallocate it and invalidate iterators.
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Component* c = components[i].Get(); c && c->isActiveAndEnabled())
            Guarded(*c, what, [&] { call(*c); });
    }
}

}  // namespace

// The newest world becomes the current one and remembers the one before it, which the destructor
// puts back.
World::World(Services services) : services_(std::move(services)) {
    previous_ = CurrentWorld();
    CurrentWorld() = this;
}

World::~World() {
    // Destroy every object with its callbacks, so handles held elsewhere read absent.
    std::vector<Handle<SceneObject>> all;
    // Destroying a root removes it from roots_, so the walk runs over a copy. A root already freed
    // by another's callback reads as null.
    for (const auto& r : roots_)
        all.emplace_back(r.get());
    for (auto& h : all) {
        if (SceneObject* o = h.Get())
            DestroyNow(*o);
    }
    roots_.clear();
    // Worlds end in the reverse order of their making; otherwise Current() would be left
    // pointing at a world that is gone.
    assert(CurrentWorld() == this);
    CurrentWorld() = previous_;
}

World& World::Current() {
    if (!CurrentWorld())
        throw std::logic_error("no world is running");
    return *CurrentWorld();
}

bool World::HasCurrent() {
    return CurrentWorld() != nullptr;
}

// The reference stays valid as the lists grow, since they hold owning pointers and the object
// itself does not move.
SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    NoteStructureChange();
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *owned;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return ref;
}

SceneObject* World::FindObject(std::string_view name) const {
    for (const auto& r : roots_) {
        if (SceneObject* found = FindShown(*r, name))
            return found;
    }
    return nullptr;
}

// Registering a path again replaces its builder.
void World::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

bool World::HasTemplate(std::string_view path) const {
    return templates_.contains(path);
}

// Components added by the builder are listed but not woken, so each Awake can see the finished
// subtree.
SceneObject& World::Instantiate(std::string_view path, SceneObject* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        throw std::out_of_range("unknown resource path: \"" + std::string(path) + "\"");
    }
    SceneObject& root = CreateObject(LastSegment(path), parent);
    try {
        const BuildingScope building(building_);
        it->second(root);
    } catch (...) {
        // A failed build does not leave its half-made object behind as a result: it is given up
        // for destruction and the caller gets the exception.
        root.Destroy();
        throw;
    }
    // Inside another build this is skipped, and the outermost one's Refresh wakes these components
    // with the rest.
    if (!building_ && root.activeInHierarchy())
        Refresh(root);
    return root;
}

void World::RegisterStage(std::string name, StageBuilder builder) {
    stages_.emplace_back(std::move(name), std::move(builder));
}

// A later stage replaces the active one at the end of the frame. Until then a further call
// overwrites the request, so the last one wins. Naming the active stage again rebuilds it.
void World::LoadStage(std::string_view name) {
    for (std::size_t i = 0; i < stages_.size(); ++i) {
        if (stages_[i].first != name)
            continue;
        if (activeStage_ < 0) {
            // The first stage: nothing to replace, it is built at the next frame's start.
            activeStage_ = static_cast<int>(i);
            stageToBuild_ = true;
        } else {
            pendingStage_ = static_cast<int>(i);
        }
        return;
    }
    throw std::out_of_range("unknown stage: \"" + std::string(name) + "\"");
}

const std::string& World::activeStageName() const {
    // Static, so the returned reference outlives the call when no stage is active.
    static const std::string none;
    return activeStage_ < 0 ? none : stages_[static_cast<std::size_t>(activeStage_)].first;
}

// During a build, or under an inactive object, the component is merely listed; a later Refresh
// wakes and enables it. Its owner must be set before this call.
void World::Register(Component& c) {
    NoteStructureChange();
    components_.emplace_back(&c);
    if (!building_ && c.owner_->activeInHierarchy()) {
        WakeComponent(c);
        // A part that removed itself while it woke (a second single instance) goes quietly.
        if (c.enabled_ && !c.live_ && !c.destroyQueued_)
            EnableComponent(c);
    }
}

void World::WakeComponent(Component& c) {
    if (c.awoken_)
        return;
    // Set before the callback, so an Awake that leads back here does not run twice, and one that
    // throws is not retried.
    c.awoken_ = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
    NoteStructureChange();
    c.live_ = true;
    // A component that has already started gets OnEnable again when re-enabled, but not Start.
    if (!c.started_)
        ticks_.startsDue = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void World::DisableComponent(Component& c) {
    NoteStructureChange();
    // Cleared first, so a nested Deactivate during OnDisable passes over this component.
    c.live_ = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void World::Refresh(SceneObject& subtree) {
    if (building_)
        return;
    std::vector<Handle<Component>> comps;
    CollectComponents(subtree, comps);
    for (auto& h : comps) {
        Component* c = h.Get();
        // Earlier callbacks may have hidden, destroyed or moved things: test again.
        if (!c || c->destroyQueued_ || !c->owner_->activeInHierarchy())
            continue;
        WakeComponent(*c);
        // Awake may have freed the component, so the handle is read again before the flags are.
        c = h.Get();
        if (c && c->enabled_ && !c->live_ && !c->destroyQueued_ && c->owner_->activeInHierarchy())
            EnableComponent(*c);
    }
}

// The subtree must already be marked inactive when this runs: components whose owner still counts
// as active are left enabled.
void World::Deactivate(SceneObject& subtree) {
    std::vector<Handle<Component>> comps;
    CollectComponents(subtree, comps);
    for (auto& h : comps) {
        Component* c = h.Get();
        if (c && c->live_ && !c->owner_->activeInHierarchy())
            DisableComponent(*c);
    }
}

// Queuing an object twice is harmless, because the second handle reads null once the first has
// been destroyed.
void World::QueueDestroy(SceneObject& object) {
    destroyQueue_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (component.destroyQueued_)
        return;
    // From here on the component gets no Start, ticks or native messages, though it exists until
    // the end of the frame.
    component.destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void World::AdoptRoot(std::unique_ptr<SceneObject> object) {
    NoteStructureChange();
    roots_.push_back(std::move(object));
}

// Ownership passes to the caller; dropping the result frees the object and its subtree.
std::unique_ptr<SceneObject> World::ReleaseRoot(SceneObject& object) {
    NoteStructureChange();
    return SceneObject::TakeFrom(roots_, object);
}

void World::Step(double realDt, bool draw) {
    // 1. time and input
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDt;
    // With a real step of 0.02 and a time scale of 0.5, game time advances by 0.01 and realtime by
    // 0.02.
    time_.deltaTime = realDt * time_.timeScale;
    time_.realtime += realDt;
    time_.time += time_.deltaTime;
    tweens_.BeginFrame(time_.frameCount);
    // Built before the start phase, so a new stage's components start and tick in this same frame.
    if (stageToBuild_)
        BuildPendingStage();
    input_.SetCovered(services_.nativeSdk && services_.nativeSdk->coversScreen());
    input_.BeginFrame();
    if (poll_)
        poll_();
    // 2-5. start, tick, timed work, late tick
    StartDue();
    TickAll(false);
    scheduler_.Advance(time_.time, time_.realtime, time_.frameCount);
    tweens_.Advance(time_.deltaTime, time_.unscaledDeltaTime, time_.frameCount);
    TickAll(true);
    // 6. answers from the native side
    if (services_.nativeSdk)
        services_.nativeSdk->Tick(realDt);
    DeliverNativeMessages();
    // 7. render
    if (draw && render_)
        render_();
    // 8. destructions, then a requested stage load
    EndOfFrame();
}

void World::NotifyQuit() {
    ForEachLive(components_, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void World::NotifyPause(bool paused) {
    ForEachLive(components_, "OnApplicationPause",
                [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::StartDue() {
    // Most frames start nothing: only a component enabled before its first tick is due.
    if (!ticks_.startsDue)
        return;
    // Cleared before the walk, so a component enabled by some Start raises it again and is not
    // missed next frame.
    ticks_.startsDue = false;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i].Get();
        // Queued for destruction: it never starts, ticks or hears a message.
        if (c && c->live_ && !c->started_ && !c->destroyQueued_) {
            c->started_ = true;
            // The tick list is rebuilt before this frame's Update, which therefore follows Start
            // directly.
            ticks_.stale = true;
            Guarded(*c, "Start", [c] { c->Start(); });
        }
    }
}

void World::TickAll(bool late) {
    // The list keeps creation order and includes disabled components, so switching one on or off
    // needs no rebuild.
    if (ticks_.stale) {
        ticks_.started.clear();
        for (const Handle<Component>& h : components_) {
            if (Component* c = h.Get(); c && c->started_)
                ticks_.started.push_back(c);
        }
        ticks_.stale = false;
    }
    // Nothing starts or is freed during the walk, so the list stands still under it.
    for (Component* c : ticks_.started) {
        // Tested at each turn, because an earlier component in this walk may have disabled this
        // one or queued it.
        if (!c->live_ || c->destroyQueued_)
            continue;
        if (late) {
            Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        } else {
            Guarded(*c, "Update", [c] { c->Update(); });
        }
    }
}

void World::DeliverNativeMessages() {
    if (!services_.nativeMessages)
        return;
    for (const NativeMessage& m : services_.nativeMessages->Drain()) {
        // Inactive objects are not found, so a message to one is logged as having no receiver.
        SceneObject* target = FindObject(m.objectName);
        bool handled = false;
        if (target) {
            std::vector<Handle<Component>> comps;
            for (const auto& c : target->components())
                comps.emplace_back(c.get());
            for (auto& h : comps) {
                Component* c = h.Get();
                // OnMessage is called before `handled` is consulted, so each remaining component
                // hears the message even after one has accepted it.
                if (c && !c->destroyQueued_)
                    Guarded(*c, "OnMessage",
                            [&] { handled = c->OnMessage(m.method, m.argument) || handled; });
            }
        }
        if (!handled) {
            Log::Line("native message " + m.method + " to \"" + m.objectName +
                      "\" has no receiver");
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    ticks_.stale = true;
    if (c.live_)
        DisableComponent(c);
    // OnDestroy pairs with Awake: a component that never woke is freed without it.
    if (c.awoken_)
        Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    scheduler_.StopAllRoutines(c);
    // Taken before the erase, which frees the component.
    SceneObject& owner = *c.owner_;
    auto& list = owner.components_;
    std::erase_if(list, [&](const auto& p) { return p.get() == &c; });
    // After the callbacks: what they looked at still held the component.
    NoteStructureChange();
}

void World::DestroyNow(SceneObject& object) {
    ticks_.stale = true;
    std::vector<Handle<Component>> comps;
    CollectComponents(object, comps);
    // A separate pass, so OnDisable has run across the whole subtree before the first OnDestroy.
    for (auto& h : comps) {
        if (Component* c = h.Get(); c && c->live_)
            DisableComponent(*c);
    }
    for (auto& h : comps) {
        if (Component* c = h.Get(); c && c->awoken_)
            Guarded(*c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // Collected after the callbacks, so children they added have their tweens killed too.
    std::vector<SceneObject*> objects;
    CollectObjects(object, objects);
    for (SceneObject* o : objects)
        tweens_.Kill(*o);
    for (auto& h : comps) {
        if (Component* c = h.Get())
            scheduler_.StopAllRoutines(*c);
    }
    if (object.parent_) {
        object.parent_->DetachChild(object);  // the returned owner frees it here
        NoteStructureChange();
    } else {
        // The returned owner is dropped at once, which frees the object.
        ReleaseRoot(object);
    }
}

void World::EndOfFrame() {
    // Destruction callbacks may queue more: run until the queues are dry.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Moved out first, because callbacks may append to the queue while this batch is being
        // walked.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objects) {
            if (SceneObject* o = h.Get())
                DestroyNow(*o);
        }
        // Taken after the objects, so components that went with them read null and are skipped.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps) {
            if (Component* c = h.Get())
                DestroyComponentNow(*c);
        }
    }
    // Kept roots survive the change. The new stage is built at the start of the next Step, after
    // the old one's objects are gone.
    if (pendingStage_ >= 0) {
        std::vector<Handle<SceneObject>> old;
        for (const auto& r : roots_) {
            if (!r->kept_)
                old.emplace_back(r.get());
        }
        for (auto& h : old) {
            if (SceneObject* o = h.Get())
                DestroyNow(*o);
        }
        activeStage_ = pendingStage_;
        pendingStage_ = -1;
        stageToBuild_ = true;
    }
    CompactComponents();
}

void World::BuildPendingStage() {
    stageToBuild_ = false;
    // Roots already present, such as kept ones, are not refreshed again; the builder's new roots
    // come after this index.
    const std::size_t before = roots_.size();
    {
        // The scope must close before Refresh, which returns at once while a build is counted.
        const BuildingScope building(building_);
        stages_[static_cast<std::size_t>(activeStage_)].second(*this);
    }
    std::vector<Handle<SceneObject>> fresh;
    for (std::size_t i = before; i < roots_.size(); ++i)
        fresh.emplace_back(roots_[i].get());
    for (auto& h : fresh) {
        if (SceneObject* o = h.Get(); o && o->activeInHierarchy())
            Refresh(*o);
    }
}

// Runs at the end of the frame, outside the walks that index this list. Erasing preserves creation
// order, and lists under 64 entries keep their dead handles, which the walks skip.
void World::CompactComponents() {
    // Handles go stale only when something is freed, which marks the tick lists stale.
    if (components_.size() < 64 || !ticks_.stale)
        return;
    std::erase_if(components_, [](const Handle<Component>& h) { return !h; });
}

}  // namespace engine
