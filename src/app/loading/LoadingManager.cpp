#include "app/loading/LoadingManager.h"

#include <malloc.h>

#include "app/loading/LoadingAnimation.h"
#include "assets/AssetBundleManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "host/Device.h"
#include "match3/model/level/LevelManager.h"

namespace quimbrell {

using engine::Promise;
using engine::Scenes;

namespace {

constexpr char queueLock[] = "Loading";

// It resolves before the scene's components start, which a routine would only learn afterwards.
Promise WhenDone(const std::shared_ptr<engine::SceneOperation>& operation) {
  const Promise done;
  operation->completed.Subscribe(engine::Owner::Forever(), [done] { done.Resolve(); });
  return done;
}

}  // namespace

void LoadingManager::Initialize() {
  _signalBus->Subscribe<SceneReadySignal>(this, &LoadingManager::OpenCurtain);
}

void LoadingManager::LoadMainScene() {
  // Whatever the editor handed over ends here, or the next level would be the editor's.
  if (!_loading) {
    _levelManager->editorLevelData.reset();
    _levelManager->levelTestSettings.reset();
  }
  Load(SceneNames::Main);
  host::Device::Get().KeepScreenAwake(false);
}

void LoadingManager::LoadMatch3Scene() {
  Load(SceneNames::Match3);
  host::Device::Get().KeepScreenAwake(true);
}

void LoadingManager::Load(const std::string& scene, const std::string& curtainScene) {
  if (std::exchange(_loading, true)) return;

  _loadingScene = curtainScene.empty() ? SceneNames::Loading : curtainScene;
  PreviousScene = Scenes::Active().Name();
  LoadScene(_loadingScene)
      .Then(this, [this, scene] { return CloseCurtain(scene); })
      .Then(this, [this] { return UnloadScene(PreviousScene); })
      .Then(this, [this] { ReleasePreviousScene(); })
      .Then(this, [scene] { return LoadScene(scene); })
      .Then(this, [this, scene] { Enter(scene); });
}

void LoadingManager::SetLoadingAnimation(engine::Ref<LoadingAnimation> animation) {
  _loadingAnimation = animation;
}

Promise LoadingManager::LoadScene(const std::string& name) {
  return WhenDone(Scenes::Load(name, engine::LoadMode::Additive));
}

Promise LoadingManager::UnloadScene(const std::string& name) { return WhenDone(Scenes::Unload(name)); }

Promise LoadingManager::CloseCurtain(const std::string& target) {
  _popupManager->AddQueueLock(queueLock);
  return _loadingAnimation->PlayEnter(target);
}

void LoadingManager::ReleasePreviousScene() {
  if (PreviousScene == SceneNames::Match3) _levelManager->DisposeMatch3Managers();
  _popupManager->RestoreState();
  _assetBundleManager->UnloadUnusedAssetBundles();
  // What the old scene alone held (its templates, texts, pictures and sounds) is read again when next needed.
  engine::Assets::UnloadUnused();
  // And what the allocator now holds free goes back to the system, which a long session would otherwise keep.
  malloc_trim(0);
}

void LoadingManager::Enter(const std::string& scene) {
  Scenes::SetActive(scene);
  _popupManager->RemoveQueueLock(queueLock);
}

void LoadingManager::OpenCurtain() {
  if (!_loadingAnimation || !_loadingAnimation->Closed()) {
    // The first scene comes up under the preloader, so only a running switch is missing something.
    return engine::Log::Write(
        {_loading ? engine::LogType::Warning : engine::LogType::Info, "Curtain not open."});
  }

  _loadingAnimation->PlayExit().Then(this, [this] { return UnloadScene(_loadingScene); }).Then(this, [this] {
    _loading = false;
    _signalBus->Fire<LoadingSceneAnimationFinishedSignal>();
  });
}

}  // namespace quimbrell
