/*
 * Sets up a reduced map for trying QA levels, built around the level that the mock score manager
 * holds. At start the loader submits that level, grants lives, empties the coins and moves past a
 * level tried too often, then keeps the canvas invisible until the earlier scenes are gone. The
 * play button reads the same level, once for its text and again at a press.
 */
#include "tools/leveltest/LevelTestMapScene.h"

#include "app/SceneFlow.h"
#include "app/hud/Hud.h"
#include "app/hud/NoLevelPopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "economy/ExchangeData.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "tools/cheats/CheatHelpers.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelTestMapSceneInstaller);
ENGINE_COMPONENT(LevelTestMapSceneLoader);
ENGINE_COMPONENT(LevelTestPlayButton);

void LevelTestMapSceneLoader::Fields(engine::Archive& a) { a("mainCavasGroup", mainCavasGroup); }

void LevelTestMapSceneLoader::OnStart() {
  engine::Time::SetTargetFrameRate(30);
  if (mainCavasGroup) mainCavasGroup->alpha = 0;
  mockScoreManager->Submit();
  // Lives without end are a timer of their own: the inventory keeps only scores and boosters.
  unlimitedTypeManager->Activate(UnlimitedType::Life, unlimitedLifeSeconds, CheatReason);
  // Taking away the balance itself leaves zero: with 250 coins the exchange is -250.
  inventoryManager->Process(ExchangeData::Of(ScoreType::Coin, -inventoryManager->GetValue(ScoreType::Coin)),
                            0);
  // The static flag is set while its old value is read, so a later visit in the same run logs
  // nothing.
  if (!std::exchange(isGameReadyLogged, true)) LogManager::LogState(LogConstants::GAME_READY);
  signalBus->Fire(SceneReadySignal{});
  // With mostTries at 14, a count of 14 stays on the level and 15 moves on. The count is reset so
  // that the next level starts from none.
  if (resultTracker->GetTryCount() > mostTries) {
    resultTracker->ResetTryCount();
    mockScoreManager->IncreaseAndCommitLevel();
    mockScoreManager->Submit();
  }
  Run(ShowWhenAlone());
}

engine::Routine LevelTestMapSceneLoader::ShowWhenAlone() {
  // The first of the list is the scene of what survives loads, and does not count.
  co_await engine::Until([] { return engine::Scenes::All().size() == 2; });
  if (mainCavasGroup) mainCavasGroup->alpha = 1;
}

void LevelTestPlayButton::Fields(engine::Archive& a) {
  a("Button", Button);
  a("LevelText", LevelText);
}

void LevelTestPlayButton::OnStart() {
  LevelText->SetText(std::to_string(mockScoreManager->GetLevel()));
  Button->onClick.Subscribe(this, &LevelTestPlayButton::OnClick);
}

void LevelTestPlayButton::OnClick() {
  // With 50 QA levels, level 50 is still offered and level 51 gets the popup.
  if (levelManager->GetLevelCount(Match3::LevelType::QA) < mockScoreManager->GetLevel())
    return static_cast<void>(popupManager->Show<NoLevelPopup>());
  Hud::OfferLevel(*popupManager, *lifeManager);
}

}  // namespace quimbrell
