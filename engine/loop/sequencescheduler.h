// Runs every started sequence: resumes each one whose wait is over, once per
// frame, in the order they were started, with the clocks sampled once a frame.
// Owned by the Engine; components reach it through startSequence.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {

class Component;

class SequenceScheduler {
public:
    using ErrorHandler = std::function<void(Component*, std::exception_ptr)>;

    explicit SequenceScheduler(ErrorHandler onError) : onError_(std::move(onError)) {}
    ~SequenceScheduler();

    // Runs the sequence at once up to its first wait.
    SequenceHandle start(Component* owner, Sequence seq);
    void stop(SequenceHandle h);
    void stopAll(const Component* owner);
    bool isRunning(SequenceHandle h) const;
    int countOwnedBy(const Component* owner) const;
    int count() const;
    // Ends every sequence (the engine is shutting down).
    void clear() { tasks_.clear(); }

    // Clocks of this frame, set by the engine before the frame's hooks run.
    void setClocks(unsigned long long frame, double gameTime, double realTime);
    // Resumes all due sequences except the end-of-frame ones.
    void tick();
    void tickEndOfFrame();

    // Called by the wait awaiters from inside a running sequence.
    void suspendCurrent(std::coroutine_handle<> leaf, const WaitAwaiter& wait);
    // The scheduler resuming a sequence on this thread right now, or nullptr
    // when no sequence runs under one (a wait there could never end).
    static SequenceScheduler* resuming();

private:
    struct Task {
        unsigned long long id = 0;
        Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerLife;
        Sequence root;
        std::coroutine_handle<> leaf;
        WaitKind wait = WaitKind::NextFrame;
        double wakeAt = 0;
        unsigned long long suspendFrame = 0;
        std::function<bool()> predicate;
        bool running = false;
        bool finished = false;  // ended, stopped or failed: removed at the next sweep
    };

    bool due(const Task& t, bool endOfFramePass) const;
    void resume(Task& t);
    void finish(Task& t);
    void sweep();
    void runPass(bool endOfFramePass);

    ErrorHandler onError_;
    std::vector<std::unique_ptr<Task>> tasks_;
    Task* current_ = nullptr;
    unsigned long long nextId_ = 1;
    unsigned long long frame_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    int depth_ = 0;  // nested passes (a sequence starting another)
};

}  // namespace engine
