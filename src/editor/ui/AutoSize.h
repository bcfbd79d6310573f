#pragma once

#include "engine/scene/Component.h"

namespace Match3Editor {

// The zoom of the editor's grid, by the mouse wheel: never above 1, never below 0.4.
class AutoSize : public engine::Component {
 public:
  // By a wheel's amount, positive to zoom in and negative to zoom out.
  void Inc(float amount);
  void Dec(float amount);
  float Scale() const;
  void SetScale(float scale);
};

}  // namespace Match3Editor
