#pragma once

#include "engine/scene/Component.h"

namespace Match3Editor {

// Tab moves the keys from a text field of the editor to the next one of its panel, from the last to the
// first.
class InputFieldManager : public engine::Component {
 private:
  void OnUpdate() override;
};

}  // namespace Match3Editor
