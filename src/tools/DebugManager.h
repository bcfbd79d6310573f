#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace Match3 {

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

// The developers' switches of the match-3 scene. The board takes its look from here, so it is always present.
class DebugManager : public engine::Component {
 public:
  static inline engine::Ref<DebugManager> Instance;

  void Fields(engine::Archive& a) override;

  // The run number of a bot test batch, over the board.
  void ShowTestOverlay(const std::string& text);

  const std::vector<std::shared_ptr<engine::Sprite>>& GetSelectedBoardSprites() const {
    return boardSets.at(selectedBoardSet).sprites;
  }

  DebugActionMode actionMode = DebugActionMode::Swap;
  std::vector<BoardSet> boardSets;
  int selectedBoardSet = 0;

 private:
  void OnAwake() override { Instance = this; }
};

}  // namespace Match3
