#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// Lets an animator go on where it was when its object is activated again, instead of starting over.
// Name it before the animator, which forgets its state when it hears of the deactivation.
class AnimatorResumer : public engine::Component {
 private:
  void OnEnable() override;
  void OnDisable() override;

  std::map<std::string, float> m_Parameters;
  std::string m_State;
  float m_NormalizedTime = 0;
};

}  // namespace Match3
