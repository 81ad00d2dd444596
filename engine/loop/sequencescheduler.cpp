#include "engine/loop/sequencescheduler.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {
// Summed frame times can fall a hair short of a wake time.
constexpr double kWakeTolerance = 1e-6;
}  // namespace

namespace {
thread_local SequenceScheduler* tResuming = nullptr;
}  // namespace

SequenceScheduler* SequenceScheduler::resuming() { return tResuming; }

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    SequenceScheduler* s = SequenceScheduler::resuming();
    if (!s) {
        // Nothing would ever resume it: the sequence would stop here without a word.
        const std::string what = std::string(kOutsideScheduler);
        Log::error(what);
        throw std::logic_error(what);
    }
    s->suspendCurrent(h, *this);
}

SequenceScheduler::~SequenceScheduler() {
    // Frames are destroyed while no sequence runs; children go with their parents.
    tasks_.clear();
}

SequenceHandle SequenceScheduler::start(Component* owner, Sequence seq) {
    if (!seq.valid()) return {};
    auto t = std::make_unique<Task>();
    t->id = nextId_++;
    t->owner = owner;
    if (owner) t->ownerLife = detail::lifeOf(owner);
    t->leaf = seq.handle();
    t->root = std::move(seq);
    Task* raw = t.get();
    tasks_.push_back(std::move(t));
    resume(*raw);
    SequenceHandle h{raw->id};
    if (depth_ == 0) sweep();
    return h;
}

void SequenceScheduler::suspendCurrent(std::coroutine_handle<> leaf, const WaitAwaiter& w) {
    if (!current_) return;
    Task& t = *current_;
    t.leaf = leaf;
    t.wait = w.kind;
    t.suspendFrame = frame_;
    t.predicate = w.predicate;
    if (w.kind == WaitKind::GameTime) t.wakeAt = gameTime_ + w.amount;
    else if (w.kind == WaitKind::RealTime) t.wakeAt = realTime_ + w.amount;
}

void SequenceScheduler::resume(Task& t) {
    Task* prev = current_;
    SequenceScheduler* prevScheduler = tResuming;
    current_ = &t;
    tResuming = this;
    t.running = true;
    ++depth_;
    t.leaf.resume();
    --depth_;
    t.running = false;
    tResuming = prevScheduler;
    current_ = prev;
    if (t.finished) {
        finish(t);  // stopped from inside its own step
        return;
    }
    auto h = t.root.handle();
    if (h.done()) {
        std::exception_ptr err = h.promise().error;
        t.finished = true;
        finish(t);
        if (err && onError_) onError_(t.owner, err);
    }
}

void SequenceScheduler::finish(Task& t) {
    t.finished = true;
    if (t.running) return;  // destroyed once its step returns
    t.root = Sequence();
    t.predicate = nullptr;
}

// By index: ending a sequence destroys its frame, and whatever its locals do
// on the way out may start another.
void SequenceScheduler::stop(SequenceHandle h) {
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->id == h.id && !tasks_[i]->finished) finish(*tasks_[i]);
}

void SequenceScheduler::stopAll(const Component* owner) {
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == owner && !tasks_[i]->finished) finish(*tasks_[i]);
}

bool SequenceScheduler::isRunning(SequenceHandle h) const {
    for (const auto& t : tasks_)
        if (t->id == h.id) return !t->finished;
    return false;
}

int SequenceScheduler::countOwnedBy(const Component* owner) const {
    int n = 0;
    for (const auto& t : tasks_) n += (t->owner == owner && !t->finished) ? 1 : 0;
    return n;
}

int SequenceScheduler::count() const {
    int n = 0;
    for (const auto& t : tasks_) n += t->finished ? 0 : 1;
    return n;
}

void SequenceScheduler::setClocks(unsigned long long frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

bool SequenceScheduler::due(const Task& t, bool endOfFramePass) const {
    if (t.finished || t.running) return false;
    if (endOfFramePass) return t.wait == WaitKind::EndOfFrame;
    if (t.wait == WaitKind::EndOfFrame) return false;
    if (frame_ <= t.suspendFrame) return false;
    switch (t.wait) {
        case WaitKind::GameTime: return gameTime_ + kWakeTolerance >= t.wakeAt;
        case WaitKind::RealTime: return realTime_ + kWakeTolerance >= t.wakeAt;
        case WaitKind::NextFrame:
        case WaitKind::Until: return true;  // an until's predicate is asked by runPass
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void SequenceScheduler::runPass(bool endOfFramePass) {
    // Sequences started during this pass wait for the next one. The pass counts
    // as running, so a start from inside a predicate does not sweep under it.
    ++depth_;
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task* t = tasks_[i].get();
        auto life = t->ownerLife.lock();
        if (t->owner && (!life || !life->alive)) {
            finish(*t);
            continue;
        }
        if (!due(*t, endOfFramePass)) continue;
        if (t->wait == WaitKind::Until && t->predicate) {
            bool ready = false;
            try {
                ready = t->predicate();
            } catch (...) {
                finish(*t);
                if (onError_) onError_(t->owner, std::current_exception());
                continue;
            }
            if (!ready) continue;
        }
        resume(*t);
    }
    --depth_;
    sweep();
}

void SequenceScheduler::tick() { runPass(false); }
void SequenceScheduler::tickEndOfFrame() { runPass(true); }

void SequenceScheduler::sweep() {
    if (depth_ > 0) return;
    for (auto& t : tasks_)
        if (t->finished && !t->running) t->root = Sequence();
    std::erase_if(tasks_, [](const std::unique_ptr<Task>& t) { return t->finished && !t->running; });
}

}  // namespace engine
