#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// Reports every exception that reaches the log. For staff, and in a share of all runs, it also stops the
// game.
class GlobalExceptionHandler : public engine::Component {
 private:
  void OnAwake() override;
  void OnStart() override;
  void AdoptBackendRatio();
  void Decide(int ratio);
  void HandleException(const engine::LogMessage& message);

  engine::Inject<NimbCore::NimbManager> nimbManager;

  bool _showErrorPopup = false;  // in this run, to those who are not staff
};

}  // namespace quimbrell
