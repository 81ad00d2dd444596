/*
 * Opens a desktop GL 3.3 core context through EGL without a surface, so drawing has to go into a
 * framebuffer object. create() goes from extension check to display, API, config, context and
 * make-current, and stops at the first failure with a reason in `why`. Only a context that has
 * already been current is handed out, with the renderer and version strings read from it. The
 * handles live in the object as plain pointers and are cast back for each later EGL call.
 */
#include "render/offscreencontext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace render {

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& why) {
    if (!epoxy_has_egl()) {
        why = "EGL is not available";
        return nullptr;
    }
    // EGL_NO_DISPLAY asks for the client extensions, which exist before any display does. An EGL
    // without them returns null.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        why = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        why = "the surfaceless EGL display could not be initialised";
        return nullptr;
    }
    // The bound API is per thread and starts as OpenGL ES, so this must come before
    // eglCreateContext.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        why = "EGL cannot make desktop GL contexts";
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // No surface is ever made from the config, so a context without one will do when nothing
    // matches.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) config = EGL_NO_CONFIG_KHR;
    const EGLint contextAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        why = "EGL could not make a GL 3.3 core context";
        return nullptr;
    }
    // glGetString below needs a current context.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        why = "the EGL context could not be made current without a surface";
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext);
    c->display_ = display;
    c->context_ = context;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    c->description_ = std::string(renderer ? renderer : "?") + ", GL " + (version ? version : "?");
    return c;
}

// The display stays initialised: EGL hands every caller the same one, and
// terminating it would end the other contexts of the process too.
OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    // A context that is still current is only marked for deletion, so it is released first. This
    // leaves the calling thread with no current context.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
}

}  // namespace render
