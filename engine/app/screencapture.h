// Reading the screen into a picture and writing it as a PNG file. The
// front-end that draws frames hands over how to read its latest one; without
// one (headless, tests) a capture is a blank frame of the UI's reference size.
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
};

class ScreenCapture : public EngineSystem {
public:
    static constexpr int kBlankWidth = 1920;
    static constexpr int kBlankHeight = 1080;

    explicit ScreenCapture(Engine&) {}
    // The running engine's, made on first use.
    static ScreenCapture& current();

    std::function<ScreenFrame()> source;

    ScreenFrame capture() const;
    // Replaces any file at `path`; false (with a log line) when it cannot be written.
    static bool writePng(const ScreenFrame& frame, const std::string& path);
};

}  // namespace engine
