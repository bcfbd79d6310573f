#pragma once

#include "core/managers/BaseManager.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
class NimbPaymentManager;
}  // namespace NimbCore

namespace quimbrell {

class GameConfigurationManager;
class MockScoreManager;
struct IAdProvider;

// Keeps a rewarded video loaded through the provider.
class AdService : public BaseService {
 public:
  static constexpr float RetryWait = 300;

  void Init(const std::string& adUnitId);
  // Another network in place of the bound one, from now on.
  void UseProvider(std::shared_ptr<IAdProvider> provider) { _replacement = std::move(provider); }
  bool IsRewardAdAvailable() const;
  bool ShowRewardAd();
  void ConnectionRestored();
  void Dispose() override;

 private:
  engine::Routine InitializeManager() override;
  engine::Routine CheckRewardAd();
  IAdProvider& Provider() const { return _replacement ? *_replacement : *_adProvider; }

  engine::Inject<IAdProvider> _adProvider;
  std::shared_ptr<IAdProvider> _replacement;
  engine::Inject<NimbCore::ConnectionManager> connection;
  bool _isInitialized = false;
};

// Who may watch a video for a prize, and where: in the inbox's announcements from above level 20, or in the
// tasks from above level 100 for those who never paid. It is ready only when the app setting "adEnabled"
// says so.
class AdManager : public BaseManager {
 public:
  static constexpr char TestUnitId[] = "test-rewarded-video";

  bool IsRewardAdReadyInAnnouncement() const;
  bool IsRewardAdReadyInTaskPopup() const;
  bool EligibleForRewardAdInAnnouncement() const;
  bool EligibleForRewardAdInTaskPopup() const;
  bool ShowRewardAd();
  std::string GetRewardedVideoAppUnitId(bool testMode) const;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Inject<AdService> adService;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<NimbCore::NimbPaymentManager> payments;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  int _minLevel = 20;
  int _taskPopupLevel = 100;
  int _waitAfterLastPayment = 0;  // hours
};

}  // namespace quimbrell
