#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "match3/model/Vocabulary.h"
#include "match3/view/pieces/DropView.h"

namespace engine {
class Button;
class Dropdown;
class Label;
}  // namespace engine

namespace quimbrell {
class CheatManager;
class PopupManager;
class UnlockManager;
}  // namespace quimbrell

namespace Match3 {

class LevelManager;

// What a tap on the board does. Swap is normal play.
ENGINE_ENUM(DebugActionMode, Swap, Hammer, RainbowHammer, Bomb, FireworkH, FireworkV, Plane, Rainbow,
            RandomDrop, Obstacle, IceCube, Chain, Coconut, BreadsterDouble, BreadsterSingle, Honey, Almond,
            Candle, IceCream, IceCreamSpecial, PiggyBank, WallLeft, WallRight, WallBottom, WallUp, Jam,
            Carpet, Garland, Chest, PopCorn, EraseAll, EraseDrop);

// One look of the board.
struct BoardSet {
  enum Part { InnerCorner, OuterCorner, Side, Inside, Cross, SquareHighlight = 6 };

  void Fields(engine::Archive& a) { a("sprites", sprites); }

  std::vector<std::shared_ptr<engine::Sprite>> sprites;  // by Part
};

// The developers' switches of the match-3 scene: a hidden panel that jumps between levels, rebuilds the
// board, drops power-ups, switches the board's look, prints its state, turns the square overlays on and
// chooses what a tapped square gets. The board takes its look from here, so it is always present.
class DebugManager : public engine::Component {
 public:
  static inline engine::Ref<DebugManager> Instance;

  void Fields(engine::Archive& a) override;

  // The run number of a bot test batch, over the board.
  void ShowTestOverlay(const std::string& text);

  // The colour drops' sprites of the chosen look; null when the look has none for that colour.
  std::shared_ptr<engine::Sprite> GetSelectedDropSprite(int colorIndex) const;

  const std::vector<std::shared_ptr<engine::Sprite>>& GetSelectedBoardSprites() const {
    return boardSets.at(selectedBoardSet).sprites;
  }

  // The in-level settings' music button calls this for those who may cheat.
  void ShowDebugUI();
  void ToggleSquareDebug();
  void TogglePlaneTargetDebug();
  void PrintLocks();
  void PrintAnimations();
  void PrintProbabilities();
  void StartTutorials();
  void RandomPowerUps();
  void NextLevel();
  void PreviousLevel();
  void OpenLevelSelectionPopup();
  void ChangeActionMode();
  void UnlockBoosters();
  void LoadTestLevel();
  void ChangeSelectedDropSet();
  void ChangeSelectedBoardSet();
  void ChangeSelectedBackground();

  DebugActionMode actionMode = DebugActionMode::Swap;
  bool enableSquareDebug = false;
  bool enablePlaneTargetDebug = false;
  LevelType selectedLevelType = LevelType::Master;
  std::vector<DropViewSet> dropViewSets;
  int selectedDropSet = 0;
  std::vector<BoardSet> boardSets;
  int selectedBoardSet = 0;
  int selectedBackground = 0;

  engine::Ref<engine::Node> DebugUI;
  engine::Ref<engine::Node> forcedFinishTestButton;
  engine::Ref<engine::Node> testModeOverlay;
  engine::Ref<engine::Label> testModeOverlayText;
  engine::Ref<engine::Label> levelName;
  engine::Ref<engine::Dropdown> dropSetDropdown;
  engine::Ref<engine::Dropdown> boardSetDropdown;
  engine::Ref<engine::Dropdown> backgroundDropdown;
  engine::Ref<engine::Label> locksText;

 private:
  void OnAwake() override { Instance = this; }
  void OnStart() override;
  void LoadLevel(int levelNo);
  void EnableSquareViews();

  engine::Inject<quimbrell::PopupManager> popupManager;
  engine::Inject<quimbrell::UnlockManager> unlockManager;
  engine::Inject<LevelManager> levelManager;
};

}  // namespace Match3
