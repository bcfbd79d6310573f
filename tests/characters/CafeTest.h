#pragma once

#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "engine/world/NavMesh.h"
#include "tests/support/GameTest.h"

namespace quimbrell {

// The real game's managers and content, with a main scene of the café's characters only, on a floor of
// 12 by 12 (x and z from −6 to 6) that the test bakes. More markup may go before the scene with Open.
class CafeTest : public GameTest {
 protected:
  void Open(std::string_view sceneNodes = "", std::string_view markup = "");
  ~CafeTest() override;

  engine::Ref<Character> Create(const std::string& name, const std::string& templateName = "");
  template <class T>
  engine::Ref<T> Scene() {
    return engine::Container::Current()->Resolve<T>();
  }
  // Steps until the character has stopped walking; false when it has not after the time.
  [[nodiscard]] bool WalkEnds(const engine::Ref<Character>& character, double seconds = 30);

  std::shared_ptr<engine::NavMesh> floor;
};

}  // namespace quimbrell
