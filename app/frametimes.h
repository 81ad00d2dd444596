// The length of every frame a run plays, by scene, for --bench-frames: the
// median, the 99th percentile and the worst frame (with its number) of each,
// in wall time and in the game thread's own CPU time (which a busy machine's
// other work does not inflate).
#pragma once
#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct FrameSummary {
    std::string scene;
    long long frames = 0;
    double medianUs = 0;
    double p99Us = 0;
    double worstUs = 0;
    long long worstFrame = 0;  // counted from 1 over the whole run
    double cpuMedianUs = 0;
    double cpuP99Us = 0;
    double cpuWorstUs = 0;
    long long cpuWorstFrame = 0;
};

// The calling thread's CPU time so far, in microseconds.
double threadCpuUs();

// The value at `p` (0..1) of the sorted lengths, nearest rank; 0 for none.
double percentileOf(std::vector<double> lengths, double p);

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    // A frame of `scene` (the scene it began in) that took `us` microseconds,
    // `cpuUs` of them on the game thread's CPU.
    void add(const std::string& scene, double us, double cpuUs);
    // In the order the scenes were first played.
    std::vector<FrameSummary> summaries() const;
    void print(std::ostream& out) const;

private:
    struct Frame {
        long long number;
        double us;
        double cpuUs;
    };
    struct Scene {
        std::string name;
        std::vector<Frame> frames;
    };
    std::vector<Scene> scenes_;
    long long count_ = 0;
};

// "N frames, median X us, p99 Y us, worst Z us (frame K); game thread CPU median ..., worst ... (frame K)".
std::string summaryLine(const FrameSummary& s);

}  // namespace app
