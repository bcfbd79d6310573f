/*
 * Flattens the scene trees into a list of items, then turns that list into drawing steps for each
 * camera in order of depth and, last, for the overlay. Visit lets visuals append items, masks and
 * groups; AddView then sorts keys, not the items themselves. Items refer to their group by index
 * and steps point into the item vector, so nothing may be added or moved once the first view is
 * made.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"

namespace engine {

void DrawList::Build(Purpose newPurpose) {
  purpose = newPurpose;
  items.clear();
  masks.clear();
  views.clear();
  steps.clear();
  for (const auto& scene : Scenes::All()) {
    for (const auto& root : scene->Roots()) {
      if (root->DrawnComponentCountWithin() > 0) Visit(*root, {});
    }
  }

  cameras.clear();
  for (const Camera* camera : Camera::All()) {
    // Cameras of equal depth stay in the order they come: depths 0, 1, 0 give the first, the
    // third, then the second.
    cameras.insert(std::ranges::upper_bound(cameras, camera->depth, {}, &Camera::depth), camera);
  }
  for (const Camera* camera : cameras) AddView(camera);
  AddView(nullptr);
}

void DrawList::Visit(const Node& node, Brush brush) {
  if (!node.IsActive()) return;
  // One vector serves the whole recursion and a child clears it, so both loops over it must end
  // before the children are visited.
  nodeVisuals.clear();
  // As far as the last drawn component: the behaviour on a node tends to come after what is seen of it.
  const auto& components = node.ComponentList();
  int toFind = node.DrawnComponentCount();
  for (auto component = components.begin(); toFind > 0 && component != components.end(); ++component) {
    if (!(*component)->IsDrawn()) continue;
    --toFind;
    Visual* visual = static_cast<Visual*>(component->get());
    // Leaves out the whole subtree, even if this visual is disabled. Nothing of the node has been
    // enlisted yet.
    if (visual->HidesNode()) return;
    if (visual->IsEnabled()) nodeVisuals.push_back(visual);
  }

  brush.toWorld *= node.LocalMatrix();
  // All visuals style the brush before one enlists, so a later component's style also reaches the
  // items of an earlier one.
  for (Visual* visual : nodeVisuals) visual->Style(brush, *this);
  // Picking carries on at zero alpha, so what is fully transparent is still listed for touches.
  if (IsForDrawing() && brush.alpha <= 0) return;
  for (Visual* visual : nodeVisuals) visual->Enlist(brush, *this);
  // A subtree that draws nothing, such as the locators and the areas of behaviour, is passed by unvisited.
  for (const auto& child : node.ChildList()) {
    if (child->DrawnComponentCountWithin() > 0) Visit(*child, brush);
  }
}

void DrawList::Add(Visual& visual, const Brush& brush, const Sorting* sorting, Masking masking) {
  items.push_back({&visual, brush, sorting, masking});
}

void DrawList::AddMask(Visual& visual, const Brush& brush) {
  masks.push_back({&visual, brush});
  if (brush.group >= 0) items[brush.group].hasMasks = true;
}

void DrawList::OpenGroup(Brush& brush, const Sorting* sorting) {
  // The group's item keeps the brush as it was, which links it to the group outside. A group's
  // index is thus higher than that of the one around it, which lets IsWithin stop early.
  items.push_back({nullptr, brush, sorting});
  brush.group = int(items.size()) - 1;
}

Color DrawList::Background() const {
  return cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->background;
}

int DrawList::MaskScope(int group) const {
  while (group >= 0 && !items[group].hasMasks) group = items[group].brush.group;
  return group;
}

bool DrawList::IsWithin(int group, int outer) const {
  while (group > outer) group = items[group].brush.group;
  return group == outer;
}

void DrawList::AddView(const Camera* camera) {
  // Must come before the keys, since KeyOf measures depth with the newest view.
  views.push_back(camera ? camera->WorldToScreenMatrix() : Mat4(1));
  keys.clear();
  for (int index = 0; index < int(items.size()); ++index) {
    if (const std::optional<Key> key = KeyOf(index, camera)) keys.push_back(*key);
  }
  std::ranges::sort(keys);
  AddSteps(-1);
}

std::optional<DrawList::Key> DrawList::KeyOf(int index, const Camera* camera) const {
  const auto& [visual, brush, sorting, masking, hasMasks] = items[index];
  if ((brush.space == Brush::Space::Overlay) != !camera) return std::nullopt;
  if (brush.camera && brush.camera != camera) return std::nullopt;
  if (!sorting) return Key{brush.group, 0, 0, 0, index};
  if (!camera) return Key{brush.group, 0, sorting->order, 0, index};

  // A group's layer decides whether its members are seen.
  const std::optional<int> rank = camera->RankOf(sorting->layer);
  if (!rank && brush.group < 0) return std::nullopt;
  // Depth is negated to put the far first: 5 becomes -5 and sorts before 2, as -2. NaN would break
  // the order that sorting needs, so it counts as 0.
  const float depth = (views.back() * brush.toWorld[3]).z;
  return Key{brush.group, rank.value_or(0), sorting->order, std::isnan(depth) ? 0 : -depth, index};
}

void DrawList::AddSteps(int group) {
  // Keys sort by group first, so a group's members lie side by side. They are stepped through
  // where the group itself stands; members of a group without a key are never reached.
  for (const Key& key : std::ranges::equal_range(keys, group, {}, &Key::group)) {
    if (items[key.index].visual) {
      steps.push_back({&items[key.index], int(views.size()) - 1});
    } else {
      AddSteps(key.index);
    }
  }
}

}  // namespace engine
