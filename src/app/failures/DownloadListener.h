#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

class PopupManager;
class StatusInfo;

// Shows DownloadingPopup while bundles are fetched on demand, and NoConnectionPopup in its place when one of
// them could not be had.
class DownloadListener : public engine::Object, public engine::IInitializable {
 public:
  void Initialize() override;

 private:
  void OnStatus(const StatusInfo& status);
  void OnQueueEnded(const StatusInfo& status);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<PopupManager> popupManager;

  std::optional<std::vector<std::string>> failedBeforeQueue;  // set while one runs
};

}  // namespace quimbrell
