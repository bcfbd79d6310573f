#pragma once

#include "engine/scene/Node.h"

namespace quimbrell {

class MapAreaComponent;
class MapItemVisualController;
class Table;

// The root of one map item.
class MapItemBase : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<MapAreaComponent> Area() const { return _area; }
  engine::Ref<MapItemVisualController> VisualController() const { return _visualController; }

  // Template preparation: finds the area above and the visual controller below, and prepares that.
  void PreProcess();

  // Set by a table when it first creates its coin; otherwise empty.
  engine::Ref<Table> Table;

 private:
  void OnAwake() override;

  engine::Ref<MapItemVisualController> _visualController;
  engine::Ref<MapAreaComponent> _area;
};

}  // namespace quimbrell
