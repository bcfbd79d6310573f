/*
 * Declares the adapter through which the rating rules reach configuration, server time, popups,
 * achievements and the store. RateAppManager sees it only as IRateAppHandler and waits for
 * IsReady(), which depends on the routine that OnStart() launches.
 */
#pragma once

#include "engine/scene/Component.h"
#include "liveops/rate/RateAppManager.h"
#include "liveops/rate/RateAppPopup.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class GameConfigurationManager;
class PopupManager;
class SocialPlatformAchievementsManager;

// The game's side of the rating prompt: won levels count, and Rez, Vovor or Dezir asks.
class RateAppHandler : public engine::Component, public IRateAppHandler {
 public:
  // Action type that earns points; a traced type must equal this string, since others match no
  // entry of _actionList.
  static constexpr char TriggerLevelUp[] = "LevelUp";
  static constexpr int LikePriority = 500;
  static constexpr int RatePriority = 1400;

  bool IsReady() const override;
  RateAppCooldownData GetCooldownParameters(int cooldownIndex) const override;
  RateAppTriggerData GetTriggerParameters(int cooldownIndex) const override;
  void RedirectToStorePage() override;
  void ShowLikeConfirmationPopup(Answer yes, Answer no) override;
  void ShowRateConfirmationPopup(Answer yes, Answer no) override;
  int GetServerTimeInSec() const override;
  int GetTaskTriggerParameters() const override { return _taskAskPoint; }

 private:
  void OnStart() override { Run(Begin()); }
  engine::Routine Begin();
  void Ask(RateAppPopupData::ContentType type, int priority, Answer yes, Answer no);

  engine::Inject<PopupManager> popups;
  engine::Inject<NimbCore::ConnectionManager> connection;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<SocialPlatformAchievementsManager> achievements;

  // A single action worth 1 point with no minimum of its own, so 9 traced level-ups make 9 points.
  std::vector<RateTriggerAction> _actionList{{.type = TriggerLevelUp, .value = 1, .minReq = 0}};
  RateAppPopupData::Character _selectedCharacter = RateAppPopupData::Character::Rez;
  bool _isReady = false;
  // These four match the fallbacks in Begin(), which overwrites them.
  int _firstAskPoint = 9;
  int _otherAskPoint = 40;
  int _taskAskPoint = 10;
  // Seconds; 10800 is three hours.
  int _triggerCooldown = 10800;
};

}  // namespace quimbrell
