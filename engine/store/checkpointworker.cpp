#include "engine/store/checkpointworker.h"

#include <sqlite3.h>

#include "engine/app/backgroundjob.h"

namespace engine {

namespace {
// A checkpoint meeting the game's write lock waits this long for it, then
// leaves the rest for the next nudge.
constexpr int kWorkerBusyTimeoutMs = 100;
}  // namespace

std::unique_ptr<CheckpointWorker> CheckpointWorker::start(const std::string& absolutePath) {
    // A build without threads keeps SQLite's own checkpoints, made inside the writes.
    if (!kThreads) return nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(absolutePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kWorkerBusyTimeoutMs);
    // This connection never writes rows; it must never checkpoint on its own either.
    sqlite3_wal_autocheckpoint(db, 0);
    return std::unique_ptr<CheckpointWorker>(new CheckpointWorker(db));
}

CheckpointWorker::CheckpointWorker(sqlite3* db) : db_(db), thread_([this] { run(); }) {}

CheckpointWorker::~CheckpointWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_close_v2(db_);
}

void CheckpointWorker::nudge() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        due_ = true;
    }
    wake_.notify_one();
}

int CheckpointWorker::checkpointsDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
}

void CheckpointWorker::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) return;
        due_ = false;
        lock.unlock();
        int logFrames = 0, folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
        lock.lock();
        if (rc == SQLITE_OK) ++done_;
    }
}

}  // namespace engine
