#include "app/startup/Preloader.h"
#include "liveops/tournaments/TournamentManager.h"

#include "app/SceneFlow.h"
#include "app/failures/NoConnectionPopup.h"
#include "app/failures/RestartPrompt.h"
#include "app/mainscene/MainSceneSounds.h"
#include "app/saving/DataDiskDependency.h"
#include "app/startup/PrivacyPopup.h"
#include "assets/AssetBundleManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/payment/AdsManager.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogExtraHandler.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/EconomySetup.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/quests/QuestManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/PackedContent.h"
#include "engine/injection/Context.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/routines/WithinFrame.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "host/Device.h"
#include "liveops/comeback/ComebackManager.h"
#include "liveops/dailygift/DailyGiftManager.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/news/CommunityNewsManager.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/news/UpdateRewardManager.h"
#include "match3/model/level/LevelManager.h"
#include "session/tips/TipManager.h"
#include "social/SocialApiManager.h"
#include "social/accounts/BannedPopup.h"
#include "social/gifts/SocialInteractionManager.h"
#include "social/vendors/FacebookLoginPopup.h"
#include "social/vendors/PreloaderFacebookButton.h"
#include "social/vendors/VendorController.h"
#include "story/quests/ExtendedQuestManager.h"
#include "world/areas/AreaDataManager.h"

namespace quimbrell {

using engine::Routine;
using engine::Scenes;

namespace {

constexpr std::pair<const char*, float> steps[] = {
    {"area_loading", 17},    {"nimb", 44},           {"data", 1},
    {"friend", 2},           {"injection", 6},       {"bundles", 2},
    {"mainscene_load", 100}, {"mainscene_wait", 35},
};

// The atlases of the title screen's first frames, in the order of their first draw: the logo is on the first.
constexpr const char* titleTextures[] = {"logo#1", "backdrops#1", "panels#1", "buttons#1", "shapes#1"};
// The atlas that comes with Play and the consent. Decoded with the others, it took a core's 18 ms from the
// title's first frames on two cores; it is decoded once the café is ready, in the frames that wait for Play.
constexpr const char* playTexture = "common#1";

// The main scene's playlist, in its order, which it starts while the title is up.
constexpr const char* cafeMusic[] = {"cafe_morning", "cafe_waltz"};

constexpr float sliderStart = 0.15f;
constexpr float sliderSpeed = 0.25f;
constexpr float sliderPeriod = 0.16f;
constexpr float fadeSeconds = 0.75f;
constexpr int framesBeforeCafeDecode = 3;
// How long the fade, whole, waits at most after Play for the café's pictures to be decoded: a busy machine's
// decoder may still be behind, and the café then shows with the rest decoded in its frames.
constexpr int framesCafeAwaited = 30;
// How long the fade, whole, then waits at most for the window to have drawn the café beneath it into the copy
// that its frames start from.
constexpr int framesCafeDrawnBehind = 30;

// Whole megabytes, rounded up.
int PrettyBytes(int bytes) { return static_cast<int>(std::ceil(bytes / 1024.0 / 1024.0)); }

template <class... Managers>
bool AreReady() {
  return (engine::ProjectContext::Get()->Resolve<Managers>()->IsReady() && ...);
}

void FadeOut(engine::Ref<engine::Image> fade) {
  engine::tween::Fade(fade, 0, fadeSeconds).OnComplete(fade, [fade] { fade->node->SetActive(false); });
}

// The café's first frames behind a fade that lets it through drew all of it, each bringing up pictures that
// the title had not asked for; the fade stays whole while the window draws the café into the copy that its
// frames start from, a part a frame, so that those frames draw the copy and the fade.
// Those frames leave out what the café draws until its texture is made, and so the copy is whole once they
// are all made.
engine::Routine FadeOutOnceDrawn(engine::Ref<engine::Image> fade,
                                 std::shared_ptr<engine::Texture::TexturesAhead> texturesAhead) {
  // What the title alone held goes in the frame after its destruction, behind the whole fade.
  co_await engine::NextFrame();
  {
    const engine::FrameRecorder::Scope scope("let go of assets");
    engine::Assets::UnloadUnused();
  }
  for (int frame = 0; frame < framesCafeDrawnBehind && !engine::Screen::IsReadyToUncover(); ++frame)
    co_await engine::NextFrame();
  texturesAhead->StopAskingWhatIsDrawn();
  FadeOut(fade);
}

}  // namespace

ENGINE_COMPONENT(Preloader);

void Preloader::DecodeArtAhead() {
  std::vector<std::shared_ptr<const engine::Texture>> textures;
  for (const char* name : titleTextures) {
    if (auto texture = engine::Assets::Find<engine::Texture>(name)) textures.push_back(std::move(texture));
  }
  engine::Texture::DecodeAhead(std::move(textures));
}

// Only the piece that the main scene plays first: the next is heard a minute or more later.
void Preloader::DecodeMusicAhead() {
  const int next = MainSceneSounds::NextMusicIndex(static_cast<int>(std::size(cafeMusic)));
  if (auto clip = engine::Assets::Find<engine::AudioClip>(cafeMusic[next]))
    engine::AudioClip::DecodeAhead({clip});
}

void Preloader::Fields(engine::Archive& a) {
  a("loading", loading);
  a("playerId", playerId);
  a("contentVersion", contentVersion);
  a("loadingSlider", loadingSlider);
  a("playButton", playButton);
  a("facebookButton", facebookButton);
  a("agebt", agebt);
  a("age", age);
  a("ageCloseButton", ageCloseButton);
  a("Fade", Fade);
  a("BackgroundAnimator", BackgroundAnimator);
  a("CanvasAnimator", CanvasAnimator);
}

void Preloader::OnAwake() {
  playButton->node->SetActive(false);
  playButton->onClick.Subscribe(this, &Preloader::OnPlayButtonClicked);
  agebt->onClick.Subscribe(this, [this] { age->SetActive(true); });
  ageCloseButton->onClick.Subscribe(this, [this] { age->SetActive(false); });
}

void Preloader::OnApplicationPause(bool paused) {
  if (paused) return TimerHelper::StartTimer("PauseDuration", std::to_string(++statistics.pauseCount));
  TimerHelper::EndTimer("PauseDuration", std::to_string(statistics.pauseCount));
}

Routine Preloader::Start() {
  DecodeMusicAhead();
  for (const char* timer : {"TotalDuration", "NimbInit", "DataInit"}) TimerHelper::StartTimer(timer);
  for (const auto& [key, weight] : steps) _progressTracker.AddProgress(key, weight);
  _progressUpdateRoutine = Run(ProgressUpdate());

  TimerHelper::StartTimer("PrepareParameters");
  PrepareParameters();
  TimerHelper::EndTimer("PrepareParameters");

  // The disk-full popup is then the only way on.
  if (!diskDependency->IsSatisfied()) {
    engine::Application::SetFramesPaced(true);
    CanvasAnimator->SetEnabled(false);
    _progressUpdateRoutine.Stop();
    loadingSlider->node->SetActive(false);
    co_return;
  }

  Run(nimbManager->WaitForActivation([this] { OnNimbManagerReady(); }));
  Run(dataManager->WaitForActivation([this] { OnDataManagerReady(); }));
  // Only the progress waits for the friends: the game starts without them.
  Run(engine::Inject<SocialInteractionManager>()->WaitForActivation(
      [this] { _progressTracker.UpdateProgress("friend", 1); }));
  Run(areaDataManager->WaitForActivation([this] { StartCachingAreas(); }));

  co_await assetBundleManager->WaitForActivation();
  _progressTracker.UpdateProgress("injection", 1);  // the container needs no warming up
  // Until the catalogue is ready no area is counted, and the step fills in later.
  co_await engine::Until([this] { return _areaLeft == 0; });
  co_await WaitAllManagers();
  if (!openInstead.empty()) {
    // Nothing that the player sees is loading any more: what opens instead of the café is worked in.
    engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::BelowNormal);
    engine::Application::SetFramesPaced(true);
    Scenes::Load(openInstead);
    co_return;
  }
  co_await LoadMainScene();
}

void Preloader::PrepareParameters() {
  host::Device::Get().KeepScreenAwake(false);
  LogManager::SetNimbLogReasonCodes(LogCommonCodes::NimbReasonCodes());
  LogManager::SetJoxLogReasonCodes(LogCommonCodes::JoxReasonCodes());
  const engine::Inject<SocialApiManager> socialApiManager;
  socialApiManager->AllowCreate = false;
  const engine::Inject<VendorController> vendorController;
  socialApiManager->AddDelegate({&*vendorController, vendorController.GetRef()});
  FacebookLoginPopup::UseAsChooser();
  RegisterEconomyHandlers(*engine::ProjectContext::Get());

  NimbCore::ServerStatusHandler::onConnectionLoss.Subscribe(this, &Preloader::OnConnectionLoss);
  DataManager::OnDataError.Subscribe(this, [this](DataErrorType error) {
    if (error == DataErrorType::Local) OfferRestart("Preloader.OnDataError");
  });
  DataManager::OnLocalReady.Subscribe(this, [this] { statistics.isDataLocalReady = true; });

  loadingSlider->SetValue(sliderStart);
  signalBus->Subscribe<StatusInfo>(this, &Preloader::OnAssetStatusUpdated);
  signalBus->Subscribe<SceneReadySignal>(this, &Preloader::OnMainSceneReady);
}

Routine Preloader::WaitAllManagers() {
  co_await engine::UntilWithinFrame(AreReady<QuestManager, TimeManager, NewspaperManager, TournamentManager,
                                             ComebackManager, WeeklyEventManager>);
  // The HUD and the start checks read these as soon as the main scene starts.
  co_await engine::UntilWithinFrame(
      AreReady<LocalizationManager, SoundManager, ExchangeManager, LifeManager, UnlimitedTypeManager,
               UnlockManager, Match3::LevelManager, TipManager, DailyGiftManager, UpdateRewardManager,
               CommunityNewsManager>);
}

Routine Preloader::LoadMainScene() {
  TimerHelper::StartTimer("MainScene", "LoadScene");
  DecodeMusicAhead();
  // Made when first asked for, the story's managers read their catalogues over two frames: asked for now,
  // they are ready when the main scene's start first looks for them.
  static_cast<void>(engine::Inject<ExtendedQuestManager>().GetRef());
  const auto load = Scenes::Load(SceneNames::Main, engine::LoadMode::Additive);
  load->allowActivation = false;
  while (!load->isDone) {
    _progressTracker.UpdateProgress("mainscene_load", load->progress);
    load->allowActivation = load->progress >= 0.9f;
    co_await engine::NextFrame();
  }
  _progressTracker.UpdateProgress("mainscene_load", 1);
  TimerHelper::EndTimer("MainScene", "LoadScene");

  TimerHelper::StartTimer("MainScene", "ActivateScene");
  Scenes::SetActive(SceneNames::Main);
  mainCamera = Scenes::FindNode("Main Camera");
  mainCamera->SetActive(false);
  signalBus->Subscribe<ProgressTracker>(this, [this](const ProgressTracker& tracker) {
    if (tracker.TrackerName == "MainScene")
      _progressTracker.UpdateProgress("mainscene_wait", tracker.GetProgress());
  });
  TimerHelper::EndTimer("MainScene", "ActivateScene");
  TimerHelper::StartTimer("MainScene", "WaitReady");
}

void Preloader::OnNimbManagerReady() {
  TimerHelper::EndTimer("NimbInit");
  statistics.nimbInitRequestCount = CoreRequestCount();
  playerId->SetText(nimbManager->GetNimbAppUID());
  _progressTracker.UpdateProgress("nimb", 1);
}

void Preloader::OnDataManagerReady() {
  TimerHelper::EndTimer("DataInit");
  statistics.dataInitRequestCount = CoreRequestCount();
  _progressTracker.UpdateProgress("data", 1);
}

void Preloader::StartCachingAreas() {
  std::vector<AreaData>& areas = areaDataManager->GetAreaList();
  _areaLeft = static_cast<int>(areas.size());
  const float total = static_cast<float>(areas.size());
  for (AreaData& area : areas) {
    Run(area.LazyLoadTemplate([this, total] {
      --_areaLeft;
      _progressTracker.UpdateProgress("area_loading", 1 - float(_areaLeft) / total);
    }));
  }
}

int Preloader::CoreRequestCount() const {
  return nimbManager->Client().requestCount(NimbCore::NimbCoreClients::Core);
}

Routine Preloader::ProgressUpdate() {
  while (true) {
    const float target =
        std::lerp(sliderStart, 1.f, _downloadingProgress.value_or(_progressTracker.GetProgress()));
    if (loadingSlider->Value() > target) loadingSlider->SetValue(target);
    MoveSlider(target, (target - loadingSlider->Value()) / sliderSpeed);
    co_await engine::Seconds(sliderPeriod);
  }
}

engine::Tween Preloader::MoveSlider(float value, float duration) {
  engine::tween::Kill(loadingSlider);
  return engine::tween::Value(loadingSlider, loadingSlider->Value(), value, duration,
                              [slider = loadingSlider](float now) { slider->SetValue(now); })
      .SetEase(engine::Ease::Linear);
}

void Preloader::OnAssetStatusUpdated(const StatusInfo& status) {
  if (status.State == AssetBundleManagerState::Ready) {
    _downloadingProgress.reset();
    loading->SetLocalizationTextKey("preloader.ui.loading");
  } else if (status.State == AssetBundleManagerState::Error) {
    LogManager::sendLogErrorEvent("Cannot initialize AssetBundleManager");
    OfferRestart("Preloader.OnAssetStatusUpdated");
  } else if (const int expected = status.ExpectedDownloadSize; expected > 0) {
    _downloadingProgress = status.GetProgress();
    const int downloaded = static_cast<int>(*_downloadingProgress * expected);
    loading->SetLocalizationTextKey(
        "preloader.ui.downloading",
        {"DownloadedFileSize", PrettyBytes(downloaded), "ExpectedDownloadSize", PrettyBytes(expected)});
  }

  if (contentVersion->Text().empty()) contentVersion->SetText(status.DownloaderHash.substr(0, 8));
  if (LogExtraHandler::BundleVersion.empty()) LogExtraHandler::BundleVersion = status.DownloaderHash;
  statistics.downloadedFileSize = status.RealDownloadedFileSize;
  _progressTracker.UpdateProgress("bundles", status.GetTotalProgress());
}

void Preloader::OnConnectionLoss() {
  if (nimbManager->IsReady()) return;
  if (nimbManager->IsLocalUserBanned()) {
    popupManager->Show<BannedPopup>();
    return;
  }
  OfferRestart("Preloader.OnConnectionLoss");
}

void Preloader::OfferRestart(const char* source) {
  // One cause often shows as several failures.
  if (popupManager->IsOpen<ConfirmationPopup>() || popupManager->IsOpen<NoConnectionPopup>()) return;

  const RestartPrompt prompt{.title = "ui.popup.confirmation.no.connection.title",
                             .message = "ui.popup.confirmation.no.connection.definition",
                             .acceptText = "ui.popup.confirmation.no.connection.tryagain",
                             .source = source};
  if (RestartPrompt::IsRestartEnabled(*nimbManager)) return prompt.Offer(*popupManager);
  popupManager->Show<NoConnectionPopup>()->Init(true);
}

void Preloader::OnMainSceneReady() {
  if (auto texture = engine::Assets::Find<engine::Texture>(playTexture))
    engine::Texture::DecodeAheadOfDrawing({texture});
  TimerHelper::EndTimer("MainScene", "WaitReady");
  _progressTracker.UpdateProgress("mainscene_wait", 1);
  TimerHelper::EndTimer("TotalDuration");
  engine::Protect([this] { statistics.Send(*engine::ProjectContext::Get()); });
  // The café is ready, and the player is about to play in it.
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::BelowNormal);
  engine::Application::SetFramesPaced(true);
  Run(Finish());
}

Routine Preloader::Finish() {
  _progressUpdateRoutine.Stop();
  MoveSlider(1, sliderPeriod);
  co_await engine::Seconds(2 * sliderPeriod);

  if (PrivacyPopup::IsAccepted()) {
    adsManager->SendUserAgree();
  } else {
    consent = popupManager->Show<PrivacyPopup>();
  }
  if (const auto folder = dataManager->UnreadableSaveFolder(); !folder.empty()) TellOfUnreadableSave(folder);
  playButton->node->SetActive(true);
  // For the start trial, which times the start in frames as well.
  engine::Log::Info(fmt::format("The title shows Play in frame {}", engine::Time::FrameCount()));
  if (facebookButton) facebookButton->LoadCompleted = true;
  CanvasAnimator->SetTrigger("LoadingFinish");
  BackgroundAnimator->SetTrigger("LoadingFinish");
  Run(DecodeCafeAhead());
}

// While the player reads the title, so that the café's first frames after Play only upload the pictures that
// the main scene names. Its areas' own are decoded when first drawn. The title's buttons come first: on a
// machine of few cores the decoder would slow the frames that show them, and so would it the consent's
// opening on a first start, which the player reads before Play anyway.
engine::Routine Preloader::DecodeCafeAhead() {
  co_await engine::Frames(framesBeforeCafeDecode);
  co_await engine::Until([this] { return !IsConsentOpening(); });
  engine::Log::Info(
      fmt::format("The café's pictures are asked ahead in frame {}", engine::Time::FrameCount()));
  std::vector<std::shared_ptr<const engine::Texture>> pictures;
  for (const auto& [kind, path] : engine::PackedContent::NamedBy("SceneTemplate", SceneNames::Main)) {
    if (kind != engine::TypeName<engine::Texture>()) continue;
    if (auto picture = engine::Assets::Find<engine::Texture>(path)) pictures.push_back(std::move(picture));
  }
  _cafePictures.assign(pictures.begin(), pictures.end());
  engine::Texture::DecodeAheadOfDrawing(std::move(pictures));
}

bool Preloader::IsCafeDecoding() const {
  return std::ranges::any_of(_cafePictures, [](const std::weak_ptr<const engine::Texture>& picture) {
    const auto held = picture.lock();
    return held && held->IsBeingDecodedAhead();
  });
}

bool Preloader::IsConsentOpening() const {
  const engine::Ref<engine::Animator> animator = consent ? consent->node->Get<engine::Animator>() : nullptr;
  return animator && animator->IsIn("Popup_Enter");
}

// On top of the consent, so that it is read first. The game has already started afresh on defaults; the
// button only says that the player has read it.
void Preloader::TellOfUnreadableSave(const std::filesystem::path& folder) {
  popupManager->Show<ConfirmationPopup>({.Title = "ui.popup.unreadablesave.title",
                                         .Message = "ui.popup.unreadablesave.body",
                                         .MessageReplacementList = {"Folder", folder.string()},
                                         .AcceptText = "ui.popup.unreadablesave.start"});
}

void Preloader::OnPlayButtonClicked() {
  playButton->SetInteractable(false);
  Fade->node->SetActive(true);
  engine::tween::Fade(Fade, 1, fadeSeconds).OnComplete(this, [this] { Run(HandOver()); });
}

// The fade moves to the main scene, so that it outlives this one. The café's first frame draws the pictures
// that the title asked ahead for it, and one that the decoder has not reached by then is decoded in that
// frame, as signs#1 was for 17 ms on a busy machine: the café waits for them behind the whole fade.
engine::Routine Preloader::HandOver() {
  for (int frame = 0; frame < framesCafeAwaited && IsCafeDecoding(); ++frame) co_await engine::NextFrame();
  // The café's frames behind the whole fade ask for the textures of what they would draw, at the sizes that
  // they draw it at, and the window makes them in what those frames leave spare: its first frame made that
  // of its signs, at a size that no frame had drawn, 5.8 ms on an idle machine.
  auto texturesAhead = std::make_shared<engine::Texture::TexturesAhead>();
  texturesAhead->AskWhatIsDrawn();
  mainCamera->SetActive(true);
  Fade->node->SetParent(Scenes::FindNode(PopupManager::DefaultCanvasName));
  node->SetActive(false);  // the title's canvas, drawn no more beneath the fade
  // Held by the fade's routine only, so that the asking ends with it.
  Scenes::Unload(SceneNames::Preloader)->completed.Subscribe(Fade, [fade = Fade, texturesAhead]() mutable {
    engine::Run(fade, FadeOutOnceDrawn(fade, std::move(texturesAhead)));
  });
}

}  // namespace quimbrell
