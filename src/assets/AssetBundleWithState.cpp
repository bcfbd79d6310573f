/*
 * Keeps the list of keys that hold a bundle and drops the bundle when asked, provided that none is
 * left. Releasing a key unloads nothing: it reports whether an unload would now pass, and the
 * caller then asks for it, whereupon state, keys and pointer are checked again.
 */
#include "assets/AssetBundleWithState.h"

#include "data/logs/LogManager.h"
#include "engine/content/Bundle.h"

namespace quimbrell {
namespace {

constexpr const char* ClassName = "AssetBundleWithState";

bool IsValidKey(const std::string& key) {
  if (key.empty()) engine::Log::Error("Invalid request key for asset bundle!");
  return !key.empty();
}

// Answers false itself, so that a refusing check can log and return in one statement.
bool RefuseUnload(const std::string& message, const LogExtra& extra) {
  LogManager::sendLogErrorEvent(message, LogPriority::LOW, ClassName, "UnloadAssetBundle", extra);
  return false;
}

}  // namespace

void AssetBundleWithState::IncreaseRequest(const std::string& key) {
  if (IsValidKey(key)) _requestKeyList.push_back(key);
}

bool AssetBundleWithState::DecreaseRequest(const std::string& key) {
  if (!IsValidKey(key)) return false;
  // Erases a single occurrence: with keys a, a, b, releasing a leaves a, b, and the bundle stays
  // held.
  if (const auto held = std::ranges::find(_requestKeyList, key); held != _requestKeyList.end()) {
    _requestKeyList.erase(held);
  } else {
    // An unknown key is logged and changes nothing, yet the answer below still tells whether the
    // bundle can go.
    LogManager::sendLogErrorEvent(fmt::format("Invalid ReleaseLock request for {} with key: {}", Name, key),
                                  LogPriority::LOW, ClassName, "ReleaseUnloadLock");
  }
  return CanUnload();
}

bool AssetBundleWithState::UnloadAssetBundle() {
  if (BundleState != State::Loaded) {
    return RefuseUnload("Bundle can't be unloaded. It is not at loaded because of its state",
                        {{"bundleName", Name}, {"bundleState", engine::EnumName(BundleState)}});
  }
  if (!_requestKeyList.empty())
    return RefuseUnload("Bundle can't be unloaded. It has active lock",
                        {{"bundleName", Name}, {"lockList", _requestKeyList}});
  if (!AssetBundle)
    return RefuseUnload("Bundle can't be unloaded. AssetBundle is null", {{"bundleName", Name}});
  // State and pointer change before the call to Unload, so a repeated call is refused by the state
  // check.
  BundleState = State::Unloaded;
  std::exchange(AssetBundle, nullptr)->Unload();
  return true;
}

}  // namespace quimbrell
