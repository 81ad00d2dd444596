// The store under SIGKILL: a child writes, says which writes returned, and is
// killed at a seeded random moment; the parent reopens the file as the next
// start of the game would.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/sqlitestore.h"
#include "storetestdir.h"
#include "support/killedchild.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::SqliteStore;
using namespace std::chrono_literals;
using testing_support::AckPipe;
using testing_support::runAndKill;

namespace {

constexpr int kBurstKeys = 7;
constexpr int kBatchEvery = 5;
const char* const kBatchKeys[] = {"Batch.a", "Batch.b", "Batch.c"};

// Step j of a round writes one key, or every fifth step one batch of three keys.
bool batchStep(long long j) { return j % kBatchEvery == 0; }
std::string burstKey(long long j) { return "Burst." + std::to_string(j % kBurstKeys); }

struct Reopened {
    std::unique_ptr<KeyValueStore> store;
    std::vector<std::string> reports;
};

Reopened reopen(const std::string& path) {
    Reopened r;
    r.store = SqliteStore::open(path, [&r](const std::string& line) { r.reports.push_back(line); });
    return r;
}

// Every name in the folder is the store's own: nothing was set aside.
void expectOnlyStoreFiles(const fs::path& folder, const std::string& storeName) {
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        const bool ours = n == storeName || n == storeName + "-wal" || n == storeName + "-shm" ||
                          n == storeName + "-journal" || n == storeName + ".lock";
        EXPECT_TRUE(ours) << n;
    }
}

}  // namespace

TEST(StoreKilled, EveryAcknowledgedWriteOfABurstSurvivesAKillAndNoCounterGoesBack) {
    StoreTestDir dir;
    const std::string path = dir.file("progress.db");
    testing_support::KillClock clock(23, 25ms);
    std::map<std::string, long long> before;  // what the last reopening read
    int killed = 0;
    const int rounds = testing_support::killRounds(60);
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Each round counts on from where the last left off, so a value of an earlier round is smaller.
        const long long base = round * 100000LL;
        const auto run = runAndKill(clock.next(), [&](const AckPipe& pipe) {
            auto store = SqliteStore::open(path, [](const std::string&) {});
            for (long long j = 1;; ++j) {
                const int value = static_cast<int>(base + j);
                if (batchStep(j)) {
                    store->beginBatch();
                    for (const char* key : kBatchKeys) store->setInt(key, value);
                    store->endBatch();
                } else {
                    store->setInt(burstKey(j), value);
                }
                if (store->unsavedKeys().empty()) pipe.ack(std::to_string(j));
            }
        });
        killed += run.killed ? 1 : 0;
        const long long acked = run.acks.empty() ? 0 : std::stoll(run.acks.back());

        // A kill before the first round's child made the file leaves none to check.
        if (fs::exists(path)) {
            EXPECT_EQ(testing_support::integrityOf(path), "ok");
        }
        Reopened r = reopen(path);
        EXPECT_EQ(r.reports, std::vector<std::string>{});
        expectOnlyStoreFiles(dir.file(""), "progress.db");

        std::map<std::string, long long> now;
        for (const auto& e : r.store->entries()) now[e.key] = e.i;
        // A batch is saved whole or not at all.
        EXPECT_EQ(now["Batch.a"], now["Batch.b"]);
        EXPECT_EQ(now["Batch.a"], now["Batch.c"]);
        for (const auto& [key, value] : now) {
            EXPECT_GE(value, before[key]) << key << " went back";
            // At most the one write after the last acknowledgement landed unacknowledged.
            if (value > base) {
                EXPECT_LE(value, base + acked + 1) << key;
            }
        }
        for (long long j = 1; j <= acked; ++j) {
            const std::string key = batchStep(j) ? "Batch.a" : burstKey(j);
            EXPECT_GE(now[key], base + j) << key << " lost step " << j;
        }
        before = now;
        r.store.reset();
    }
    RecordProperty("kills", killed);
    EXPECT_GT(killed, rounds / 2);
}

TEST(StoreKilled, AKillWhileTheStoreIsFirstMadeLeavesAFileTheNextStartTakes) {
    StoreTestDir dir;
    testing_support::KillClock clock(47, 8ms);
    const int rounds = testing_support::killRounds(40);
    for (int round = 1; round <= rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const fs::path folder = fs::path(dir.file("round" + std::to_string(round))) / "saves";
        const std::string path = (folder / "progress.db").string();
        const auto run = runAndKill(clock.next(), [&](const AckPipe& pipe) {
            auto store = SqliteStore::open(path, [](const std::string&) {});
            store->setString("PlayerName", "first");
            if (store->unsavedKeys().empty()) pipe.ack("saved");
        });
        if (fs::exists(path)) {
            EXPECT_EQ(testing_support::integrityOf(path), "ok");
        }
        Reopened r = reopen(path);
        EXPECT_EQ(r.reports, std::vector<std::string>{});
        if (!run.acks.empty()) {
            EXPECT_EQ(r.store->getString("PlayerName"), "first");
        }
        r.store->setInt("Later", 1);
        EXPECT_EQ(r.store->unsavedKeys(), std::vector<std::string>{});
        r.store.reset();
        expectOnlyStoreFiles(folder, "progress.db");
    }
}
