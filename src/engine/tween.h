#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/scene_object.h"
#include "engine/vec.h"

namespace engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutBack };

float ApplyEase(Ease ease, float t);

// One tween: advanced by the tween manager, dies with its target.
class Tween {
  public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease) {
        ease_ = ease;
        return *this;
    }
    // Counts real seconds instead of game seconds.
    Tween& SetRealTime(bool realTime = true) {
        realTime_ = realTime;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    void Kill() { killed_ = true; }
    bool killed() const { return killed_; }
    bool realTime() const { return realTime_; }
    // The object whose loss kills this tween (absent: lives until done).
    const Handle<SceneObject>& target() const { return target_; }

    // Advances by dt seconds; true when the tween is finished.
    virtual bool Advance(double dt);

  protected:
    explicit Tween(Handle<SceneObject> target, double duration)
        : target_(target), hasTarget_(target.id().slot != 0), duration_(duration) {}
    void Finish();
    virtual void Begin() {}
    // t in [0, 1], eased.
    virtual void Apply(float t) = 0;
    double duration() const { return duration_; }

  private:
    Handle<SceneObject> target_;
    bool hasTarget_ = true;
    double duration_ = 0;
    double elapsed_ = 0;
    bool begun_ = false;
    bool killed_ = false;
    bool realTime_ = false;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;

    friend class TweenManager;
};

// A chain of pauses and callbacks (and nested tweens), run in order.
class Sequence : public Tween {
  public:
    Sequence() : Tween(Handle<SceneObject>{}, 0) {}
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> fn);

    bool Advance(double dt) override;

  private:
    void Apply(float) override {}

    struct Step {
        double seconds = 0;
        std::function<void()> callback;
    };
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    double stepElapsed_ = 0;
};

class TweenManager {
  public:
    // Moves along local x to `to` over `duration` game seconds.
    Tween& MoveLocalX(SceneObject& target, float to, double duration);
    // Scales to `to` over `duration` game seconds.
    Tween& ScaleTo(SceneObject& target, Vec3 to, double duration);
    Tween& MoveLocal(SceneObject& target, Vec3 to, double duration);
    // A sequence with no target: it runs to its end whatever happens to its creator.
    Sequence& NewSequence();
    // Kills every tween of the target.
    void Kill(const SceneObject& target);

    // Tweens made during a frame get their first step in the next one.
    void BeginFrame(std::uint64_t frame) { currentFrame_ = frame; }
    void Advance(double gameDt, double realDt, std::uint64_t frame);
    std::size_t count() const { return tweens_.size(); }

  private:
    template <class T>
    T& Add(std::unique_ptr<T> tween);

    struct Entry {
        std::unique_ptr<Tween> tween;
        std::uint64_t bornFrame;
    };
    std::vector<Entry> tweens_;
    std::uint64_t currentFrame_ = 0;
};

}  // namespace engine
