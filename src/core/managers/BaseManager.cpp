#include "core/managers/BaseManager.h"

#include "core/managers/StartTurns.h"

namespace quimbrell {

void BaseManager::Save() {
  if (IsReady()) SaveData(false);
}

void BaseManager::Dispose() {
  if (IsReady()) Save();
}

bool BaseManager::CanInitialize() const { return !IsUseAssetLoader() || IsAssetLoaderActiveAndReady(); }

engine::Routine BaseManager::RunStartup() {
  if (IsUseAssetLoader()) {
    // Awaited, the loader's start lets the preload begin in the frame in which the loader becomes ready.
    if (_assetLoader) co_await _assetLoader->GettingReady();
    co_await engine::Until([this] { return IsAssetLoaderActiveAndReady(); });
    co_await StartTurns::Take();
    co_await PreloadAssets();
  }
  co_await BaseService::RunStartup();
}

void BaseManager::OnPauseChanged(bool paused) {
  if (paused) Save();
}

void BaseManager::GetAssetBundle(const std::string& bundle, const std::string& lockKey,
                                 AssetCallback<engine::Bundle> callback) {
  _assetLoader->GetAssetBundle(this, bundle, lockKey, Counted(std::move(callback)));
}

void BaseManager::PrefetchAssetBundle(const std::string& bundle, engine::Action<bool> callback) {
  _assetLoader->PrefetchAssetBundle(this, bundle, Counted(std::move(callback)));
}

engine::Routine BaseManager::WaitForAssets() {
  // Started after the requests made so far, the wait is tested after their answers in a frame, and goes on in
  // the frame in which the last comes rather than in the next.
  co_await Run(AwaitAnswers());
  co_await AwaitAnswers();  // in case the routine was stopped
}

engine::Routine BaseManager::AwaitAnswers() {
  co_await engine::Until([this] { return _waitingAssetCount <= 0; });
}

void BaseManager::LockAssetBundle(const std::string& bundle, const std::string& lockKey) {
  _assetLoader->LockAssetBundle(bundle, lockKey);
}

void BaseManager::UnlockAssetBundle(const std::string& bundle, const std::string& lockKey) {
  _assetLoader->UnlockAssetBundle(bundle, lockKey);
}

bool BaseManager::IsAssetLoaderActiveAndReady() const { return _assetLoader && _assetLoader->IsReady(); }

}  // namespace quimbrell
