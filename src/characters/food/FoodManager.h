#pragma once

#include <memory>
#include <vector>

#include "characters/food/FoodInfo.h"
#include "core/managers/BaseManager.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class Image;
class SpriteAtlas;
struct Sprite;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class GameConfigurationManager;

// The menu: the foods, which the story has unlocked (rebuilt at every start), and how often customers
// choose each as their dish.
class FoodManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Foods";

  const FoodInfo& GetFood(int id) const;  // throws for an unknown id
  const std::vector<FoodInfo>& GetFoods() const;
  const std::vector<FoodInfo*>& GetUnlockedFoods() const { return _taskUnlockedFoods; }
  bool IsUnlocked(int id) const;
  // firstTime: the player sees it, so it gets badges, a signal and a high weight.
  void AddTaskUnlockedFood(int id, bool firstTime);
  void CalculateFoodWeights();
  const FoodInfo* GetRandomUnlockedFood() const;  // null when none
  void SetFoodSpriteUI(engine::Ref<engine::Image> image, const FoodInfo& food);
  std::shared_ptr<engine::Sprite> GetTableSpriteOfFood(const FoodInfo& food);
  std::shared_ptr<engine::Sprite> GetFoodSprite(const FoodInfo& food);

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void Dispose() override;

  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<BadgeManager> badges;
  engine::Inject<engine::SignalBus> signalBus;

  std::shared_ptr<FoodInfoCollection> FoodCollection;
  std::shared_ptr<engine::SpriteAtlas> FoodAtlas;
  std::shared_ptr<engine::SpriteAtlas> TableFoodAtlas;
  std::vector<FoodInfo*> _taskUnlockedFoods;
  engine::Lifetime sceneSubscription;
};

}  // namespace quimbrell
