#pragma once

#include "economy/ExchangeData.h"
#include "engine/content/Template.h"
#include "engine/scene/Node.h"
#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace quimbrell {
class DeliveryEventFirstTryPanel;
class ExchangeManager;
class GameConfigurationManager;
class InventoryManager;
class LevelGoalsStartPanel;
class LifeManager;
class LoadingManager;
class Match3ResultTracker;
class MockScoreManager;
class OrangeEventHelper;
class PopupManager;
class TournamentManager;
class RewardPackManager;
class SocialPlatformAchievementsManager;
class StreakBoosterInfoPanel;
class TipManager;
class WeeklyEventManager;
}  // namespace quimbrell

namespace Match3 {

class BoosterSelections;
class LevelManager;
class LevelTestManager;
class SkipEndingCanvasComponent;
struct SquareModel;

ENGINE_ENUM(BoardState, Lock, Unlocked, Complete, Fail);

// Runs one level from its introduction to the success or out-of-moves popup. The goals and the move limit
// decide when it ends. What follows a win is in StateManagerWin.cpp.
class StateManager : public engine::Component {
 public:
  static inline engine::Ref<StateManager> Instance;

  void Fields(engine::Archive& a) override;

  void StartLevel(const BoosterSelections& selectedBoosters);
  void CompleteLevel();  // also takes over from a failure
  void FailLevel();
  void ContinueLevel() { state = BoardState::Unlocked; }
  void DebugEnd() { CompleteLevel(); }
  void DebugFail() { FailLevel(); }
  void RegisterOrangeEventMerge(SquarePosition square, DropType type);
  // The player has quit or given up: until the next build the level can be neither won nor failed.
  void LeaveLevel();
  void Clear();

  // Not counted: one unlock undoes any number of locks. Neither reopens a level that has ended.
  void LockUserActions();
  void UnlockUserActions();
  bool IsUserActionsLocked() const { return state != BoardState::Unlocked; }
  bool HasEnded() const { return state == BoardState::Complete || state == BoardState::Fail; }

  // Owns whatever may only happen while the level can still be played on. It ends when the level is won,
  // left or cleared.
  engine::Owner Attempt() const;

  // The squares that may receive a new power-up, in random order.
  std::vector<SquareModel*> RandomPowerUpPositions() const;
  // `count` of them spread over the columns; where that fails, all of them, the spread ones first.
  std::vector<SquarePosition> PowerUpPositionsWithRules(int count) const;
  void CreateRandomPowerUpAt(SquarePosition position);
  // The top row first, each row from the left.
  static void SortSquarePositions(std::vector<SquarePosition>& positions);

  void SkipEnding();
  void ShowLevelSuccessPopup();  // once a level

  BoardState state = BoardState::Unlocked;

 private:
  void OnAwake() override { Instance = this; }

  engine::Routine ShowGoalsStartPopup();
  engine::Routine CheckBoard();
  engine::Routine ShowFailPopup();

  void RecordWin();
  void CommitRewards();
  void ReportEventsFull();
  void SendWinLogs();
  void AdvancePlayer();
  void AddTournamentScore();
  engine::Routine ShowGoalsCompletePopup();
  engine::Routine ShowGoalsCompleteBanner();
  engine::Routine PlayEndBonus();
  engine::Routine UseRemainingPowerUps();
  engine::Routine UseRemainingMoves(std::vector<SquareModel*> squares);
  engine::Routine FireInTurn(std::vector<SquarePosition> positions);
  float SendPowerUpTrail(SquarePosition position);
  void EnableSkipEnding();
  void DisableSkipEnding(engine::Action<> callback = nullptr);

  engine::Inject<quimbrell::PopupManager> _popupManager;
  engine::Inject<quimbrell::LifeManager> _lifeManager;
  engine::Inject<quimbrell::LoadingManager> _loadingManager;
  engine::Inject<quimbrell::Match3ResultTracker> _match3ResultTracker;
  engine::Inject<quimbrell::ExchangeManager> _exchangeManager;
  engine::Inject<LevelManager> _levelManager;
  engine::Inject<LevelTestManager> _levelTestManager;
  engine::Inject<quimbrell::MockScoreManager> _mockScoreManager;
  engine::Inject<quimbrell::InventoryManager> _inventoryManager;
  engine::Inject<quimbrell::RewardPackManager> _rewardPackManager;
  engine::Inject<quimbrell::GameConfigurationManager> _configurationManager;
  engine::Inject<quimbrell::TipManager> _tipManager;
  engine::InjectOptional<quimbrell::TournamentManager> _tournamentManager;
  engine::Inject<quimbrell::WeeklyEventManager> _weeklyEventManager;
  engine::Inject<quimbrell::OrangeEventHelper> _orangeEventHelper;
  std::shared_ptr<engine::Template> orangeEventTweenTemplate;
  engine::Inject<quimbrell::SocialPlatformAchievementsManager> _achievements;

  engine::Ref<engine::Node> goalsCompletePanel;
  engine::Ref<quimbrell::LevelGoalsStartPanel> goalsStartPanel;
  engine::Ref<quimbrell::DeliveryEventFirstTryPanel> deliveryEventFirstTryPanel;
  engine::Ref<quimbrell::StreakBoosterInfoPanel> streakBoosterInfoPanel;
  engine::Ref<SkipEndingCanvasComponent> skipEndingCanvasComponent;
  engine::Ref<engine::Node> powerUpTrailStart;

  // Committed at the win; the success popup submits them.
  std::optional<quimbrell::ExchangeData> starExchangeData;
  std::optional<quimbrell::ExchangeData> coinExchangeData;
  std::optional<quimbrell::ExchangeData> extraCoinExchangeData;
  std::vector<quimbrell::ExchangeData> superHardLevelRewards;

  engine::Lifetime attempt;
  bool isLeft = false;
  bool isSkipEnabled = false;
  bool isSuccessPopupShown = false;
};

}  // namespace Match3
