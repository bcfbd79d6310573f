/*
 * Registers three authoring components and names their fields for the archive. Only NavMeshLocator
 * acts, passing its data on to a surface.
 */
#include "tools/world/AuthoringMarkers.h"

#include "engine/scene/Node.h"
#include "engine/world/NavMesh.h"

namespace quimbrell {

ENGINE_COMPONENT(LocatorGizmoHelper);
ENGINE_COMPONENT(BoxColliderGizmoHelper);
ENGINE_COMPONENT(NavMeshLocator);

void LocatorGizmoHelper::Fields(engine::Archive& a) {
  a("editorPrefLocatorGizmoEnabledStatus", editorPrefLocatorGizmoEnabledStatus);
  a("gizmoColor", gizmoColor);
}

void BoxColliderGizmoHelper::Fields(engine::Archive& a) {
  a("editorPrefBoxColliderGizmoEnabledStatus", editorPrefBoxColliderGizmoEnabledStatus);
}

void NavMeshLocator::Fields(engine::Archive& a) {
  a("NavMeshDataPath", NavMeshDataPath);
  a("NavMeshSurface", NavMeshSurface);
  a("NavMeshData", NavMeshData);
}

void NavMeshLocator::OnFieldsChanged() {
  // Looks on the same object only when no surface is set, so one already assigned is kept.
  if (!NavMeshSurface) NavMeshSurface = node->Get<engine::NavMeshSurface>();
  // Empty data is passed on too.
  if (NavMeshSurface) NavMeshSurface->mesh = NavMeshData;
}

}  // namespace quimbrell
