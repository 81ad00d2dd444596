#include "engine/app/screencapture.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

#include "engine/log/log.h"

namespace engine {

void ScreenCapture::endOfFrame() {
    if (pending_.empty()) return;
    std::vector<std::string> paths;
    paths.swap(pending_);
    if (!source_) {
        for (const auto& p : paths) Log::error("Screen capture " + p + " not made: nothing is drawn in a headless run");
        return;
    }
    CapturedFrame frame;
    if (!source_(frame) || frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3) {
        for (const auto& p : paths) Log::error("Screen capture " + p + " not made: the frame could not be read");
        return;
    }
    for (const auto& p : paths)
        if (writePng(p, frame)) ++written_;
}

bool ScreenCapture::writePng(const std::string& path, const CapturedFrame& frame) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string side = path + ".part";
    int ok = stbi_write_png(side.c_str(), frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3);
    if (!ok) {
        fs::remove(side, ec);
        Log::error("Screen capture " + path + " not made: the file could not be written");
        return false;
    }
    fs::rename(side, target, ec);
    if (ec) {
        fs::remove(side, ec);
        Log::error("Screen capture " + path + " not made: " + ec.message());
        return false;
    }
    Log::info("Screen capture written: " + path);
    return true;
}

}  // namespace engine
