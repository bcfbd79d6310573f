#pragma once

#include "engine/content/Template.h"
#include "match3/model/board/SquareModel.h"

namespace engine {
struct Sprite;
}

namespace Match3 {

class LevelManager;
struct LevelModel;

// Creates drops with their views, and removes them with the animation that fits the cause.
// At `nearEnd` the square may be refilled; `onComplete` follows when the animation is over.
class DropManager : public engine::Component {
 public:
  using Callback = engine::Action<>;

  static inline engine::Ref<DropManager> Instance;

  void Fields(engine::Archive& a) override;
  void InitLevel(const LevelModel& levelModel);

  // RandomColor draws a colour that makes no match, if there is one.
  void CreateDropModel(SquareModel* square, DropType dropType, bool isStable);
  void CreateDropObjectFromModel(SquarePosition position);
  void CreateDrop(SquarePosition position, DropType dropType, bool isStable);
  void CreatePowerUp(SquarePosition position, DropType dropType, bool isFast, Callback nearEnd,
                     Callback onComplete);

  // For matches. On an empty square these two do nothing, and do not call back.
  void RemoveDrop(SquarePosition position, Callback nearEnd, Callback onComplete, bool triggerAround);
  void MergeDrop(SquarePosition from, SquarePosition to, Callback onComplete);
  // Each callback comes once, after the last of its kind; at once when there is nothing to remove.
  void RemoveDrops(const std::vector<SquarePosition>& positions, Callback nearEnd, Callback onComplete);
  void MergeDrops(const std::vector<SquarePosition>& fromPositions, SquarePosition to, Callback onComplete);

  // On an empty square these three call back at once.
  void DestroyDropByPowerUp(SquarePosition position, Callback nearEnd, Callback onComplete);
  void DestroyDropByRainbow(SquarePosition position, Callback nearEnd, Callback onComplete);
  void DestroyAlmond(SquarePosition position, Callback nearEnd,
                     engine::Action<engine::Ref<engine::Node>> onStartTween, Callback onComplete);

  // These three need a drop.
  void DestroyDropByFirework(SquareModel* squareModelToRemove, int diffCol, int diffRow, Callback nearEnd,
                             Callback onComplete);
  void DestroyDropByBomb(int stage, SquarePosition bombPosition, SquarePosition position, Callback nearEnd,
                         Callback onComplete);
  void DestroyDropByRainbowRainbow(SquarePosition comboPosition, SquarePosition position, Callback nearEnd,
                                   Callback onComplete);

  static bool IsCookie(DropType type) { return type == DropType::CookieAnimal1; }

  // What these look like on their way to a goal.
  std::shared_ptr<engine::Sprite> almondTweenSprite;
  std::shared_ptr<engine::Sprite> iceCreamTweenSprite;
  std::shared_ptr<engine::Sprite> iceCreamSpecialTweenSprite;

 private:
  using TemplateRef = std::shared_ptr<engine::Template>;

  void OnAwake() override { Instance = this; }
  const TemplateRef& GetDropTemplate(DropType type) const;
  DropModel* DrawUnmatchedColor(SquareModel* square) const;

  TemplateRef almondTemplate;
  TemplateRef bombTemplate;
  TemplateRef fireworkTemplate;
  TemplateRef rainbowTemplate;
  TemplateRef planeTemplate;
  TemplateRef doublePlaneTemplate;
  TemplateRef colorDropTemplate;
  TemplateRef teacupTemplate;
  engine::Inject<LevelManager> levelManager;
};

}  // namespace Match3
