#pragma once

#include "core/managers/BaseManager.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

struct RateTriggerAction {
  void Fields(engine::Archive& a);

  std::string type;
  int value = 0;   // points an occurrence
  int minReq = 0;  // of this action before a question may be asked
  int total = 0;
};

struct RateAppTriggerData {
  std::vector<RateTriggerAction> actionList;
  int totalPointReq = 0;
};

struct RateAppCooldownData {
  std::vector<RateTriggerAction> actionList;
  int totalPointReq = 0;
  int cooldownTime = 0;  // seconds
};

// What the rules are saved as.
struct RateAppData {
  void Fields(engine::Archive& a);

  bool isInitialized = false;
  bool isRateAccepted = false;  // for good
  bool isActivatedOnce = false;
  std::map<std::string, RateTriggerAction> triggerDict;
  int triggerPointReq = 0;
  int triggerPointTotal = 0;
  int tasktriggerPointTotal = 0;
  std::map<std::string, RateTriggerAction> cooldownDict;
  int cooldownIndex = 0;
  int cooldownPointReq = 0;
  int cooldownPointTotal = 0;
  int cooldownTime = 0;
  int cooldownTimeEnd = 0;  // server seconds
  bool isInCooldown = false;
};

// Everything about the rating prompt that is the game's own.
struct IRateAppHandler {
  using Answer = std::function<void()>;

  virtual ~IRateAppHandler() = default;
  virtual bool IsReady() const = 0;
  virtual RateAppCooldownData GetCooldownParameters(int cooldownIndex) const = 0;
  virtual RateAppTriggerData GetTriggerParameters(int cooldownIndex) const = 0;
  virtual void RedirectToStorePage() = 0;
  virtual void ShowLikeConfirmationPopup(Answer yes, Answer no) = 0;
  virtual void ShowRateConfirmationPopup(Answer yes, Answer no) = 0;
  virtual int GetServerTimeInSec() const = 0;
  virtual int GetTaskTriggerParameters() const = 0;
};

// Decides when to ask a satisfied player for a rating: traced actions earn points; once they reach the
// target the player is asked whether they like the game, and then whether they will rate it. A yes to both
// ends it for good; a no starts a cooldown, after which a larger target applies.
class RateAppManager : public BaseManager {
 public:
  void TraceTriggerAction(const std::string& type, bool triggerPopup);
  bool RequestTrigger(bool isForce);
  bool IsTriggerReady();
  bool IsCooldownReady() const;
  void ProcessTriggers();
  bool IsTaskTriggerReady() const;

  bool IsEnabled() const { return _data.isInitialized && !_data.isRateAccepted; }
  bool IsActiveAndEnabled() const { return IsEnabled() && _isActive; }
  bool IsRateAccepted() const { return _data.isRateAccepted; }
  bool IsActivatedOnce() const { return _data.isActivatedOnce; }
  int CooldownIndex() const { return _data.cooldownIndex; }
  void SetActive(bool active) { _isActive = active; }
  void UpdateTotalPoint(int point);
  const RateAppData& Data() const { return _data; }

  // Under the persistent folder, by the player's backend id.
  std::string DataPath() const;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void SaveData(bool isImmediate) override;

  void EnterTriggerMode(const RateAppTriggerData& data);
  void EnterCooldownMode(const RateAppCooldownData& data);
  void OnRateAccepted();

  engine::Inject<IRateAppHandler> _rateAppHandler;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  RateAppData _data;
  bool _isActive = true;
  bool _isForced = false;
};

}  // namespace quimbrell
