#pragma once

#include <string>

namespace quimbrell {

// A network of rewarded videos. It reports a video's life on the signal bus: RewardAdOpenSignal, then
// RewardAdCloseSignal, and RewardAdClickSignal when the player leaves the game from it.
struct IAdProvider {
  virtual ~IAdProvider() = default;
  virtual void Init(const std::string& adUnitId) = 0;
  virtual void RequestRewardVideo() = 0;
  virtual bool IsRewardAdAvailable() const = 0;
  virtual bool ShowRewardAd() = 0;
};

struct RewardAdOpenSignal {};
struct RewardAdCloseSignal {
  bool RewardEarned = false;
};
struct RewardAdClickSignal {};

// This edition's network plays nothing: it always has a video and shows it, and no signal ever comes.
class AdMobAdProvider : public IAdProvider {
 public:
  void Init(const std::string& adUnitId) override { _adUnitId = adUnitId; }
  void RequestRewardVideo() override {}
  bool IsRewardAdAvailable() const override { return true; }
  bool ShowRewardAd() override { return true; }

 private:
  std::string _adUnitId;
};

}  // namespace quimbrell
