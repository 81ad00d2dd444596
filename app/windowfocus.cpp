#include "app/windowfocus.h"

namespace app {

std::string WindowFocus::apply(const render::WindowInput& in) {
    const bool before = paused();
    // Within one batch the later kind of event wins: a window minimised and
    // restored between two polls is shown.
    if (in.focusLost) focused_ = false;
    if (in.focusGained) focused_ = true;
    if (in.minimised) minimised_ = true;
    if (in.restored) minimised_ = false;
    if (paused() == before) return {};
    return paused() ? kPausedLine : kResumedLine;
}

}  // namespace app
