/*
 * Runs work off the frame, on a thread where the build has them and otherwise from one shared
 * queue. A queued job is owned by both the queue and its handle, so join and runQueued may each
 * reach it, and whichever comes second finds it done.
 */
#include "engine/app/backgroundjob.h"

#include <deque>
#include <utility>

namespace engine {

struct BackgroundJob::Queued {
    std::function<void()> work;
    bool done = false;
    void run() {
        if (done) return;
        // Marked before the work runs, so a job that drains the queue or is joined from inside
        // itself does not run twice.
        done = true;
        if (work) std::exchange(work, nullptr)();
    }
};

namespace {

// Only the browser build queues, and it has one thread: no lock is needed.
std::deque<std::shared_ptr<BackgroundJob::Queued>>& queue() {
    static std::deque<std::shared_ptr<BackgroundJob::Queued>> q;
    return q;
}

}  // namespace

BackgroundJob::BackgroundJob(std::function<void()> work) {
    if constexpr (kThreads) {
        thread_ = std::thread(std::move(work));
    } else {
        queued_ = std::make_shared<Queued>();
        queued_->work = std::move(work);
        queue().push_back(queued_);
    }
}

BackgroundJob::~BackgroundJob() { join(); }

BackgroundJob& BackgroundJob::operator=(BackgroundJob&& other) noexcept {
    if (this != &other) {
        // Assigning over a std::thread that is still joinable ends the program, so the old job is
        // finished first.
        join();
        thread_ = std::move(other.thread_);
        queued_ = std::move(other.queued_);
    }
    return *this;
}

void BackgroundJob::join() {
    if (thread_.joinable()) thread_.join();
    if (queued_) std::exchange(queued_, nullptr)->run();
}

void BackgroundJob::detach(std::function<void()> work) {
    if constexpr (kThreads) {
        std::thread(std::move(work)).detach();
    } else {
        auto job = std::make_shared<Queued>();
        job->work = std::move(work);
        queue().push_back(std::move(job));
    }
}

void BackgroundJob::runQueued() {
    while (!queue().empty()) {
        std::shared_ptr<Queued> job = std::move(queue().front());
        // Taken off before it runs, because the job may add to the queue.
        queue().pop_front();
        job->run();
    }
}

bool BackgroundJob::anyQueued() { return !queue().empty(); }

}  // namespace engine
