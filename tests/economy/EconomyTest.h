/*
 * Gives the economy tests a shared fixture, whose constructor fixes the backend's answer before
 * Boot starts the managers that depend on it.
 */
#pragma once

#include "economy/EconomySetup.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "session/MockScoreManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogRecorder.h"

namespace quimbrell {

// A new player with 250 coins and five lives.
class EconomyTest : public GameTest {
 protected:
  // The key 1 is the subtype of coins.
  EconomyTest() { options.backend.overrides = R"({"starterSections":{"Inventory":{"sc":{"1":250}}}})"; }

  void Boot() {
    Start<>();
    // Until these handlers are registered the inventory refuses even a valid change, such as one
    // more coin.
    RegisterEconomyHandlers(*engine::ProjectContext::Get());
    Start<ExchangeManager, LifeManager, UnlimitedTypeManager, MockScoreManager>();
  }

  int Held(auto kind) { return Get<InventoryManager>()->GetValue(kind); }
  static ExchangeData Coins(int amount) { return ExchangeData::Of(ScoreType::Coin, amount); }
};

}  // namespace quimbrell
