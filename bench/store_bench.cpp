// A saved-key write on the game thread, as the shop or a match result makes
// it: one key, committed before the call returns. The counters give the
// median, the 99th percentile and the worst single write; the log's
// checkpoints run on the store's worker, so they stay out of the worst.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "benchtiming.h"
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
        for (auto _ : state) writes.push_back(bench::timeOnce(state, [&] { store->setInt("NumberOfCoins", ++i); }));
    }
    fs::remove_all(dir, ec);
    if (writes.empty()) return;
    bench::countSpread(state, writes);
    state.counters["worst_us"] = *std::max_element(writes.begin(), writes.end());
    // The goal is no write over a millisecond: how far off it is, in writes.
    state.counters["over_1ms"] =
        static_cast<double>(std::count_if(writes.begin(), writes.end(), [](double us) { return us > 1000; }));
}

}  // namespace

BENCHMARK(BM_StoreWrite_OneSavedKey)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);
