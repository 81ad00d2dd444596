/*
 * Keeps cameras sorted by creation number, whatever order they wake in, so a tag lookup returns
 * the earliest made match.
 */
#include "engine/camera/cameraregistry.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"

namespace engine {

void CameraRegistry::add(Camera& camera, unsigned long long madeAt) {
    Entry e{&camera, camera.life(), madeAt};
    auto at = std::upper_bound(cameras_.begin(), cameras_.end(), madeAt,
                               [](unsigned long long m, const Entry& x) { return m < x.madeAt; });
    cameras_.insert(at, e);
}

Camera* CameraRegistry::withTag(const std::string& tag) {
    // Dead cameras must go first: the loop below follows raw pointers, and only the life token
    // tells whether they still hold.
    std::erase_if(cameras_, [](const Entry& e) {
        auto l = e.life.lock();
        return !l || !l->alive;
    });
    for (const Entry& e : cameras_)
        if (e.camera->enabled() && e.camera->object().activeInHierarchy() && e.camera->compareTag(tag)) return e.camera;
    return nullptr;
}

}  // namespace engine
