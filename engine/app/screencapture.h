// End-of-frame screen capture. The front-end that draws the game hands in a
// frame source (it reads back the frame it shows); a capture asked during a
// frame is taken at that frame's end, after lateUpdate, and written as a PNG
// of 24-bit colour. A file already there is replaced only once the new one
// is complete. Headless runs have no picture: a capture there is logged as
// not made and writes nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/enginesystem.h"

namespace engine {

// Rows top to bottom, three bytes (red, green, blue) a pixel.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class ScreenCapture : public EngineSystem {
public:
    using FrameSource = std::function<bool(CapturedFrame&)>;

    explicit ScreenCapture(Engine&) {}

    // Set by the front-end that draws; empty in a headless run.
    void setFrameSource(FrameSource source) { source_ = std::move(source); }
    bool hasFrameSource() const { return static_cast<bool>(source_); }

    // Asks for the picture of this frame, taken at its end. Asked from an
    // end-of-frame wait, it is the next frame's picture.
    void capture(const std::string& path) { pending_.push_back(path); }
    int pendingCount() const { return static_cast<int>(pending_.size()); }
    // Captures written so far.
    int writtenCount() const { return written_; }

    void endOfFrame() override;

    // Writes `frame` as PNG: into a side file first, then renamed over `path`.
    // Logs and returns false on failure.
    static bool writePng(const std::string& path, const CapturedFrame& frame);

private:
    FrameSource source_;
    std::vector<std::string> pending_;
    int written_ = 0;
};

}  // namespace engine
