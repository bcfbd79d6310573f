/*
 * Changes one coordinate of a node's pose and leaves the others alone. Positions and Euler angles
 * are read whole, altered through the Replace functions and written back with a setter, while
 * local positions and scales are changed in place. The node is dereferenced unchecked, so it must
 * not be null, except for GetHierarchyPathList.
 */
#pragma once

#include <string>
#include <vector>

#include "core/extensions/JoxVectorExtensions.h"
#include "engine/scene/Node.h"

namespace engine {
// A declaration is enough for the references below; the source file includes the full type.
class RectTransform;
}

// One coordinate of a pose at a time, and views of the hierarchy.
namespace quimbrell {

using NodeRef = engine::Ref<engine::Node>;

inline float GetPositionX(NodeRef node) { return node->Position().x; }
inline float GetPositionY(NodeRef node) { return node->Position().y; }
inline float GetPositionZ(NodeRef node) { return node->Position().z; }
// The setter takes a whole vector, so y and z are read first and passed back unchanged.
inline void SetPositionX(NodeRef node, float x) { node->SetPosition(ReplaceX(node->Position(), x)); }
inline void SetPositionY(NodeRef node, float y) { node->SetPosition(ReplaceY(node->Position(), y)); }
inline void SetPositionZ(NodeRef node, float z) { node->SetPosition(ReplaceZ(node->Position(), z)); }

inline void SetEulerX(NodeRef node, float x) { node->SetEulerAngles(ReplaceX(node->EulerAngles(), x)); }
inline void SetEulerY(NodeRef node, float y) { node->SetEulerAngles(ReplaceY(node->EulerAngles(), y)); }
inline void SetEulerZ(NodeRef node, float z) { node->SetEulerAngles(ReplaceZ(node->EulerAngles(), z)); }

// This writes straight to the node's field, with no setter call in between.
inline void SetLocalPositionX(NodeRef node, float x) { node->localPosition.x = x; }
inline void SetLocalPositionY(NodeRef node, float y) { node->localPosition.y = y; }
inline void SetLocalPositionZ(NodeRef node, float z) { node->localPosition.z = z; }
inline void SetLocalScaleX(NodeRef node, float x) { node->localScale.x = x; }
inline void SetLocalScaleY(NodeRef node, float y) { node->localScale.y = y; }
inline void SetLocalScaleZ(NodeRef node, float z) { node->localScale.z = z; }

void SetAnchoredPositionX(engine::RectTransform& rect, float x);
void SetAnchoredPositionY(engine::RectTransform& rect, float y);

// They are still there until the end of the frame.
void RemoveChildren(NodeRef node);

inline std::string GetHierarchyPath(NodeRef node) { return node->Path(); }
std::vector<NodeRef> GetHierarchyPathList(NodeRef node);  // from the root down
inline std::vector<NodeRef> GetChildrenList(NodeRef node) { return node->Children(); }
// The answer is IsActive's own; the parents are not walked here.
inline bool IsSelfAndParentActive(NodeRef node) { return node->IsActive(); }

}  // namespace quimbrell
