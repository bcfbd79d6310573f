/*
 * Declares a display that keeps no count of its own: each refresh reads the life managers anew and
 * switches between the limited and the unlimited view.
 */
#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}  // namespace engine

namespace quimbrell {

class LifeManager;
class TimeDifferenceUI;
class UnlimitedTypeManager;

// The lives counter of the success popup.
class LevelSuccessHud : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  // Also the handler of life updates, so it must bear repeated calls.
  void Refresh();

  engine::Inject<LifeManager> lifeManager;
  engine::Inject<UnlimitedTypeManager> unlimited;

  engine::Ref<engine::Node> InfiniteImage;
  engine::Ref<engine::Label> Life;
  engine::Ref<TimeDifferenceUI> Time;
};

}  // namespace quimbrell
