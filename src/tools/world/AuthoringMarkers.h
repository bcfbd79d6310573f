#pragma once

#include "engine/scene/Node.h"

namespace engine {
class NavMeshData;
class NavMeshSurface;
}  // namespace engine

namespace quimbrell {

// Markers that the authoring tools read to draw locators and box colliders; the game draws neither.
class LocatorGizmoHelper : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::string editorPrefLocatorGizmoEnabledStatus = "EditorPrefLocatorGizmoEnabledStatus";
  engine::Color gizmoColor{1, 0.92f, 0.016f, 1};
};

class BoxColliderGizmoHelper : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  std::string editorPrefBoxColliderGizmoEnabledStatus = "EditorPrefBoxColliderGizmoEnabledStatus";
};

// Binds baked navigation data to the surface beside it, whenever its values change while authoring.
class NavMeshLocator : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void OnFieldsChanged() override;
  // Nothing to do in the game.
  void LocateNavMeshData() {}

  std::string NavMeshDataPath;
  engine::Ref<engine::NavMeshSurface> NavMeshSurface;
  std::shared_ptr<engine::NavMeshData> NavMeshData;
};

}  // namespace quimbrell
