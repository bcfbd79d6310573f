#pragma once

#include "core/popups/BasePopup.h"
#include "data/sections/SerializableData.h"

namespace engine {
class Label;
class Toggle;
}  // namespace engine

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class DataManager;

struct LoadDataSelectionPopupData : PopupData {
  SectionMap dataLocal;
  SectionMap dataRemote;
  engine::Action<bool> chooseFunction;  // true for the local save
};

// Has the player choose between the local and the cloud save. Only a choice closes it.
class DataSelectionPopup : public PopupOf<LoadDataSelectionPopupData> {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override {}

 private:
  void OnStart() override;
  void Choose();
  void TakeCloudSave();

  engine::Inject<DataManager> dataManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  engine::Ref<engine::Button> ChooseButton;
  engine::Ref<engine::Toggle> LocalToggle, RemoteToggle;  // in one group
  engine::Ref<engine::Label> LocalLevel, RemoteLevel;
  engine::Ref<engine::Label> LocalCoin, RemoteCoin;

  bool _isDifferentDevice = false;
};

}  // namespace quimbrell
