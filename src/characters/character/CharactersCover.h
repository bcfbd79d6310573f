#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace quimbrell {

class CharacterManager;

// Hides the café's characters and butterflies, under its key, for as long as its node lives: for a popup
// that covers the café. Outside the main scene it does nothing.
class CharactersCover : public engine::Component {
 public:
  std::string key;

 private:
  void OnStart() override;
  void OnDestroy() override;

  engine::InjectOptional<CharacterManager> characters;
  bool hidden = false;
};

// The one line a popup needs, in its OnStart: HideCharactersWhileOpen(*node, "BankPopup").
void HideCharactersWhileOpen(engine::Node& node, std::string key);

}  // namespace quimbrell
