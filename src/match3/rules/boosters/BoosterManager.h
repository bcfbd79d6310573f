#pragma once

#include "engine/content/Template.h"
#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"
#include "match3/rules/boosters/BoosterSelections.h"

namespace engine {
class Image;
}

namespace quimbrell {
class InventoryManager;
class LifeManager;
class Match3BoosterItem;
class Match3ResultTracker;
class TutorialManager;
}  // namespace quimbrell

namespace Match3 {

struct LevelModel;

// Places the boosters that were chosen before the level and spends them at its first move. The two hammers,
// which are armed and then used on a square, are in BoosterManagerHammers.cpp.
class BoosterManager : public engine::Component {
 public:
  static inline engine::Ref<BoosterManager> Instance;

  void Fields(engine::Archive& a) override;

  void InitLevel(const LevelModel& level, const BoosterSelections& selected);
  void Clear() { ReleaseReservedSquares(); }

  bool IsAnyBoosterSelected() const { return !selectedBoosters.selections.empty(); }
  int GetStreakPack() const { return streakPack; }  // 1 to 4 while a winning streak brings its pack
  bool IsDoublePlaneActive() const { return selectedBoosters.selections.contains(BoosterType::DoublePlanes); }
  int GetBoosterActivationMove() const { return activateBoostersAt; }  // 0 is the start

  void ActivateBoosters(engine::Action<> activationComplete);
  void ActivateStreakBoosters(engine::Action<> activationComplete);
  // Locks the player's actions until the board is at rest and the boosters are placed.
  engine::Routine WaitAndActivateBoosters();
  void RegisterMove();

  // On the reserved squares, or on fresh ones when none is reserved. What finds no square is dropped.
  void CreatePowerUps(const std::vector<DropType>& types);
  void CreatePowerUpAt(SquarePosition position, DropType type);
  const std::vector<SquarePosition>& ReservedSquares() const { return boosterPositions; }
  void ReleaseReservedSquares() { boosterPositions.clear(); }

  void SpendBoosters(int reasonId);
  void SpendBooster(BoosterType type, int reasonId);
  // What to suggest to a player who keeps losing and is down to the last life; else None.
  BoosterType CheckRecommendation() const;

  void SetHammerSelection(bool selected) { Arm(hammer, selected); }
  void SetRainbowHammerSelection(bool selected) { Arm(rainbowHammer, selected); }
  bool IsHammerSelected() const { return hammer.isSelected; }
  bool IsRainbowHammerSelected() const { return rainbowHammer.isSelected; }
  bool IsAnyHammerSelected() const { return hammer.isSelected || rainbowHammer.isSelected; }
  engine::Ref<quimbrell::Match3BoosterItem> HammerButton(BoosterType type) const {
    return (type == BoosterType::Hammer ? hammer : rainbowHammer).button;
  }
  bool CanUseHammerOn(SquarePosition position) const;
  bool CanUseRainbowHammerOn(SquarePosition position) const;
  void UseHammerOn(SquarePosition position);
  void UseRainbowHammerOn(SquarePosition position);
  void CreateHammerNotUsableTween(SquarePosition position);
  void CreateRainbowHammerNotUsableTween(SquarePosition position);

  void ShowHammerHint();
  void HideHammerHint();
  void ShowRainbowHammerHint();
  void HideRainbowHammerHint();
  void RefreshViews();
  void RefreshViewsAfterBuy();
  // Dim and restore what is around the board.
  void FadeOut();
  void FadeIn();

 private:
  struct Hammer {
    BoosterType type;
    bool isSelected = false;
    engine::Ref<quimbrell::Match3BoosterItem> button;
    engine::Ref<engine::Node> placeholder;  // holds the armed button above the dimming
    engine::Ref<engine::Node> home;         // and this one otherwise
    std::shared_ptr<engine::Template> animation;
    std::shared_ptr<engine::Template> notUsableMarker;
  };

  void OnAwake() override;

  void AnimateDoublePlanes();
  void Arm(Hammer& tool, bool selected);
  void Swing(Hammer& tool, SquarePosition position, engine::Action<> strike);

  engine::Inject<quimbrell::InventoryManager> inventoryManager;
  engine::Inject<quimbrell::TutorialManager> tutorialManager;
  engine::Inject<quimbrell::LifeManager> lifeManager;
  engine::Inject<quimbrell::Match3ResultTracker> match3ResultTracker;

  std::vector<engine::Ref<engine::Image>> leftPanelFadeImages;
  std::vector<engine::Ref<engine::Image>> backgroundFadeImages;
  std::shared_ptr<engine::Template> doublePlanesTemplate;
  Hammer hammer{BoosterType::Hammer};
  Hammer rainbowHammer{BoosterType::RainbowHammer};

  BoosterSelections selectedBoosters;
  int activateBoostersAt = 0;
  int streakPack = 0;
  int boosterCount = 0;                          // the squares to reserve
  std::vector<SquarePosition> boosterPositions;  // taken from the front
};

}  // namespace Match3
