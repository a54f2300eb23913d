#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/scheduler.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

class Preferences;
class AudioBackend;
class Haptics;
class NativeSdk;
class NativeMessageQueue;
class Browser;
class RenderDevice;
class FontService;

// The platform services a world runs with; the world does not own them.
struct Services {
    Preferences* preferences = nullptr;
    AudioBackend* audio = nullptr;
    Haptics* haptics = nullptr;
    NativeSdk* nativeSdk = nullptr;
    NativeMessageQueue* nativeMessages = nullptr;
    Browser* browser = nullptr;
    RenderDevice* renderer = nullptr;  // absent: nothing is drawn (plain headless runs)
    FontService* fonts = nullptr;
    // The folder of the save, for the game's other files beside it; empty when the save is
    // kept in memory. Only a copy that owns the folder writes there.
    std::filesystem::path dataFolder{};
    bool ownsDataFolder = false;
};

// Builds a template's objects under its root and sets their fields; no behaviour.
using TemplateBuilder = std::function<void(SceneObject& root)>;
// Builds a stage's root objects.
using StageBuilder = std::function<void(World& world)>;

// The running scene: objects and components, stages, templates, time, delayed calls,
// routines, tweens and the frame loop. One world is current at a time.
class World {
  public:
    explicit World(Services services = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    const Services& services() const { return services_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenManager& tweens() { return tweens_; }
    Input& input() { return input_; }
    // The real-time tweens of the delay timer are in the same manager.

    // Objects.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The first shown object with this name (depth-first over the roots), or nullptr.
    SceneObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& r : roots_) {
            if (T* t = r->GetComponentInChildren<T>())
                return t;
        }
        return nullptr;
    }

    // Templates and stages.
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    // Builds the template under `parent`, then wakes it; throws for an unknown path.
    SceneObject& Instantiate(std::string_view path, SceneObject* parent = nullptr);
    void RegisterStage(std::string name, StageBuilder builder);
    // Replaces the current stage's objects at the end of this frame; the new stage's
    // objects wake at the start of the next. Throws for an unknown name.
    void LoadStage(std::string_view name);
    int activeStageIndex() const { return activeStage_; }
    const std::string& activeStageName() const;

    // One frame of `realDt` seconds (game time advances by realDt * timeScale). A step that
    // is not the last of a presented frame skips the render point (`draw` false).
    void Step(double realDt, bool draw = true);
    // Tells every live component that the program ends, or goes to or leaves the background.
    void NotifyQuit();
    void NotifyPause(bool paused);
    // Render hook, called at the render point of each frame.
    void SetRenderer(std::function<void()> render) { render_ = std::move(render); }
    // Input hook, called at the start of each frame after time advances.
    void SetInputPoller(std::function<void()> poll) { poll_ = std::move(poll); }

    // A template or stage is being built: its components wake when the build ends.
    bool building() const { return building_ > 0; }
    std::size_t componentCount() const { return components_.size(); }

    // Counts the changes of the scene's make-up: objects made, shown or hidden, re-parented,
    // re-ordered or destroyed; components added, enabled, disabled or removed; and the UI's
    // raycast flags, canvas order and scroll viewports. Positions, turns, scales, rectangles
    // and sizes are not counted: what is kept while this stays the same reads them anew.
    std::uint64_t structureVersion() const { return structureVersion_; }

  private:
    // Lifecycle plumbing: objects and components tell their world what happened to them.
    friend class SceneObject;
    friend class Component;
    void Register(Component& component);
    void Refresh(SceneObject& subtree);
    void Deactivate(SceneObject& subtree);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    // Tells the world its make-up changed (see structureVersion).
    void NoteStructureChange() { ++structureVersion_; }

    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void BuildPendingStage();
    void StartDue();
    void TickAll(bool late);
    void DeliverNativeMessages();
    void EndOfFrame();
    void CompactComponents();

    Services services_;
    TimeState time_;
    Scheduler scheduler_;
    TweenManager tweens_;
    Input input_;
    std::uint64_t structureVersion_ = 0;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Handle<Component>> components_;  // creation order
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::vector<std::pair<std::string, StageBuilder>> stages_;
    int activeStage_ = -1;
    int pendingStage_ = -1;
    bool stageToBuild_ = false;
    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    int building_ = 0;
    // What the frame loop keeps between frames: the components that have started, in
    // creation order (no other component can tick), and whether any may be due to start.
    // Components are freed only at the end of a frame or with the world, and freeing marks
    // the list stale, so its pointers stay good from one rebuild to the next.
    struct TickLists {
        std::vector<Component*> started;
        bool stale = true;
        bool startsDue = true;
    };
    TickLists ticks_;
    std::function<void()> render_;
    std::function<void()> poll_;
    World* previous_ = nullptr;
};

}  // namespace engine
