#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

class ContainerController;
class ContainerModel;

// Decides which parts of a piece are shown, and which of their idle animations run.
class ContainerView : public engine::Component {
 public:
  void SetModel(ContainerModel* newModel, engine::Ref<ContainerController> newController);
  void UpdateView();

 private:
  void UpdateDrop();
  void UpdateObstacles();

  ContainerModel* model = nullptr;
  engine::Ref<ContainerController> controller;
};

}  // namespace Match3
