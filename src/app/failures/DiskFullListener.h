#pragma once

#include "app/failures/NoticePopup.h"

namespace quimbrell {

class DataManager;
class LoadingManager;

struct DiskFullPopupData : PopupData {
  enum class Type { AllocationError, BufferUsed };

  Type ErrorType = Type::AllocationError;
};

class DiskFullPopup : public PopupOf<DiskFullPopupData, NoticePopup> {
 public:
  void OnOutsideClick() override;
};

// Watches the disk reserve. It warns, once, when the reserve cannot be made or is being used, and stops local
// saving when half of it is gone.
class DiskFullListener : public engine::Component {
 private:
  void OnStart() override;
  void OnNumberOfBlockChanged(int blockCount);
  void OnActiveSceneChanged();

  void StopSaving();
  engine::Routine StopSavingAtEndOfFrame();
  engine::Routine RequestPopup(DiskFullPopupData::Type type);

  engine::Inject<PopupManager> popupManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<LoadingManager> loadingManager;

  bool isFired = false;
};

}  // namespace quimbrell
