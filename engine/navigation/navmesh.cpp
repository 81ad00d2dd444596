/*
 * Forwards each static call to the current engine's NavigationSystem and keeps no state of its
 * own.
 */
#include "engine/navigation/navmesh.h"

#include "engine/navigation/navigationsystem.h"

namespace engine {

std::optional<Vec3> NavMesh::samplePosition(Vec3 point, float maxDistance) {
    return NavigationSystem::current().samplePosition(point, maxDistance);
}

NavPath NavMesh::calculatePath(Vec3 from, Vec3 to) { return NavigationSystem::current().calculatePath(from, to); }

NavSettings NavMesh::settings() { return NavigationSystem::current().settings(); }

// Only stores the values; the existing mesh stays as it is.
void NavMesh::setSettings(const NavSettings& s) { NavigationSystem::current().setSettings(s); }

bool NavMesh::bake() { return NavigationSystem::current().bake(); }

// Can itself trigger a bake when one is due.
bool NavMesh::hasMesh() { return NavigationSystem::current().hasMesh(); }

}  // namespace engine
