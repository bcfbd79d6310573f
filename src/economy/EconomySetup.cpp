/*
 * Pairs the two sides of the economy: scores and boosters get an inventory rule set as well as an
 * exchange handler, while unlimited items get an exchange handler alone, as their grants go to a
 * manager of their own.
 */
#include "economy/EconomySetup.h"

#include "economy/exchange/ExchangeHandlers.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

void RegisterEconomyHandlers(engine::Container& project) {
  const auto inventory = project.Resolve<InventoryManager>();
  inventory->AddHandler(std::make_unique<ScoreInventoryHandler>());
  inventory->AddHandler(std::make_unique<BoosterInventoryHandler>());
  inventory->levelGetter = std::make_unique<LevelGetter>(project.Resolve<MockScoreManager>());

  const auto journal = project.Resolve<ExchangeManager>();
  journal->AddHandler(project.Resolve<ScoreExchangeHandler>());
  journal->AddHandler(project.Resolve<BoosterExchangeHandler>());
  journal->AddHandler(project.Resolve<UnlimitedTypeExchangeHandler>());
}

}  // namespace quimbrell
