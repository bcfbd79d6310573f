#pragma once

#include "engine/scene/Component.h"

namespace NimbCore {

// Asks the system to end the game once it has been in the background for half a minute.
class BackgroundTerminationScheduler : public engine::Component {
 private:
  void OnAwake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { OnApplicationPause(true); }
};

}  // namespace NimbCore
