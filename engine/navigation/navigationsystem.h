// The running game's navigation mesh: baked with Recast from the static
// scenery of each scene as it loads, on a worker thread, so neither the load
// frame nor the frames after it pay for the bake; the worker's mesh is taken
// at the first frame that finds it done, or by the first query, which waits
// for it (the bake in the frame, as a fallback). Baked again on request;
// queried with Detour. Scenery made outside a load (a test building objects
// straight into the first, empty scene) is baked on the first query.
#pragma once
#include <future>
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
    void frameUpdate() override;

    bool bake();
    bool bake(const NavGeometry& geometry);
    bool hasMesh();
    // Without baking anew: whether a mesh is there, once the load's bake is in.
    bool meshReady() const;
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

    // What a bake makes, on whichever thread it ran.
    struct Baked {
        std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
        std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
        float yOffset = 0;
    };
    static Baked bakeMesh(const NavGeometry& geometry, const NavSettings& s);

    void clear();
    void bakeIfDue();
    // Takes the worker's mesh, waiting for it if it is still being baked.
    void takeBaking() const;
    // Detour's surface lies one cell above the scenery; these move points between the two.
    Vec3 toMesh(Vec3 p) const { return {p.x, p.y + yOffset_, p.z}; }
    Vec3 fromMesh(Vec3 p) const { return {p.x, p.y - yOffset_, p.z}; }

    Engine& engine_;
    NavSettings settings_;
    // Mutable: a look at the mesh (const) takes the worker's bake first.
    mutable std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    mutable std::unique_ptr<dtNavMeshQuery, MeshDeleter> query_;
    mutable float yOffset_ = 0;
    mutable std::future<Baked> baking_;
    bool bakeDue_ = true;
    int bakeCount_ = 0;
    int pathCount_ = 0;
};

}  // namespace engine
