// Work done off the frame. Where the build has threads (the desktop) each job runs on a
// thread of its own; the browser build has none, so the same job waits in a queue that the
// frame loop empties between frames (runQueued). kThreads is the one switch between the two.
#pragma once
#include <functional>
#include <memory>
#include <thread>

namespace engine {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

class BackgroundJob {
public:
    BackgroundJob() = default;
    explicit BackgroundJob(std::function<void()> work);
    // Waits for the job (runs it now when it is still queued).
    ~BackgroundJob();
    BackgroundJob(BackgroundJob&&) noexcept = default;
    BackgroundJob& operator=(BackgroundJob&& other) noexcept;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // Returns once the job has run; a queued job runs here, on the caller's thread.
    void join();
    bool joinable() const { return thread_.joinable() || queued_ != nullptr; }
    // A job nobody waits for: it runs to its end on its own.
    static void detach(std::function<void()> work);

    // Runs every queued job in the order they came; a job may queue more, which run too.
    // Nothing to do where jobs have threads.
    static void runQueued();
    static bool anyQueued();

    // A job waiting in the browser build's queue.
    struct Queued;

private:
    std::thread thread_;
    std::shared_ptr<Queued> queued_;
};

}  // namespace engine
