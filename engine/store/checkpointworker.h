// Folds the store's write-ahead log back into its file on a thread of its
// own, with a connection of its own, so the game thread never waits for the
// fsyncs of a checkpoint. A write is durable when its commit returns, log or
// no log; the checkpoint only keeps the log short. Passive: it never holds
// the game's writes up and gives way to them.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class CheckpointWorker {
public:
    // Null when the file cannot be opened for writing a second time, or is
    // not in WAL mode; the caller then leaves the checkpoints to SQLite's own
    // (in the writes).
    static std::unique_ptr<CheckpointWorker> start(const std::string& absolutePath);
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // From the game thread: the log has grown enough to be folded back.
    void nudge();
    // Checkpoints that ran on the log since the start (for tests and the benchmarks).
    int checkpointsDone() const;

private:
    explicit CheckpointWorker(sqlite3* db);
    void run();

    sqlite3* db_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    // A nudge is waiting or its checkpoint runs.
    std::atomic<bool> asked_{false};
    bool stopping_ = false;
    int done_ = 0;
    std::thread thread_;
};

}  // namespace engine
