#include "engine/render/Visual.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

// Joins the group that the brush is in, or leaves a camera's canvas for the layer that it names.
// Returns what it is then sorted by.
const Sorting* Join(Brush& brush, const Sorting& sorting) {
  if (brush.space == Brush::Space::World) return &sorting;
  if (brush.space == Brush::Space::Overlay || sorting.layer.empty()) return nullptr;
  brush.space = Brush::Space::World;
  brush.group = -1;
  return &sorting;
}

}  // namespace

ENGINE_COMPONENT(SortingGroup);

void Sorting::Fields(Archive& a) {
  a("sortingLayer", layer);
  a("order", order);
}

Mat4 Brush::WorldToScreen() const { return camera ? camera->WorldToScreenMatrix() : Mat4(1); }

void Drawable::Fields(Archive& a) {
  a("tint", color);
  a("look", look);
  a("masking", masking);
}

void Renderer::Fields(Archive& a) {
  Drawable::Fields(a);
  sorting.Fields(a);
}

void Renderer::Enlist(const Brush& brush, DrawList& list) {
  if (!list.IsForDrawing()) return;
  Brush own = brush;
  const Sorting* sortedBy = Join(own, sorting);
  list.Add(*this, own, sortedBy, masking);
}

void SortingGroup::Style(Brush& brush, DrawList& list) { list.OpenGroup(brush, Join(brush, sorting)); }

}  // namespace engine
