#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

// The black bars that hide a notch. No device is known to have one, so only a cheat shows them.
class SafeAreaManager : public BaseManager {
 public:
  void Fields(engine::Archive& a) override;

  void EnableBlackBars() { ShowBlackBars(true); }
  void DisableBlackBars() { ShowBlackBars(false); }

  bool HasNotch = false;
  bool HasBlackBar = false;

 private:
  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override { co_return SetManagerReady(); }
  void ShowBlackBars(bool show);

  engine::Ref<engine::Node> _blackBars;  // may be absent
};

}  // namespace quimbrell
