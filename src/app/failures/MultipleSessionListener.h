#pragma once

#include "app/failures/NoticePopup.h"

namespace quimbrell {

class DataManager;

class MultipleSessionPopup : public NoticePopup {
 public:
  void OnOutsideClick() override;
};

// Stops the game when the same player is found playing elsewhere. This backend never reports that.
class MultipleSessionListener {
 public:
  void OnMultipleSession();

 private:
  engine::Inject<DataManager> dataManager;
  engine::Inject<PopupManager> popupManager;
};

}  // namespace quimbrell
