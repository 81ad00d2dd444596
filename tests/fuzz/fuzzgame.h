// What the fuzz targets share: a scratch folder of their own (removed at exit)
// holding a copy of the shipped content, and a fresh engine with the game's
// scenes registered, its store in memory and its log kept quiet.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/app/application.h"
#include "engine/loop/engine.h"
#include "scenes/buildlist.h"
#include "scenes/contentfolder.h"

namespace fuzzgame {

// The scratch folder of this process, made on first use.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "fps-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::filesystem::copy(FPS_SOURCE_DIR "/content", std::filesystem::path(pattern) / "content",
                              std::filesystem::copy_options::recursive, ec);
        if (ec) std::abort();
        contentfolder::set((std::filesystem::path(pattern) / "content").string());
        return std::filesystem::path(pattern);
    }();
    static const struct Remover {
        ~Remover() {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } remover;
    return dir;
}

inline std::string contentDir() { return (scratch() / "content").string(); }

// A running engine with every scene of the build.
inline std::unique_ptr<engine::Engine> freshEngine() {
    (void)scratch();
    auto eng = std::make_unique<engine::Engine>();
    eng->system<engine::Application>().temporaryCacheFolder = (scratch() / "cache").string();
    registerScenes(eng->director());
    return eng;
}

}  // namespace fuzzgame
