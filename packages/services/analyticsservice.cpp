#include "packages/services/analyticsservice.h"

#include <atomic>
#include <fstream>

#include "engine/loop/engine.h"

namespace services {

AnalyticsService::AnalyticsService(engine::Engine& eng) : eng_(eng) {}

AnalyticsService::~AnalyticsService() { finishPendingChecks(); }

void AnalyticsService::checkAndFixDependencies(DependencyAnswer answer) {
    joinAnswered();
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // The worker gets copies only: the status as it stands now and the answer.
    engine::BackgroundJob job([this, status = status_, answer = std::move(answer), answered] {
        waitWhileHeld();
        try {
            if (answer) answer(status);
        } catch (...) {
            // Nothing on this thread may log; a failing answer simply stored nothing.
        }
        answered->store(true, std::memory_order_release);
    });
    workers_.push_back({std::move(job), std::move(answered)});
}

void AnalyticsService::holdAnswers(bool hold) {
    {
        std::lock_guard lock(gateMutex_);
        held_ = hold;
    }
    if (!hold) gate_.notify_all();
}

void AnalyticsService::waitWhileHeld() {
    // With no threads the job runs on the one thread there is: nothing could let it go.
    if constexpr (!engine::kThreads) return;
    std::unique_lock lock(gateMutex_);
    gate_.wait(lock, [this] { return !held_; });
}

void AnalyticsService::finishPendingChecks() {
    holdAnswers(false);
    for (auto& w : workers_)
        if (w.job.joinable()) w.job.join();
    workers_.clear();
}

// A menu loaded many times asks many times; answered workers are reaped here.
void AnalyticsService::joinAnswered() {
    std::erase_if(workers_, [](Worker& w) {
        if (!w.answered->load(std::memory_order_acquire)) return false;
        w.job.join();
        return true;
    });
}

void AnalyticsService::setEventLogPath(std::string path) {
    eventLogPath_ = std::move(path);
    eventLogFailed_ = false;
}

void AnalyticsService::logEvent(std::string_view name) {
    events_.emplace_back(name);
    if (eventLogPath_.empty()) return;
    std::ofstream out(eventLogPath_, std::ios::app | std::ios::binary);
    if (out) out << name << '\n' << std::flush;
    if (!out && !eventLogFailed_) {
        eventLogFailed_ = true;
        eng_.log().write("Analytics: cannot append to the event log " + eventLogPath_, true);
    }
}

}  // namespace services
