/*
 * Loads the food catalogue, keeps the unlocked foods in the order they were added, and draws one
 * of them at random by weight. The unlocked list points into the catalogue, so a weight written on
 * unlocking or by CalculateFoodWeights is the one the draw reads. Sprites come from two atlases,
 * each loaded when first asked for.
 */
#include "characters/food/FoodManager.h"

#include "core/config/GameConfigurationManager.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"

namespace quimbrell {

namespace {

constexpr char foodAtlas[] = "atlases/FoodAtlas";
constexpr char tableFoodAtlas[] = "atlases/TableFoodAtlas";
constexpr char lastWeightKey[] = "Customer.PlaceDish.LastUnlockedWeight";
constexpr int firstTimeBonus = 5000;

}  // namespace

engine::Routine FoodManager::PreloadAssets() {
  ReadCollection(CollectionPath, FoodCollection);
  co_await WaitForAssets();
}

engine::Routine FoodManager::InitializeManager() {
  engine::Scenes::ActiveChanged().Subscribe(sceneSubscription,
                                            [this](const std::string& previous, const std::string&) {
                                              // Leaving the main scene gives up the manager's hold
                                              // on this atlas; the next GetFoodSprite loads it
                                              // again.
                                              if (previous == "MainScene") FoodAtlas.reset();
                                            });
  SetManagerReady();
  co_return;
}

void FoodManager::Dispose() {
  sceneSubscription.Renew();
  BaseManager::Dispose();
}

const FoodInfo& FoodManager::GetFood(int id) const {
  if (FoodCollection) {
    if (const auto found = FoodCollection->FoodCacheDictionary.find(id);
        found != FoodCollection->FoodCacheDictionary.end()) {
      return *found->second;
    }
  }
  throw std::out_of_range("No food of id " + std::to_string(id));
}

const std::vector<FoodInfo>& FoodManager::GetFoods() const {
  // Static, so the returned reference stays valid when there is no collection.
  static const std::vector<FoodInfo> none;
  return FoodCollection ? FoodCollection->Foods : none;
}

bool FoodManager::IsUnlocked(int id) const {
  return std::ranges::any_of(_taskUnlockedFoods, [id](const FoodInfo* food) { return food->Id == id; });
}

void FoodManager::AddTaskUnlockedFood(int id, bool firstTime) {
  // GetFood throws for an unknown id before anything has changed. The cast is sound because the
  // collection holds its records as non-const.
  FoodInfo& food = const_cast<FoodInfo&>(GetFood(id));
  // Added at the end, since CalculateFoodWeights takes the last entries as the newest.
  _taskUnlockedFoods.push_back(&food);
  if (!firstTime) return;
  // With the default, 13000 + 5000 = 18000, until CalculateFoodWeights overwrites it.
  food.Weight = configuration->GetIntConfiguration(lastWeightKey, 13000) + firstTimeBonus;
  badges->AddBadge("taskpopup.cookbook");
  badges->AddBadge("taskpopup.asset");
  badges->AddBadge("taskpopup.cookbook.food" + std::to_string(id));
  signalBus->Fire(FoodUnlockSignal{id});
}

void FoodManager::CalculateFoodWeights() {
  static constexpr std::pair<const char*, int> recent[] = {
      {lastWeightKey, 13000},
      {"Customer.PlaceDish.SecondToLastPreviousUnlockedWeight", 5000},
      {"Customer.PlaceDish.ThirdToLastPreviousUnlockedWeight", 3000},
  };
  const int earlier = configuration->GetIntConfiguration("Customer.PlaceDish.DefaultUnlockedWeight", 1000);
  const int count = static_cast<int>(_taskUnlockedFoods.size());
  // Goes from the newest food back to the oldest. With five foods and the default settings, the
  // weights in list order become 1000, 1000, 3000, 5000, 13000.
  for (int i = count - 1, fromLast = 0; i >= 0; --i, ++fromLast) {
    _taskUnlockedFoods[i]->Weight =
        fromLast < 3 ? configuration->GetIntConfiguration(recent[fromLast].first, recent[fromLast].second)
                     : earlier;
  }
}

const FoodInfo* FoodManager::GetRandomUnlockedFood() const {
  int total = 0;
  // A negative weight counts as zero here and in the loop below; both must agree, or the roll
  // would not match the total.
  for (const FoodInfo* food : _taskUnlockedFoods) total += std::max(food->Weight, 0);
  if (total <= 0) return nullptr;
  // With weights 1000 and 3000 the roll is 0 to 3999. A roll of 2500 leaves 1500 after the first
  // food and falls below zero at the second, which is chosen.
  int roll = engine::Random::Cosmetic().Range(0, total);
  for (const FoodInfo* food : _taskUnlockedFoods) {
    roll -= std::max(food->Weight, 0);
    if (roll < 0) return food;
  }
  return nullptr;
}

std::shared_ptr<engine::Sprite> FoodManager::GetFoodSprite(const FoodInfo& food) {
  if (!FoodAtlas) FoodAtlas = engine::Assets::Load<engine::SpriteAtlas>(foodAtlas);
  return FoodAtlas ? FoodAtlas->GetSprite(food.Thumbnail.SpriteName) : nullptr;
}

void FoodManager::SetFoodSpriteUI(engine::Ref<engine::Image> image, const FoodInfo& food) {
  if (!image) return;
  image->SetSprite(GetFoodSprite(food));
  image->look = engine::Look::Normal;
}

std::shared_ptr<engine::Sprite> FoodManager::GetTableSpriteOfFood(const FoodInfo& food) {
  if (!TableFoodAtlas) TableFoodAtlas = engine::Assets::Load<engine::SpriteAtlas>(tableFoodAtlas);
  // Sprites are named once over all atlases: the table atlas gives each its "OnTable" form.
  return TableFoodAtlas ? TableFoodAtlas->GetSprite(food.Thumbnail.SpriteName + "OnTable") : nullptr;
}

}  // namespace quimbrell
