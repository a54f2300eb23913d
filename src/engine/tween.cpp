#include "engine/tween.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

class MoveLocalXTween : public Tween {
  public:
    MoveLocalXTween(SceneObject& target, float to, double duration)
        : Tween(Handle<SceneObject>(target), duration), to_(to) {}

  private:
    void Begin() override { from_ = target()->localPosition().x; }
    void Apply(float t) override {
        SceneObject& o = *target();
        Vec3 p = o.localPosition();
        p.x = from_ + (to_ - from_) * t;
        o.SetLocalPosition(p);
    }
    float from_ = 0;
    float to_;
};

class MoveLocalTween : public Tween {
  public:
    MoveLocalTween(SceneObject& target, Vec3 to, double duration)
        : Tween(Handle<SceneObject>(target), duration), to_(to) {}

  private:
    void Begin() override { from_ = target()->localPosition(); }
    void Apply(float t) override { target()->SetLocalPosition(Lerp(from_, to_, t)); }
    Vec3 from_{};
    Vec3 to_;
};

class ScaleTween : public Tween {
  public:
    ScaleTween(SceneObject& target, Vec3 to, double duration)
        : Tween(Handle<SceneObject>(target), duration), to_(to) {}

  private:
    void Begin() override { from_ = target()->localScale(); }
    void Apply(float t) override { target()->SetLocalScale(Lerp(from_, to_, t)); }
    Vec3 from_{};
    Vec3 to_;
};

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InQuad:
            return t * t;
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

void Tween::Finish() {
    if (onComplete_) {
        auto fn = std::move(onComplete_);
        onComplete_ = nullptr;
        fn();
    }
}

bool Tween::Advance(double dt) {
    if (killed_)
        return true;
    if (hasTarget_ && !target_)
        return true;  // the target went: die quietly
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    elapsed_ += dt;
    const bool done = elapsed_ + kTimeEpsilon >= duration_;
    const double raw = duration_ <= 0 ? 1.0 : std::min(1.0, elapsed_ / duration_);
    Apply(ApplyEase(ease_, done ? 1.0f : static_cast<float>(raw)));
    if (done)
        Finish();
    return done;
}

Sequence& Sequence::AppendInterval(double seconds) {
    steps_.push_back(Step{seconds, nullptr});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    steps_.push_back(Step{0, std::move(fn)});
    return *this;
}

bool Sequence::Advance(double dt) {
    if (killed())
        return true;
    double budget = dt;
    while (current_ < steps_.size()) {
        Step& step = steps_[current_];
        if (step.callback) {
            auto fn = std::move(step.callback);
            step.callback = nullptr;
            ++current_;
            fn();
            if (killed())
                return true;
            continue;
        }
        const double left = step.seconds - stepElapsed_;
        if (budget + kTimeEpsilon < left) {
            stepElapsed_ += budget;
            return false;
        }
        budget = std::max(0.0, budget - left);
        stepElapsed_ = 0;
        ++current_;
    }
    Finish();
    return true;
}

template <class T>
T& TweenManager::Add(std::unique_ptr<T> tween) {
    T& ref = *tween;
    tweens_.push_back(Entry{std::move(tween), currentFrame_});
    return ref;
}

Tween& TweenManager::MoveLocalX(SceneObject& target, float to, double duration) {
    return Add(std::make_unique<MoveLocalXTween>(target, to, duration));
}

Tween& TweenManager::MoveLocal(SceneObject& target, Vec3 to, double duration) {
    return Add(std::make_unique<MoveLocalTween>(target, to, duration));
}

Tween& TweenManager::ScaleTo(SceneObject& target, Vec3 to, double duration) {
    return Add(std::make_unique<ScaleTween>(target, to, duration));
}

Sequence& TweenManager::NewSequence() {
    return Add(std::make_unique<Sequence>());
}

void TweenManager::Kill(const SceneObject& target) {
    for (auto& e : tweens_) {
        if (e.tween->target().Get() == &target)
            e.tween->Kill();
    }
}

void TweenManager::Advance(double gameDt, double realDt, std::uint64_t frame) {
    // Callbacks may add tweens: walk by index over the ones that existed before.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Tween* t = tweens_[i].tween.get();
        if (tweens_[i].bornFrame >= frame && !t->killed())
            continue;
        bool done = true;
        try {
            done = t->Advance(t->realTime() ? realDt : gameDt);
        } catch (const std::exception& e) {
            Log::Line(std::string("error in a tween: ") + e.what());
        }
        if (done)
            t->Kill();
    }
    std::erase_if(tweens_, [](const Entry& e) { return e.tween->killed(); });
}

}  // namespace engine
