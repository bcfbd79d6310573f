#pragma once

#include "app/failures/NoticePopup.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Slider;
}

namespace quimbrell {

class AssetBundleManager;
class LocalizedLabelUI;
class StatusInfo;

// The progress of the download queue. It stays, saying that all is done, until the player closes it.
class DownloadingPopup : public NoticePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override;

 private:
  void OnStart() override;
  void Apply(const StatusInfo& status);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<AssetBundleManager> assetBundleManager;

  engine::Ref<LocalizedLabelUI> InfoText;
  engine::Ref<engine::Slider> Bar;
  bool _isDownloading = true;
};

}  // namespace quimbrell
