#pragma once

#include <map>

#include "engine/scene/Component.h"

namespace quimbrell {

// Shows a character's props (a phone, a tray, a cup) by item id. The props are the children of the
// node "Props" that carry a PropItem.
class CharacterRendererController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void HideAll();
  void ShowItem(int id);
  void Validate();

  std::map<int, engine::Ref<engine::Node>> ItemMeshs;

 private:
  void OnAwake() override { Validate(); }
};

// Marks a prop of a character with its item id.
class PropItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("id", id); }
  int id = 0;
};

}  // namespace quimbrell
