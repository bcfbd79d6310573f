#pragma once

#include "core/popups/BasePopup.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// The screen of a version that may no longer be played. There is no way past it.
class VersionUpdatePopup : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Ref<engine::Button> UpdateButton;
};

// Mentions that there is a newer version.
class VersionReminderPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override { Close(); }

 private:
  void OnStart() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Ref<engine::Button> UpdateButton;
  engine::Ref<engine::Button> CloseButton;
};

}  // namespace quimbrell
