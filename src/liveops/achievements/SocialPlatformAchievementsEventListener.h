#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class FoodManager;
class InventoryManager;
class SocialPlatformAchievementsManager;
struct ExchangeData;

// Turns the social and café milestones into achievements: names, recipes, coins, lives and the tournament.
class SocialPlatformAchievementsEventListener : public engine::Component {
 private:
  void OnStart() override;
  void OnFoodUnlocked();
  void OnInventoryProcessed(const ExchangeData& exchange);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<FoodManager> foods;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<SocialPlatformAchievementsManager> achievements;
};

}  // namespace quimbrell
