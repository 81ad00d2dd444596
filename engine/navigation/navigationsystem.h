// The running game's navigation mesh: baked with Recast from the static
// scenery while each scene loads, so no frame pays for a bake, and again on
// request; queried with Detour. Scenery made outside a load (a test building
// objects straight into the first, empty scene) is baked on the first query.
#pragma once
#include <memory>
#include <optional>

#include "engine/loop/enginesystem.h"
#include "engine/math/vec3.h"
#include "engine/navigation/navpath.h"
#include "engine/navigation/navsettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavGeometry;

class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    static NavigationSystem& current();

    void sceneUnloading(Scene& old) override;
    void sceneLoaded(Scene& scene) override;

    bool bake();
    bool bake(const NavGeometry& geometry);
    bool hasMesh();
    // Without baking: whether a mesh is there right now.
    bool meshReady() const { return mesh_ != nullptr; }
    // Bakes and path searches since the engine started, for measuring where the cost falls.
    int bakeCount() const { return bakeCount_; }
    int pathCount() const { return pathCount_; }

    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance);
    NavPath calculatePath(Vec3 from, Vec3 to);

    const NavSettings& settings() const { return settings_; }
    void setSettings(const NavSettings& s) { settings_ = s; }

private:
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
        void operator()(dtNavMeshQuery* q) const;
    };

    void clear();
    void bakeIfDue();
    // Detour's surface lies one cell above the scenery; these move points between the two.
    Vec3 toMesh(Vec3 p) const { return {p.x, p.y + yOffset_, p.z}; }
    Vec3 fromMesh(Vec3 p) const { return {p.x, p.y - yOffset_, p.z}; }

    Engine& engine_;
    NavSettings settings_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query_;
    float yOffset_ = 0;
    bool bakeDue_ = true;
    int bakeCount_ = 0;
    int pathCount_ = 0;
};

}  // namespace engine
