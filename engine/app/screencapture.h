// Reading the screen into a picture and writing it as a PNG file. The
// front-end that draws frames hands over how to read the frame it shows
// (`source`); without one (headless, tests) a capture is a blank frame of the
// UI's reference size. A capture asked with captureAtEndOfFrame is taken at
// the end of the frame, after lateUpdate. Files are replaced only once the
// new picture is complete.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/enginesystem.h"

namespace engine {

// 24-bit colour, rows from the top.
struct ScreenFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool wellFormed() const {
        return width > 0 && height > 0 && rgb.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    }
};

class ScreenCapture : public EngineSystem {
public:
    static constexpr int kBlankWidth = 1920;
    static constexpr int kBlankHeight = 1080;

    explicit ScreenCapture(Engine&) {}
    // The running engine's, made on first use.
    static ScreenCapture& current();

    // Set by the front-end that draws; an empty frame means it could not be read.
    std::function<ScreenFrame()> source;

    // The frame as it stands now (a blank one when nothing is drawn).
    ScreenFrame capture() const;
    // Writes the picture of this frame to `path` at its end. Asked from an
    // end-of-frame wait, it is the next frame's picture.
    void captureAtEndOfFrame(const std::string& path) { pending_.push_back(path); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Files written by captureAtEndOfFrame so far.
    int writtenCount() const { return written_; }

    void endOfFrame() override;

    // Replaces a regular file at `path` (missing folders are made); false,
    // with a log line, when it cannot be written or `path` is refused.
    static bool writePng(const ScreenFrame& frame, const std::string& path);
    // Why a picture must not replace what is at `path` (a device, a FIFO, a
    // folder, an SQLite file), or an empty text when it may.
    static std::string refusalFor(const std::string& path);

private:
    std::vector<std::string> pending_;
    int written_ = 0;
};

}  // namespace engine
