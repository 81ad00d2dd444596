// The analytics service: a dependency check answered once off the frame (a worker thread,
// or the browser build's queue, see BackgroundJob),
// and events recorded by name, in memory for the run (what `--events` prints)
// and appended one name a line to the event-log file set by the runner.
// An engine system, so every Engine - every test - has its own.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/backgroundjob.h"
#include "engine/loop/enginesystem.h"
#include "packages/services/analyticsapp.h"
#include "packages/services/dependencystatus.h"

namespace engine {
class Engine;
}

namespace services {

class AnalyticsService final : public engine::EngineSystem {
public:
    using DependencyAnswer = std::function<void(DependencyStatus)>;

    explicit AnalyticsService(engine::Engine& eng);
    // Lets held answers go and joins every worker.
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Checks (and would repair) what the service needs, off the main thread.
    // `answer` runs exactly once, on a worker thread: it must only hand values
    // over (under its own lock), never touch the scene or the log.
    void checkAndFixDependencies(DependencyAnswer answer);
    std::shared_ptr<AnalyticsApp> defaultInstance() const { return app_; }

    // What later checks report. Everything is built in, so Available by default.
    void setDependencyStatus(DependencyStatus s) { status_ = s; }
    // While held, workers wait before answering (to exercise late answers).
    void holdAnswers(bool hold);
    // Releases held answers and waits until every check asked so far has answered.
    void finishPendingChecks();

    void logEvent(std::string_view name);
    const std::vector<std::string>& events() const { return events_; }
    // Empty: events are kept in memory only.
    void setEventLogPath(std::string path);
    const std::string& eventLogPath() const { return eventLogPath_; }

private:
    struct Worker {
        engine::BackgroundJob job;
        std::shared_ptr<std::atomic<bool>> answered;
    };
    void joinAnswered();
    void waitWhileHeld();

    engine::Engine& eng_;
    const std::shared_ptr<AnalyticsApp> app_ = std::make_shared<AnalyticsApp>();
    DependencyStatus status_ = DependencyStatus::Available;
    std::vector<Worker> workers_;
    std::mutex gateMutex_;
    std::condition_variable gate_;
    bool held_ = false;

    std::vector<std::string> events_;
    std::string eventLogPath_;
    bool eventLogFailed_ = false;  // one error line per path
};

}  // namespace services
