#include "engine/app/screencapture.h"

#include <stb_image_write.h>

#include <stdexcept>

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
        if (f.width > 0 && f.height > 0 &&
            f.rgb.size() == static_cast<size_t>(f.width) * static_cast<size_t>(f.height) * 3)
            return f;
        Log::error("Screen capture: the frame read from the screen is malformed; a blank frame is used");
    }
    ScreenFrame blank;
    blank.width = kBlankWidth;
    blank.height = kBlankHeight;
    blank.rgb.assign(static_cast<size_t>(kBlankWidth) * kBlankHeight * 3, 0);
    return blank;
}

bool ScreenCapture::writePng(const ScreenFrame& frame, const std::string& path) {
    const int ok = stbi_write_png(path.c_str(), frame.width, frame.height, 3, frame.rgb.data(), frame.width * 3);
    if (!ok) Log::error("Screen capture: cannot write " + path);
    return ok != 0;
}

}  // namespace engine
