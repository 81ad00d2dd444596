// The cameras of one engine, listed as they wake, so the main and weapon
// cameras are found among a handful instead of among every component.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/enginesystem.h"
#include "engine/objects/ref.h"

namespace engine {

class Camera;

class CameraRegistry : public EngineSystem {
public:
    explicit CameraRegistry(Engine&) {}

    void add(Camera& camera, unsigned long long madeAt);
    // The first made active, enabled camera with that tag, or null.
    Camera* withTag(const std::string& tag);

private:
    struct Entry {
        Camera* camera;
        std::weak_ptr<LifeToken> life;
        unsigned long long madeAt;
    };
    std::vector<Entry> cameras_;  // in the order they were made
};

}  // namespace engine
