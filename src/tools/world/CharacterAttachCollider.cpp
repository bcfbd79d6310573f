/*
 * Reads the box colliders of one hierarchy into a list and writes such a list onto another,
 * matching parts by name. To copy, pass the source's GetCurrentData to the target's UpdateData.
 */
#include "tools/world/CharacterAttachCollider.h"

#include "core/extensions/JoxSceneObjectExtensions.h"
#include "engine/input/Collider.h"

namespace quimbrell {

ENGINE_COMPONENT(CharacterAttachCollider);

void TransformColliderData::Fields(engine::Archive& a) {
  a("ChildName", ChildName);
  a("BoundsCenter", BoundsCenter);
  a("BoundsSize", BoundsSize);
}

void CharacterAttachCollider::Fields(engine::Archive& a) { a("List", List); }

const std::vector<TransformColliderData>& CharacterAttachCollider::GetCurrentData() {
  // Replaces the old entries, even when no box is found. The returned reference is to List itself,
  // so the next call changes it.
  List.clear();
  for (const auto& box : node->GetAllInChildren<engine::BoxCollider>(true))
    List.push_back({.ChildName = box->node->name, .BoundsCenter = box->center, .BoundsSize = box->size});
  return List;
}

void CharacterAttachCollider::UpdateData() {
  for (const TransformColliderData& entry : List) {
    const engine::Ref<engine::Node> part = FindDeepChild(*node, entry.ChildName);
    // A part this character lacks is passed over.
    if (!part) continue;
    const engine::Ref<engine::BoxCollider> box = part->GetOrAdd<engine::BoxCollider>();
    box->center = entry.BoundsCenter;
    box->size = entry.BoundsSize;
  }
}

void CharacterAttachCollider::UpdateData(const std::vector<TransformColliderData>& list) {
  List = list;
  UpdateData();
}

}  // namespace quimbrell
