/*
 * Turns scenery triangles into a Detour mesh and answers nearest-point and path queries on it. A
 * loaded scene's triangles are copied on the game thread and baked by bakeMesh through a future;
 * takeBaking moves the result into the members, from the frame update or from a query that comes
 * sooner. Where no load started a bake, bakeDue_ makes the first query bake in place. An empty
 * result leaves mesh and query null, and queries then find nothing.
 */
#include "engine/navigation/navigationsystem.h"

#include "engine/app/backgroundjob.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/navigation/navgeometry.h"
#include "engine/physics/finite.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit per polygon; dtCreateNavMeshData refuses a mesh with more.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kMaxSearchNodes = 2048;
constexpr int kMaxPathPolys = 512;
// Nearest-point searches start with a box this far out each way.
constexpr float kFirstSearchReach = 2.0f;
// Path ends are snapped to the mesh within this box (half sizes).
constexpr float kPathSnapExtents[3] = {2.0f, 4.0f, 2.0f};
// A single tile keeps 16-bit vertex indices: big levels get coarser cells.
constexpr int kMaxCellsAcross = 1024;

template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

void NavigationSystem::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void NavigationSystem::MeshDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) {}
// A future from std::async waits in its destructor, so a bake still on the worker finishes before
// this returns; it works on copies and reads no member.
NavigationSystem::~NavigationSystem() = default;

NavigationSystem& NavigationSystem::current() { return Engine::require("navigation").system<NavigationSystem>(); }

void NavigationSystem::sceneUnloading(Scene&) {
    clear();
    bakeDue_ = true;
}

// The started bake replaces the due flag: queries wait for it through takeBaking instead of baking
// again. Geometry and settings are copied into the task, so a later setSettings does not reach a
// bake already started.
void NavigationSystem::sceneLoaded(Scene& scene) {
    clear();
    bakeDue_ = false;
    ++bakeCount_;
    // The scenery is read here, on the game thread; the worker sees only its copy. A build
    // without threads bakes it on the next frame instead.
    baking_ = std::async(kThreads ? std::launch::async : std::launch::deferred,
                         [geometry = NavGeometry::fromScene(scene), s = settings_] { return bakeMesh(geometry, s); });
}

// Polls with a zero wait, so a running worker does not hold up the frame. A deferred task never
// reads as ready and has to be tested for by name; takeBaking then runs it right here.
void NavigationSystem::frameUpdate() {
    if (!baking_.valid()) return;
    const std::future_status status = baking_.wait_for(std::chrono::seconds(0));
    if (status == std::future_status::ready || status == std::future_status::deferred) takeBaking();
}

// get() empties the future, so later calls return at once until another load starts a bake.
void NavigationSystem::takeBaking() const {
    if (!baking_.valid()) return;
    Baked b = baking_.get();
    mesh_ = std::move(b.mesh);
    query_ = std::move(b.query);
    yOffset_ = b.yOffset;
}

void NavigationSystem::clear() {
    // A bake still running belongs to the scenery it was started for: it is waited for and dropped.
    if (baking_.valid()) baking_.get();
    // The query keeps a plain pointer to the mesh, so it goes first. yOffset_ may stay stale, as
    // it is read only once query_ is known to be set.
    query_.reset();
    mesh_.reset();
}

// Both sceneLoaded and bake drop the due flag whatever comes out, so a scene with nothing walkable
// is not baked again at each query.
void NavigationSystem::bakeIfDue() {
    takeBaking();
    if (bakeDue_) bake();
}

bool NavigationSystem::meshReady() const {
    takeBaking();
    return mesh_ != nullptr;
}

bool NavigationSystem::hasMesh() {
    bakeIfDue();
    return mesh_ != nullptr;
}

bool NavigationSystem::bake() { return bake(NavGeometry::fromScene(engine_.scene())); }

bool NavigationSystem::bake(const NavGeometry& geometry) {
    bakeDue_ = false;
    ++bakeCount_;
    clear();
    Baked b = bakeMesh(geometry, settings_);
    mesh_ = std::move(b.mesh);
    query_ = std::move(b.query);
    yOffset_ = b.yOffset;
    return mesh_ != nullptr;
}

// Touches no member, which lets the worker run it beside the game. Triangles become voxel spans,
// then regions, contours, polygons and Detour's tile data; each step reads earlier results, and a
// failed one returns an empty Baked.
NavigationSystem::Baked NavigationSystem::bakeMesh(const NavGeometry& geometry, const NavSettings& s) {
    // rcCalcBounds starts from the first vertex, so there has to be one.
    if (geometry.triangleCount() == 0) return {};

    rcConfig cfg{};
    rcCalcBounds(geometry.vertices().data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
    float across = std::max(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2]);
    // With the default 0.25 cells this holds up to 256 units across; a level 512 across gets 512 /
    // 1024 = 0.5.
    cfg.cs = std::max(s.cellSize, across / kMaxCellsAcross);
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Recast counts in cells. Height and radius round up and the climb rounds down, so rounding
    // favours a bigger, less agile walker: by default 20 cells of headroom, a climb of 4 and a
    // radius of 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Scenery thinner than half a cell across (one post, a flat sliver) has no
    // floor to walk on, and Recast writes outside a grid with no cells.
    if (cfg.width < 1 || cfg.height < 1) return {};

    rcContext ctx(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    // Starts all unwalkable; the marking below only raises triangles whose normal is within the
    // slope limit of straight up, so winding matters and a downward face stays unwalkable.
    std::vector<unsigned char> areas(geometry.triangleCount(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(), geometry.vertexCount(),
                            geometry.triangles().data(), geometry.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices().data(), geometry.vertexCount(), geometry.triangles().data(),
                              areas.data(), geometry.triangleCount(), *solid, cfg.walkableClimb))
        return {};
    // These filters need the raw spans, before the compact field is built. The first keeps low
    // steps walkable, the second drops ledges, the third drops spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // Inside a solid block, from its foot to just under its top: its top stays walkable.
    for (const NavGeometry::Solid& b : geometry.solids()) {
        // Runs after the erosion, so the cleared boxes are not widened by the radius, and before
        // the regions, which follow the areas. With default cells a block from 0 to 1 on each axis
        // clears 0.125 to 0.875 across and -0.1 to 0.8 in height.
        const float inset = cfg.cs * 0.5f;
        const float bmin[3] = {b.min.x + inset, b.min.y - cfg.ch, b.min.z + inset};
        const float bmax[3] = {b.max.x - inset, b.max.y - 2 * cfg.ch, b.max.z - inset};
        if (bmin[0] < bmax[0] && bmin[1] < bmax[1] && bmin[2] < bmax[2])
            rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
    }
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return {};
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};
    if (poly->npolys == 0) return {};
    // The default query filter refuses polygons without flags.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants the walker in world units here, not the cell counts Recast took.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds; before that it is still
    // ours to free.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return {};
    }
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) return {};
    Baked out;
    out.mesh = std::move(mesh);
    out.query = std::move(query);
    out.yOffset = cfg.ch;
    return out;
}

// Searches boxes of growing reach: for maxDistance 10 they are 2, 8 and then 10. A point in a
// box's corner can be 2.5 away at reach 2 while a nearer one lies just outside the box, so the
// search widens before it accepts.
std::optional<Vec3> NavigationSystem::samplePosition(Vec3 point, float maxDistance) {
    bakeIfDue();
    // Negated so that a NaN distance is refused too.
    if (!query_ || !(maxDistance >= 0) || !isFinite(point)) return std::nullopt;
    Vec3 p = toMesh(point);
    dtQueryFilter filter;
    // A big search box costs a visit to every polygon in it, and the nearest
    // point is usually close: search near first and widen only when needed.
    for (float reach = std::min(maxDistance, kFirstSearchReach);; reach = std::min(maxDistance, reach * 4)) {
        float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        float nearest[3];
        // Success with no polygon means nothing was in the search box.
        if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, &filter, &ref, nearest))) return std::nullopt;
        if (ref != 0) {
            Vec3 found = fromMesh(toVec(nearest));
            // Anything nearer than a point found within this reach was in the box too.
            if (distance(found, point) <= reach) return found;
        }
        if (reach >= maxDistance) return std::nullopt;
    }
}

NavPath NavigationSystem::calculatePath(Vec3 from, Vec3 to) {
    bakeIfDue();
    ++pathCount_;
    NavPath out;
    if (!query_ || !isFinite(from) || !isFinite(to)) return out;
    dtQueryFilter filter;
    Vec3 a = toMesh(from), b = toMesh(to);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query_->findNearestPoly(&a.x, kPathSnapExtents, &filter, &startRef, start)) || !startRef)
        return out;
    if (dtStatusFailed(query_->findNearestPoly(&b.x, kPathSnapExtents, &filter, &endRef, end)) || !endRef) return out;

    // Room for the longest path, made once per thread: paths are asked for
    // several times a second per character, and Detour writes before it reads.
    thread_local std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return out;
    // The second test also catches a route cut off at kMaxPathPolys. The end then moves to the
    // nearest point of the last polygon reached, or the corners would aim at a place the route
    // does not get to.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    if (partial) query_->closestPointOnPoly(polys[count - 1], end, end, nullptr);

    thread_local std::vector<float> corners(static_cast<size_t>(kMaxPathPolys) * 3);
    thread_local std::vector<unsigned char> flags(kMaxPathPolys);
    thread_local std::vector<dtPolyRef> refs(kMaxPathPolys);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys.data(), count, corners.data(), flags.data(),
                                                refs.data(), &cornerCount, kMaxPathPolys)))
        return out;
    for (int i = 0; i < cornerCount; ++i) out.corners.push_back(fromMesh(toVec(&corners[static_cast<size_t>(i) * 3])));
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

}  // namespace engine
