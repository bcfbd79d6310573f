#pragma once

#include "editor/content/Level.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}  // namespace engine

namespace Match3Editor {

class ServerLoadPanel;

// One stored level in the server panel's list: its number, owner and record id. A click hands it to the
// panel, which fills its fields from it.
class ServerLevelItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const Level& level, engine::Ref<ServerLoadPanel> panel);

  engine::Ref<engine::Label> Text;
  Level Data;

 private:
  void OnAwake() override;

  engine::Ref<ServerLoadPanel> panel;
};

}  // namespace Match3Editor
