#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace Match3 {
class LevelManager;
class OutOfMovesOfferManager;
}  // namespace Match3

namespace quimbrell {

// The pictures of the power-ups, as the packs show them.
struct MapPowerUpSprites {
  // Null for a type that is not a power-up.
  static std::shared_ptr<engine::Sprite> GetSprite(Match3::DropType type);
};

// The icon of one power-up in a pack.
class StreakEventPackBoosterItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(Match3::DropType type);

  Match3::DropType GetDropType() const { return _dropType; }

 private:
  engine::Ref<engine::Image> Image;
  Match3::DropType _dropType = Match3::DropType::None;
};

// The power-ups that a winning streak of one length brings to the board: those of the out-of-moves offer of
// order 1000 + the streak.
class StreakEventPackItem : public engine::Component {
 public:
  static constexpr char PackNamePrefix[] = "StreakEvent-";

  void Fields(engine::Archive& a) override;

  const std::vector<engine::Ref<StreakEventPackBoosterItem>>& GetBoosterItems() const { return BoosterItems; }

 private:
  void OnAwake() override;

  engine::Inject<Match3::OutOfMovesOfferManager> offers;
  std::vector<engine::Ref<StreakEventPackBoosterItem>> BoosterItems;
  int StreakCount = 1;
};

class InventoryManager;
class WeeklyEventManager;

// Shows, while the streak event runs and the level to play keeps its pre-level boosters, the pack of the
// streak that the player has seen: the power-ups waiting on the next board.
class StreakEventPackItemSelector : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<Match3::LevelManager> levelManager;

  std::vector<engine::Ref<StreakEventPackItem>> Packs;  // the pack of streak n at n - 1
};

}  // namespace quimbrell
