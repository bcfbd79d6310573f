#pragma once

#include "assets/AssetVersionInfo.h"

namespace quimbrell {

// A bundle that was asked for, and the keys that hold it in memory.
class AssetBundleWithState : public AssetVersionInfo {
 public:
  ENGINE_NESTED_ENUM(State, Waiting, Downloading, Error, Loaded, Unloaded);

  explicit AssetBundleWithState(const AssetVersionInfo& record) : AssetVersionInfo(record) {}

  // A key may be held several times, and is released as often.
  void IncreaseRequest(const std::string& key);
  bool DecreaseRequest(const std::string& key);  // answers CanUnload
  bool CanUnload() const { return BundleState == State::Loaded && _requestKeyList.empty(); }
  // Assets that were taken from the bundle stay usable.
  bool UnloadAssetBundle();

  std::shared_ptr<engine::Bundle> AssetBundle;
  State BundleState = State::Waiting;

 private:
  std::vector<std::string> _requestKeyList;
};

}  // namespace quimbrell
