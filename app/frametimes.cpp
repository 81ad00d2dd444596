/*
 * Collects one record per frame under its scene's name and, on request, boils each scene down to
 * medians, 99th percentiles and worst frames. add() numbers the frames over the whole run and
 * keeps the scene being played at the back of the list, so a run of frames from one scene needs a
 * single name comparison each. summaries() restores the order of first play, and print() writes
 * one line per scene from it.
 */
#include "app/frametimes.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <ostream>

namespace app {

// Takes its own copy because it sorts. Adding 0.5 before the truncating cast rounds to the nearest
// rank: four lengths at p 0.5 give 0.5 * 3 + 0.5 = 2, the third smallest.
double percentileOf(std::vector<double> lengths, double p) {
    if (lengths.empty()) return 0;
    std::sort(lengths.begin(), lengths.end());
    const double rank = p * static_cast<double>(lengths.size() - 1) + 0.5;
    const size_t k = std::min(lengths.size() - 1, static_cast<size_t>(rank));
    return lengths[k];
}

// Only the difference of two readings from the same thread measures work.
double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void FrameTimes::add(const std::string& scene, double us, double cpuUs) {
    ++count_;
    if (scenes_.empty() || scenes_.back().name != scene) {
        auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const Scene& s) { return s.name == scene; });
        if (it == scenes_.end()) {
            scenes_.push_back({scene, {}});
        } else {
            // The last scene is the one frames go to: a scene played again joins its earlier frames.
            Scene again = std::move(*it);
            scenes_.erase(it);
            scenes_.push_back(std::move(again));
        }
    }
    scenes_.back().frames.push_back({count_, us, cpuUs});
}

std::vector<FrameSummary> FrameTimes::summaries() const {
    std::vector<const Scene*> ordered;
    // No scene is without frames, since add() pushes one right after creating it, so front() below
    // is valid.
    for (const Scene& s : scenes_) ordered.push_back(&s);
    // By the first frame each scene played.
    std::sort(ordered.begin(), ordered.end(),
              [](const Scene* a, const Scene* b) { return a->frames.front().number < b->frames.front().number; });
    std::vector<FrameSummary> out;
    for (const Scene* s : ordered) {
        FrameSummary f;
        f.scene = s->name;
        std::vector<double> lengths, cpu;
        for (const Frame& fr : s->frames) {
            lengths.push_back(fr.us);
            cpu.push_back(fr.cpuUs);
            // The strict comparison keeps the earliest of equally long frames.
            if (fr.us > f.worstUs) {
                f.worstUs = fr.us;
                f.worstFrame = fr.number;
            }
            if (fr.cpuUs > f.cpuWorstUs) {
                f.cpuWorstUs = fr.cpuUs;
                f.cpuWorstFrame = fr.number;
            }
        }
        f.frames = static_cast<long long>(lengths.size());
        // The median sorts a copy; the second call can then take the vector itself.
        f.medianUs = percentileOf(lengths, 0.5);
        f.p99Us = percentileOf(std::move(lengths), 0.99);
        f.cpuMedianUs = percentileOf(cpu, 0.5);
        f.cpuP99Us = percentileOf(std::move(cpu), 0.99);
        out.push_back(std::move(f));
    }
    return out;
}

std::string summaryLine(const FrameSummary& s) {
    char line[320];
    std::snprintf(line, sizeof line,
                  "%lld frames, median %.1f us, p99 %.1f us, worst %.1f us (frame %lld); game thread CPU median %.1f "
                  "us, p99 %.1f us, worst %.1f us (frame %lld)",
                  s.frames, s.medianUs, s.p99Us, s.worstUs, s.worstFrame, s.cpuMedianUs, s.cpuP99Us, s.cpuWorstUs,
                  s.cpuWorstFrame);
    return line;
}

void FrameTimes::print(std::ostream& out) const {
    for (const FrameSummary& s : summaries()) out << "Frames of \"" << s.scene << "\": " << summaryLine(s) << "\n";
}

}  // namespace app
