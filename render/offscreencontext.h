// A GL 3.3 core context (or a GLES 3.0 one, the browser's dialect) with no
// window and no display server, through EGL's surfaceless platform (Mesa's
// software renderer will do). Pictures are drawn into a framebuffer object
// instead of a window.
#pragma once
#include <memory>
#include <string>

namespace render {

class OffscreenContext {
public:
    enum class Api { DesktopGl, Gles3 };

    // Null, with the reason in `why`, when no such context can be made here.
    static std::unique_ptr<OffscreenContext> create(std::string& why, Api api = Api::DesktopGl);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void makeCurrent();
    // "renderer name, GL version" of the context.
    const std::string& description() const { return description_; }

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
    std::string description_;
};

}  // namespace render
