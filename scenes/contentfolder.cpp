#include "scenes/contentfolder.h"

#include "engine/loop/engine.h"

#ifndef FPS_CONTENT_DIR
#define FPS_CONTENT_DIR "content"
#endif

ContentFolder::ContentFolder(engine::Engine&) : dir(FPS_CONTENT_DIR) {}

std::string ContentFolder::path() {
    engine::Engine* e = engine::Engine::running();
    return e ? e->system<ContentFolder>().dir : std::string(FPS_CONTENT_DIR);
}
