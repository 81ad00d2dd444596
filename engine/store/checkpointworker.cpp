#include "engine/store/checkpointworker.h"

#include <sqlite3.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <string_view>

#include "engine/app/backgroundjob.h"

namespace engine {

namespace {
// A checkpoint meeting the game's write lock waits this long for it, then
// leaves the rest for the next nudge.
constexpr int kWorkerBusyTimeoutMs = 100;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr int kWorkerNice = 19;
#endif

bool inWalMode(sqlite3* db) {
    sqlite3_stmt* query = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr) == SQLITE_OK &&
        sqlite3_step(query) == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        wal = mode && std::string_view(mode) == "wal";
    }
    sqlite3_finalize(query);
    return wal;
}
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
    // A connection finds the file's log only when it first reads the file: until then a
    // checkpoint on it does nothing and still answers SQLITE_OK, and the log would grow
    // without end. The question read here makes it look, and says what it found.
    if (!inWalMode(db)) {
        sqlite3_close_v2(db);
        return nullptr;
    }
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
    // Every commit past the threshold nudges until the log starts over: one nudge is
    // enough until the checkpoint it asked for is over, and the rest cost the game thread
    // nothing (no lock, no wake-up).
    if (asked_.exchange(true, std::memory_order_acq_rel)) return;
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
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Woken by a commit, the worker was put on the game thread's core and took it from the
    // game for the checkpoint's copying, stalling a write for milliseconds. At the lowest
    // priority it yields to the game and goes to an idle core; with none idle it still gets
    // its share, so the log is still folded back.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return due_ || stopping_; });
        if (stopping_) return;
        due_ = false;
        lock.unlock();
        int logFrames = 0, folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &folded);
        // A log still long after this one (the game wrote on meanwhile) nudges again.
        asked_.store(false, std::memory_order_release);
        lock.lock();
        if (rc == SQLITE_OK && logFrames >= 0) ++done_;
    }
}

}  // namespace engine
