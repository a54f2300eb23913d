#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// A routine that waits and resumes: a coroutine that `co_await`s WaitSeconds or NextFrame.
// Start one with Component::StartRoutine; it lapses when its component is destroyed.
class Routine {
  public:
    struct promise_type {
        double wakeAt = 0;                 // game time at which to resume
        bool realTime = false;             // wakeAt counts real seconds
        std::uint64_t suspendedFrame = 0;  // never resumed in the frame it waited in
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

  private:
    Handle handle_;
};

// co_await WaitSeconds{3}: resume after 3 seconds of game time (or real time).
struct WaitSeconds {
    double seconds = 0;
    bool realTime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
