/*
 * Makes a GL or GLES context that has no surface at all and keeps it in an object that destroys
 * it. Creation goes through EGL in a fixed order: find the platform, initialise its display, bind
 * the API, choose a config, create the context and make it current. Each step that fails writes
 * its reason and returns null. On success the new context is current on the calling thread, and
 * callers that juggle several contexts switch with makeCurrent before their GL calls.
 */
#include "render/offscreencontext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

namespace render {

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& why, Api api) {
    const bool es = api == Api::Gles3;
    // libepoxy loads EGL at the first call into it and ends the process if the library is absent,
    // so this has to be asked before any egl function.
    if (!epoxy_has_egl()) {
        why = "EGL is not available";
        return nullptr;
    }
    // With no display given, EGL lists the extensions of the client library itself. It returns
    // null where such a list is not supported, which also means the platform cannot be asked for.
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
    // The bound API is state of the calling thread, and eglCreateContext makes a context of
    // whichever API is bound, so this must come before it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        why = es ? "EGL cannot make GLES contexts" : "EGL cannot make desktop GL contexts";
        eglTerminate(display);
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Without a matching config the context is asked for with none (EGL_KHR_no_config_context).
    // Drawing goes to framebuffer objects, so no window surface has to match a config; a driver
    // that refuses is caught by the context check below.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) config = EGL_NO_CONFIG_KHR;
    const EGLint desktopAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : desktopAttribs);
    // Later contexts of the process are desktop GL unless they ask again.
    if (es) eglBindAPI(EGL_OPENGL_API);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        why = es ? "EGL could not make a GLES 3.0 context" : "EGL could not make a GL 3.3 core context";
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        eglTerminate(display);
        why = "the EGL context could not be made current without a surface";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the object's
    // destructor does the clean-up that the failure paths above do by hand.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext);
    c->display_ = display;
    c->context_ = context;
    c->es_ = es;
    // glGetString needs the context made current above; it can return null, which the description
    // shows as "?".
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    c->description_ = std::string(renderer ? renderer : "?") + ", GL " + (version ? version : "?");
    return c;
}

// The display stays initialised: EGL hands every caller the same one, and
// terminating it would end the other contexts of the process too.
OffscreenContext::~OffscreenContext() {
    auto display = static_cast<EGLDisplay>(display_);
    // Releasing the current context releases the current API's, so name this one's.
    if (es_) eglBindAPI(EGL_OPENGL_ES_API);
    // EGL puts off destroying a context while it is current, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (es_) eglBindAPI(EGL_OPENGL_API);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
}

void OffscreenContext::makeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
}

}  // namespace render
