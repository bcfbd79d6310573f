#pragma once

#include "core/managers/BaseService.h"
#include "core/managers/IAssetLoader.h"

namespace quimbrell {

// A service that preloads content before it initialises, and saves on pause and disposal once it is ready.
//
//   engine::Routine GiftManager::PreloadAssets() {
//     ReadCollection("Gifts", gifts);
//     co_await WaitForAssets();
//   }
class BaseManager : public BaseService, public NimbCore::IManager {
 public:
  void Save() override;
  void Dispose() override;

 protected:
  virtual bool IsUseAssetLoader() const { return true; }
  virtual engine::Routine PreloadAssets() { co_return; }
  bool CanInitialize() const override;
  engine::Routine RunStartup() override;

  virtual void LoadData() {}
  virtual void SaveData(bool isImmediate) {}
  virtual void OnPauseChanged(bool paused);

  // The loader's requests, owned by this manager and counted for WaitForAssets.
  template <class T>
  void ReadCollection(const std::string& name, AssetCallback<T> callback) {
    _assetLoader->ReadCollection<T>(this, name, Counted(std::move(callback)));
  }
  // Stores the answer in a member of this manager.
  template <class T>
  void ReadCollection(const std::string& name, std::shared_ptr<T>& member) {
    ReadCollection<T>(name, [&member](std::shared_ptr<T> collection) { member = std::move(collection); });
  }
  template <class T>
  void LoadAsset(const std::string& bundle, const std::string& name, AssetCallback<T> callback) {
    _assetLoader->LoadAsset<T>(this, bundle, name, Counted(std::move(callback)));
  }
  template <class T>
  void LoadAllAssets(const std::string& bundle, AssetListCallback<T> callback) {
    _assetLoader->LoadAllAssets<T>(this, bundle, Counted(std::move(callback)));
  }
  template <class T>
  void LoadAssetWithSubAssets(const std::string& bundle, const std::string& name,
                              AssetListCallback<T> callback) {
    _assetLoader->LoadAssetWithSubAssets<T>(this, bundle, name, Counted(std::move(callback)));
  }
  void GetAssetBundle(const std::string& bundle, const std::string& lockKey,
                      AssetCallback<engine::Bundle> callback);
  void PrefetchAssetBundle(const std::string& bundle, engine::Action<bool> callback);
  // Also waits for the requests that callbacks make in their turn.
  engine::Routine WaitForAssets();

  void LockAssetBundle(const std::string& bundle, const std::string& lockKey);
  void UnlockAssetBundle(const std::string& bundle, const std::string& lockKey);
  bool IsAssetLoaderActiveAndReady() const;

  engine::Inject<IAssetLoader> _assetLoader;

 private:
  void OnApplicationPause(bool paused) final { OnPauseChanged(paused); }
  engine::Routine AwaitAnswers();

  template <class Answer>
  engine::Action<Answer> Counted(engine::Action<Answer> callback) {
    ++_waitingAssetCount;
    return [this, callback = std::move(callback)](Answer answer) {
      // A request whose callback fails is answered all the same.
      engine::Protect([&] { callback(std::move(answer)); });
      --_waitingAssetCount;
    };
  }

  int _waitingAssetCount = 0;
};

}  // namespace quimbrell
