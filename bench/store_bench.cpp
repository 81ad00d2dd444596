// A saved-key write on the game thread, as the shop or a match result makes
// it: one key, committed before the call returns. The counters give the
// median, the 99th percentile and the worst single write; the log's
// checkpoints run on the store's worker, so they stay out of the worst.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/sqlitestore.h"

namespace {

void BM_StoreWrite_OneSavedKey(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fps-store-bench-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::vector<double> writes;
    {
        auto store = engine::SqliteStore::open((dir / "p.db").string(), nullptr);
        int i = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            store->setInt("NumberOfCoins", ++i);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            writes.push_back(us);
            state.SetIterationTime(us * 1e-6);
        }
    }
    fs::remove_all(dir, ec);
    std::sort(writes.begin(), writes.end());
    auto at = [&](double p) {
        return writes[std::min(writes.size() - 1,
                               static_cast<size_t>(p * static_cast<double>(writes.size() - 1) + 0.5))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_us"] = writes.back();
    // The goal is no write over a millisecond: how far off it is, in writes.
    state.counters["over_1ms"] =
        static_cast<double>(std::count_if(writes.begin(), writes.end(), [](double us) { return us > 1000; }));
}

}  // namespace

BENCHMARK(BM_StoreWrite_OneSavedKey)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
