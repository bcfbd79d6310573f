#pragma once

#include "engine/render/Visual.h"

namespace engine {

// Everything in the scenes that is seen or touched, back to front. Drawing and picking read the same list,
// so a touch always lands on what is on top.
class DrawList {
 public:
  enum class Purpose { Drawing, Picking };

  struct Item {
    Visual* visual;  // none for a group
    Brush brush;
    const Sorting* sorting;  // none: in the order of the hierarchy
    Masking masking = Masking::None;
    bool hasMasks = false;
  };

  // An item as one camera, or the overlay, shows it.
  struct Step {
    const Item* item;
    int view;
  };

  // Valid until the scenes change. It allocates only when it grows.
  void Build(Purpose newPurpose);

  std::span<const Step> Steps() const { return steps; }
  const Mat4& WorldToScreen(const Step& step) const { return views[step.view]; }
  Color Background() const;
  std::span<const Item> Masks() const { return masks; }
  // The nearest group, from this one outwards, that holds masks; -1 for the scene itself.
  int MaskScope(int group) const;
  bool IsWithin(int group, int outer) const;

  // For visuals, while the list is built.
  bool IsForDrawing() const { return purpose == Purpose::Drawing; }
  void Add(Visual& visual, const Brush& brush, const Sorting* sorting = nullptr,
           Masking masking = Masking::None);
  void AddMask(Visual& visual, const Brush& brush);
  // What is added with this brush from now on is sorted within the group.
  void OpenGroup(Brush& brush, const Sorting* sorting);

 private:
  struct Key {
    auto operator<=>(const Key&) const = default;

    int group, layer, order;
    float nearness;
    int index;
  };

  void Visit(const Node& node, Brush brush);
  void AddView(const Camera* camera);
  std::optional<Key> KeyOf(int index, const Camera* camera) const;
  void AddSteps(int group);

  Purpose purpose = Purpose::Drawing;
  std::vector<Item> items;
  std::vector<Item> masks;
  std::vector<Visual*> nodeVisuals;
  std::vector<const Camera*> cameras;
  std::vector<Key> keys;
  std::vector<Mat4> views;
  std::vector<Step> steps;
};

}  // namespace engine
