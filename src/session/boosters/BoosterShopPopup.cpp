/*
 * Sells one pack of boosters for coins. The start fixes the amount and the price, and a tap on the
 * buy button then either opens the bank or swaps coins for boosters. A purchase, the close button
 * and escape share one closing path, which waits for the coin strip to slide away before the popup
 * itself closes.
 */
#include "session/boosters/BoosterShopPopup.h"

#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/StateManager.h"
#include "session/LevelScene.h"
#include "session/boosters/BoosterShopHud.h"
#include "session/boosters/PreLevelBoosters.h"
#include "session/entry/LevelEnterPopup.h"
#include "session/progress/MetricsManager.h"

namespace quimbrell {

namespace {

int DefaultPrice(BoosterType type) {
  if (type == BoosterType::Rainbow) return 900;
  return type == BoosterType::RainbowHammer ? 3800 : 1900;
}

}  // namespace

ENGINE_COMPONENT(BoosterShopPopup);

void BoosterShopPopup::Fields(engine::Archive& a) {
  BoosterPopup::Fields(a);
  a("BuyButton", BuyButton);
  a("priceText", priceText);
  a("boosterShopHudTemplate", boosterShopHudTemplate);
}

void BoosterShopPopup::OnStart() {
  buyAmount = ShowPack();
  // The enum's name is part of the key, so renaming a booster type would miss its configured price
  // and fall back to the default.
  price = configuration->GetIntConfiguration("Price.Booster." + engine::EnumName(boosterType),
                                             DefaultPrice(boosterType));
  priceText->SetText(std::to_string(price));
  boosterShopHud = BoosterShopHud::ShowOver(*this, boosterShopHudTemplate);

  OnTap(BuyButton, &BoosterShopPopup::BuyButtonClicked);
  OnTap(CloseButton, &BoosterShopPopup::ClosePopup);
}

void BoosterShopPopup::BuyButtonClicked() {
  // The button may still be tapped while the strip slides away, and a second tap must not charge
  // again.
  if (popupClosed) return;
  // At a price of 1900, a player with 1899 coins is sent to the bank and one with 1900 can buy.
  // The shop is not closed here.
  if (inventory->GetValue(ScoreType::Coin) < price) {
    popupManager->Show<BankPopup>();
    return;
  }

  const int reason = IsPreLevelBooster(boosterType) ? LogConstants::M3_BUY_BOOSTER_PREGAME
                                                    : LogConstants::M3_BUY_BOOSTER_INGAME;
  const int item = static_cast<int>(boosterType);
  const engine::Json extras = LogExtras();
  inventory->Process(ExchangeData::Of(ScoreType::Coin, -price), reason, item, extras);
  inventory->Process(ExchangeData::Of(boosterType, buyAmount), reason, item, extras);
  LogManager::LogAction(reason, item, extras);
  soundManager->PlaySound("reward");

  ClosePopup();
  // Comes after both inventory changes, so that the buttons can show the new amount.
  if (const auto entryPopup = popupManager->GetActivePopup<LevelEnterPopup>())
    entryPopup->RefreshViewsAfterBuy();
  if (LevelScene::IsActive()) Match3::BoosterManager::Instance->RefreshViewsAfterBuy();
}

engine::Json BoosterShopPopup::LogExtras() const {
  if (!IsPreLevelBooster(boosterType)) return MetricsManager::Instance->GenerateLogExtras();
  return {{"level", levelManager->currentLevelNo},
          {"life", inventory->GetValue(ScoreType::Life)},
          {"star", inventory->GetValue(ScoreType::Star)}};
}

void BoosterShopPopup::ClosePopup() {
  // The first call wins, so escape right after a purchase does nothing more.
  if (std::exchange(popupClosed, true)) return;
  boosterShopHud ? boosterShopHud->Hide(engine::Guard(this, [this] { Close(); })) : Close();
}

void BoosterShopPopup::OnClose() {
  BoosterPopup::OnClose();
  // Pairs with the lock that Match3BoosterItem takes when it opens the shop; without this the
  // board would stay locked.
  if (LevelScene::IsActive() && Match3::StateManager::Instance)
    Match3::StateManager::Instance->UnlockUserActions();
}

}  // namespace quimbrell
