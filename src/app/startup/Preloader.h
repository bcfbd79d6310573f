#pragma once

#include "app/startup/LoadingStatistics.h"
#include "app/startup/ProgressTracker.h"
#include "engine/animation/Tween.h"
#include "engine/render/Texture.h"

namespace engine {
class Animator;
class Button;
class Image;
class Label;
class Slider;
}  // namespace engine

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class AdsManager;
class AreaDataManager;
class AssetBundleManager;
class PreloaderFacebookButton;
class PrivacyPopup;
class DataDiskDependency;
class DataManager;
class LocalizedLabelUI;
class PopupManager;
class StatusInfo;

// The title screen. It waits for the managers, brings the main scene up underneath itself, and gives way to
// it when the player presses Play. No wait has a time-out.
class Preloader : public engine::Component {
 public:
  // A scene that opens in place of the title and the main scene once the managers are ready: the editor's.
  static inline std::string openInstead;

  // Has the art of the title's first frames decoded on another thread while the window opens, before the
  // first frame. What comes with Play is decoded once the café is ready.
  static void DecodeArtAhead();
  // Has the piece of music that the main scene plays first decoded on another thread, from the title's first
  // frame on, so that the main scene's start does not wait for it. Before that frame the decoder would take
  // the processor from the window's opening.
  static void DecodeMusicAhead();

  void Fields(engine::Archive& a) override;

 private:
  void OnAwake() override;
  void OnStart() override { Run(Start()); }
  void OnApplicationPause(bool paused) override;

  engine::Routine Start();
  void PrepareParameters();
  engine::Routine WaitAllManagers();
  engine::Routine LoadMainScene();
  void OnNimbManagerReady();
  void OnDataManagerReady();
  void StartCachingAreas();
  int CoreRequestCount() const;

  engine::Routine ProgressUpdate();
  engine::Tween MoveSlider(float value, float duration);
  void OnAssetStatusUpdated(const StatusInfo& status);
  void OnConnectionLoss();
  void OfferRestart(const char* source);

  void OnMainSceneReady();
  engine::Routine Finish();
  engine::Routine DecodeCafeAhead();
  bool IsConsentOpening() const;
  void TellOfUnreadableSave(const std::filesystem::path& folder);
  void OnPlayButtonClicked();
  engine::Routine HandOver();
  bool IsCafeDecoding() const;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<AreaDataManager> areaDataManager;
  engine::Inject<AssetBundleManager> assetBundleManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<AdsManager> adsManager;
  engine::Inject<DataDiskDependency> diskDependency;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<LocalizedLabelUI> loading;
  engine::Ref<engine::Label> playerId;
  engine::Ref<engine::Label> contentVersion;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Button> playButton;
  engine::Ref<PrivacyPopup> consent;  // on a first start
  engine::Ref<PreloaderFacebookButton> facebookButton;
  engine::Ref<engine::Button> agebt;
  engine::Ref<engine::Node> age;  // the age notice
  engine::Ref<engine::Button> ageCloseButton;
  engine::Ref<engine::Image> Fade;
  engine::Ref<engine::Animator> BackgroundAnimator;
  engine::Ref<engine::Animator> CanvasAnimator;

  ProgressTracker _progressTracker{"Preloader"};
  std::optional<float> _downloadingProgress;  // while there is a download, the bar shows that alone
  engine::RoutineHandle _progressUpdateRoutine;
  int _areaLeft = 0;                     // area locator templates still warming up
  engine::Ref<engine::Node> mainCamera;  // the main scene's, kept off until Play
  // Asked ahead under the title, which the café's first frame waits for.
  std::vector<std::weak_ptr<const engine::Texture>> _cafePictures;
  LoadingStatistics statistics;
};

}  // namespace quimbrell
