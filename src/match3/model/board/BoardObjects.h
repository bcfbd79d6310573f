#pragma once

#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"

// How the board's managers come by their views, and get rid of them.
namespace Match3 {

inline engine::Ref<engine::Node> SpawnAt(const std::shared_ptr<engine::Template>& original,
                                         SquarePosition position, engine::Ref<engine::Node> parent) {
  return engine::Pool::Of(original)->Spawn(WorldPositionOf(position), parent);
}

// Inside another view, where it follows that one's animation.
inline engine::Ref<engine::Node> SpawnInside(const std::shared_ptr<engine::Template>& original,
                                             engine::Ref<engine::Node> parent) {
  const auto object = engine::Pool::Of(original)->Spawn(engine::Vec3(0), parent);
  object->localPosition = engine::Vec3(0);
  return object;
}

// Returns every pooled child to its pool.
inline void DespawnChildren(const engine::Node& root) {
  for (const auto& child : root.Children()) {
    if (engine::Pool::IsSpawned(child)) engine::Pool::Despawn(child);
  }
}

// For pooled children that may be in the middle of an animation, and so are not fit to be used again.
inline void DiscardChildren(const engine::Node& root) {
  for (const auto& child : root.Children()) {
    if (!engine::Pool::IsSpawned(child)) continue;
    child->Destroy();
    child->SetActive(false);
  }
}

}  // namespace Match3
