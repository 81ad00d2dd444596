// Timed sequences as C++20 coroutines. A function returning Sequence runs a
// few steps, waits (`co_await seconds(2)`, `co_await nextFrame()`, ...) and
// goes on. Sequences are started by a component (`startSequence`), belong to
// it and end when its object is deactivated or destroyed. A Sequence can await
// another Sequence; the child runs first and its owner is the same component.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Discarding one unstarted is a mistake: it would never run.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a child sequence: it starts at once and its parent continues when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

private:
    Handle h_;
};

enum class WaitKind { GameTime, RealTime, NextFrame, EndOfFrame, Until };

// What a wait says when the sequence it is in runs under no scheduler (it
// was resumed by hand instead of started with startSequence): it fails.
inline constexpr const char* kOutsideScheduler = "a sequence waited outside any scheduler: start it with startSequence";

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    // Throws std::logic_error (kOutsideScheduler) into the sequence, after one
    // error line, when no scheduler is resuming it.
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

// Waits in scaled game time: a time scale of 0 holds it.
inline WaitAwaiter seconds(double s) { return {WaitKind::GameTime, s, {}}; }
// Waits in real time, whatever the time scale.
inline WaitAwaiter realSeconds(double s) { return {WaitKind::RealTime, s, {}}; }
inline WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// Resumes after every lateUpdate of this frame, before destroys and scene loads.
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
// Checked once a frame from the next frame on.
inline WaitAwaiter until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

// Identifies a started sequence for stopping it; ids are never reused.
struct SequenceHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
