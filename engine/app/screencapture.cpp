/*
 * Collects requested picture paths during a frame and writes them as PNG files when endOfFrame
 * runs. One capture serves every path waiting at that moment, and each goes through writePng,
 * which builds a side file and renames it over the target.
 */
#include "engine/app/screencapture.h"

#include <stb_image_write.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/log/log.h"
#include "engine/loop/engine.h"

namespace engine {

ScreenCapture& ScreenCapture::current() {
    Engine* e = Engine::running();
    if (!e) throw std::logic_error("screen capture used with no running engine");
    return e->system<ScreenCapture>();
}

ScreenFrame ScreenCapture::capture() const {
    if (source) {
        ScreenFrame f = source();
        if (f.wellFormed()) return f;
        Log::error("Screen capture: the frame read from the screen is malformed; a blank frame is used");
    }
    ScreenFrame blank;
    blank.width = kBlankWidth;
    blank.height = kBlankHeight;
    // Three zero bytes per pixel give black; widening before the multiplication keeps the product
    // in size_t.
    blank.rgb.assign(static_cast<size_t>(kBlankWidth) * kBlankHeight * 3, 0);
    return blank;
}

void ScreenCapture::endOfFrame() {
    if (pending_.empty()) return;
    std::vector<std::string> paths;
    // Emptying the queue first means a request made while `source` runs waits for the next
    // endOfFrame instead of changing the list being walked.
    paths.swap(pending_);
    ScreenFrame frame = capture();
    for (const auto& p : paths)
        if (writePng(frame, p)) ++written_;
}

bool ScreenCapture::writePng(const ScreenFrame& frame, const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // A failure here isn't tested, since the write that follows then fails and reports it.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A picture half written (a full disk, a crash) never replaces the old one.
    const std::string side = path + ".part";
    if (!frame.wellFormed() ||
        !stbi_write_png(side.c_str(), frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3)) {
        fs::remove(side, ec);
        Log::error("Screen capture: cannot write " + path);
        return false;
    }
    // The side file lies in the target's own folder, so the rename needs no copy across file
    // systems.
    fs::rename(side, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(side, ignored);
        Log::error("Screen capture: cannot write " + path + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
