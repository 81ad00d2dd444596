// The store's log is folded back into its file off the game thread, and what
// a write call acknowledged survives the process being killed in the middle
// of a burst of writes.
#include "engine/store/checkpointworker.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/store/sqlitestore.h"
#include "support/scratchfolder.h"

namespace {

// Frames in the log and frames already folded into the file, as a passive checkpoint reports them.
std::pair<int, int> logState(sqlite3* db) {
    int frames = -1, folded = -1;
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &folded);
    return {frames, folded};
}

TEST(CheckpointWorker, ANudgeFoldsTheWholeLogBackWhileTheWriterGoesOn) {
    testing_support::ScratchFolder dir("fps-checkpoint");
    const std::string path = dir.file("p.db");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    sqlite3_wal_autocheckpoint(writer, 0);
    sqlite3_exec(writer, "PRAGMA journal_mode=WAL; CREATE TABLE t(k INTEGER PRIMARY KEY, v)", nullptr, nullptr,
                 nullptr);
    for (int i = 0; i < 200; ++i)
        sqlite3_exec(writer, ("INSERT INTO t VALUES(" + std::to_string(i) + ", randomblob(2000))").c_str(), nullptr,
                     nullptr, nullptr);

    auto worker = engine::CheckpointWorker::start(path);
    ASSERT_NE(worker, nullptr);
    worker->nudge();
    // Waits for the worker (this test times nothing): at most 30 s.
    for (int i = 0; i < 3000 && worker->checkpointsDone() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(worker->checkpointsDone(), 1);
    sqlite3_wal_autocheckpoint(writer, 0);
    const auto [frames, folded] = logState(writer);
    EXPECT_GT(frames, 200);
    EXPECT_EQ(folded, frames);
    sqlite3_close(writer);
}

// The store's own worker folds its log back, so the log starts over instead of growing
// for the whole session: once it has, a write overwrites the log's first frames and the
// -wal file stops growing.
TEST(SqliteStoreCheckpoints, TheLogStartsOverOnceItHasBeenFoldedBack) {
    testing_support::ScratchFolder dir("fps-checkpoint");
    const std::string path = dir.file("p.db");
    auto store = engine::SqliteStore::open(path, nullptr);
    ASSERT_NE(store, nullptr);
    // Each write adds a page or more to the log: this is past the length that asks for a checkpoint.
    int i = 0;
    for (; i < 1500; ++i) store->setInt("NumberOfCoins", i);
    auto walBytes = [&] { return std::filesystem::file_size(path + "-wal"); };
    const std::uintmax_t afterBurst = walBytes();
    bool startedOver = false;
    // Waits for the worker (this test times nothing): at most 30 s.
    for (int attempt = 0; attempt < 3000 && !startedOver; ++attempt) {
        const std::uintmax_t before = walBytes();
        store->setInt("NumberOfCoins", ++i);
        startedOver = walBytes() == before;
        if (!startedOver) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(startedOver) << "the log grew from " << afterBurst << " to " << walBytes() << " bytes";
    EXPECT_EQ(store->getInt("NumberOfCoins", -1), i);
}

TEST(CheckpointWorker, AFileThatCannotBeOpenedGetsNoWorker) {
    testing_support::ScratchFolder dir("fps-checkpoint");
    EXPECT_EQ(engine::CheckpointWorker::start(dir.file("missing/p.db")), nullptr);
}

// A child writes a burst of saved keys through the store, telling the parent
// each index once the call has returned; the parent kills it mid-burst, well
// past the first checkpoints, and every acknowledged key must be in the file.
TEST(SqliteStoreDurability, EveryAcknowledgedWriteSurvivesAKillMidBurst) {
    testing_support::ScratchFolder dir("fps-kill");
    const std::string path = dir.file("p.db");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        auto store = engine::SqliteStore::open(path, nullptr);
        for (int i = 0;; ++i) {
            store->setInt("key" + std::to_string(i), i);
            store->setString("Name", std::string(64, static_cast<char>('a' + i % 26)));
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(acks[1]);
    constexpr int kAcknowledgedBeforeKill = 3000;
    int last = -1;
    while (last < kAcknowledgedBeforeKill) {
        int i = 0;
        ASSERT_EQ(read(acks[0], &i, sizeof i), static_cast<ssize_t>(sizeof i));
        last = i;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Acknowledgements written before the kill and not yet read are acknowledged writes too.
    for (int i = 0; read(acks[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i);) last = i;
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = engine::SqliteStore::open(path, nullptr);
    int missing = 0;
    for (int i = 0; i <= last; ++i)
        if (store->getInt("key" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " acknowledged writes";
    // The name of the last acknowledged round, or of the one after it, written before its acknowledgement.
    const std::string name = store->getString("Name");
    EXPECT_TRUE(name == std::string(64, static_cast<char>('a' + last % 26)) ||
                name == std::string(64, static_cast<char>('a' + (last + 1) % 26)))
        << name;
}

}  // namespace
