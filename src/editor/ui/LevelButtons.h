#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace Match3Editor {

// The editor's bar: play, new, new random, save, load last, test, server, tutorial and board areas.
class LevelButtons : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Ref<engine::Button> StartMatch3;
  engine::Ref<engine::Button> New;
  engine::Ref<engine::Button> NewRandom;
  engine::Ref<engine::Button> Save;
  engine::Ref<engine::Button> LoadLast;
  engine::Ref<engine::Button> StartTest;
  engine::Ref<engine::Button> Server;
  engine::Ref<engine::Button> Tutorial;
  engine::Ref<engine::Button> MultiBoard;
};

}  // namespace Match3Editor
