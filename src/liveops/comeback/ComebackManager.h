#pragma once

#include <cstdint>
#include <optional>

#include "core/managers/BaseManager.h"

namespace quimbrell {

class CheatManager;
class ExchangeManager;
class GameConfigurationManager;
class PopupManager;

// Welcomes back, with unlimited lives, a player who has not been seen for a long while. "Seen" is the last
// pause, shutdown, main-scene start that found nothing due, or claim, on the server's clock.
class ComebackManager : public BaseManager {
 public:
  static constexpr char PlayerPrefName[] = "LastComebackTime";
  static constexpr char ComebackCheat[] = "ComebackCheat";
  static constexpr char ComebackCheatInterval[] = "ComebackCheatInterval";
  static constexpr char ComebackCheatDuration[] = "ComebackCheatDuration";
  static constexpr int QueuePriority = 1000;

  // Also records now as seen when it answers false.
  bool IsRewardReady();
  void GiveReward();
  int LifeDurationMinutes() const { return _lifeDuration; }

  // Unix seconds, stored as the ticks of a UTC date from the year 1.
  static void SetLastLoginTime(std::int64_t unixSeconds);
  static std::optional<std::int64_t> GetLastLoginTime();

  void Dispose() override;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void OnPauseChanged(bool paused) override;

  engine::Inject<ExchangeManager> exchange;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<CheatManager> cheats;
  engine::Inject<PopupManager> popups;

  int _interval = 604800;
  int _lifeDuration = 30;
};

}  // namespace quimbrell
