/*
 * Shows the power-up pack that goes with the player's streak. Each StreakEventPackItem fills its
 * icons from the offer found by its StreakCount, while the selector hides all packs and reveals
 * the one matching the streak last seen. The two do not call each other, so the order of Packs has
 * to follow the streak counts.
 */
#include "liveops/streak/StreakEventPackItem.h"

#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/boosters/OutOfMovesOfferManager.h"

namespace quimbrell {

ENGINE_COMPONENT(StreakEventPackBoosterItem);
ENGINE_COMPONENT(StreakEventPackItem);
ENGINE_COMPONENT(StreakEventPackItemSelector);

// Both firework directions share one picture; types without one give null.
std::shared_ptr<engine::Sprite> MapPowerUpSprites::GetSprite(Match3::DropType type) {
  using enum Match3::DropType;
  switch (type) {
    case Bomb:
      return engine::Assets::Load<engine::Sprite>("pieces/bomb");
    case FireworkHorizontal:
    case FireworkVertical:
      return engine::Assets::Load<engine::Sprite>("pieces/firework");
    case Rainbow:
      return engine::Assets::Load<engine::Sprite>("pieces/rainbow");
    case Plane:
      return engine::Assets::Load<engine::Sprite>("pieces/plane");
    default:
      return nullptr;
  }
}

void StreakEventPackBoosterItem::Fields(engine::Archive& a) {
  a("Image", Image);
  a("dropType", _dropType);
}

void StreakEventPackBoosterItem::Init(Match3::DropType type) {
  _dropType = type;
  // Falls back to an image on the same node; with neither, only the type is stored.
  if (const auto image = Image ? Image : node->Get<engine::Image>())
    image->SetSprite(MapPowerUpSprites::GetSprite(type));
}

void StreakEventPackItem::Fields(engine::Archive& a) {
  a("BoosterItems", BoosterItems);
  a("StreakCount", StreakCount);
}

void StreakEventPackItem::OnAwake() {
  // Offer ids are the streak count plus 1000, so a count of 3 looks up 1003.
  const Match3::OutOfMovesOfferInfo* offer = offers ? offers->GetOfferInfo(StreakCount + 1000) : nullptr;
  if (!offer) {
    LogManager::LogDev(DevLogLevel::ERROR, fmt::format("{} is not a valid offer info.", StreakCount + 1000),
                       LogPriority::HIGH, "StreakEventPackItem");
    return;
  }
  const std::vector<Match3::DropType> powerUps = offer->ToDropTypeList();
  // A mismatch is logged but does not stop the fill: with 2 power-ups and 3 slots the third slot
  // is hidden, and with 4 power-ups the last is not shown.
  if (powerUps.size() != BoosterItems.size()) {
    LogManager::LogDev(DevLogLevel::ERROR,
                       fmt::format("{}{} pack count does not match ui size.", PackNamePrefix, StreakCount),
                       LogPriority::HIGH, "StreakEventPackItem");
  }
  for (std::size_t i = 0; i < BoosterItems.size(); ++i) {
    const bool isShown = i < powerUps.size();
    BoosterItems[i]->node->SetActive(isShown);
    if (isShown) BoosterItems[i]->Init(powerUps[i]);
  }
}

void StreakEventPackItemSelector::Fields(engine::Archive& a) { a("Packs", Packs); }

void StreakEventPackItemSelector::OnStart() {
  if (!events->IsEventActive(WeeklyEventType::StreakEvent)) return;
  if (levelManager->IsAnyBoosterDisabled(levelManager->GetLevelToLoad(), Match3::LevelType::Master)) return;
  for (const auto& pack : Packs) pack->node->SetActive(false);
  const int seen = inventory->GetValue(ScoreType::StreakSeen);
  // Packs is indexed from zero: a seen streak of 2 shows Packs[1], while 0 or a number beyond the
  // list shows none.
  if (seen > 0 && seen <= std::ssize(Packs)) Packs[seen - 1]->node->SetActive(true);
}

}  // namespace quimbrell
