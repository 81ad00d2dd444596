# The browser build's libraries: built for wasm32 by scripts/web-deps into
# build/web/deps/prefix, offered under the same target names the desktop
# build finds on the system, so the layers link the same way.
enable_language(C)
set(FPS_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH "The wasm32 libraries (scripts/web-deps)")
if(NOT EXISTS "${FPS_WEB_DEPS}/lib/libBulletDynamics.a")
    message(FATAL_ERROR "No wasm32 libraries in ${FPS_WEB_DEPS}: run scripts/web-deps (scripts/web does)")
endif()

function(fps_web_library target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(libs "")
    foreach(name ${ARGN})
        list(APPEND libs "${FPS_WEB_DEPS}/lib/lib${name}.a")
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

set(inc "${FPS_WEB_DEPS}/include")
fps_web_library(PkgConfig::BULLET BulletDynamics BulletCollision LinearMath)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc}/bullet")
fps_web_library(RecastNavigation::Recast Recast)
fps_web_library(RecastNavigation::Detour Detour)
fps_web_library(RecastNavigation::DetourCrowd DetourCrowd)
foreach(t Recast Detour DetourCrowd)
    set_target_properties(RecastNavigation::${t} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc}/recastnavigation")
endforeach()
fps_web_library(SQLite::SQLite3 sqlite3)
fps_web_library(PkgConfig::TEXT harfbuzz freetype)
set_target_properties(PkgConfig::TEXT PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${inc}/harfbuzz;${inc}/freetype2")
# Header-only, and the implementations of stb compiled once (the desktop's libstb holds them).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
add_library(fps_web_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stbimpl.c)
target_include_directories(fps_web_stb SYSTEM PUBLIC "${inc}/stb")
add_library(PkgConfig::STB ALIAS fps_web_stb)
# OpenAL over Web Audio, GL as WebGL2, no threads: all in the emscripten runtime.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
# The renderer's sources name GL through libepoxy's header; here it is GLES 3.0.
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/cmake/web/gl")
add_library(SDL2::SDL2 INTERFACE IMPORTED GLOBAL)
add_library(OpenGL::EGL INTERFACE IMPORTED GLOBAL)
include_directories(SYSTEM "${inc}" "${CMAKE_SOURCE_DIR}/cmake/web/include")

# The desktop-only sources: the SDL window, EGL offscreen pictures, the desktop runner.
set(FPS_WEB_EXCLUDE
    ".*/render/(window|sdlinput|offscreencontext|offscreenrenderer)\\.cpp$"
    ".*/app/(runner|windowloop)\\.cpp$")
list(APPEND FPS_WEB_EXCLUDE ".*/app/webmain\\.cpp$")
# The tables and the fonts are preloaded into the page's file system at these paths.
set(FPS_CONTENT_DIR /content)
# Its standard library names coroutines experimental, and says so at every use.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A coroutine hands control to the next one with a tail call.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
