#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Match3Editor {

// Tab moves the keys from a text field of the editor to the next one of its list, from the last to the first.
// The lists are the main panels', the board areas', the tutorial's and the server's, each the shown fields
// below its nodes in order; a field in none of them is left alone.
class InputFieldManager : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnUpdate() override;

  std::vector<engine::Ref<engine::Node>> mainInputs;
  std::vector<engine::Ref<engine::Node>> multiBoardInputs;
  std::vector<engine::Ref<engine::Node>> tutorialInputs;
  std::vector<engine::Ref<engine::Node>> serverInputs;
};

}  // namespace Match3Editor
