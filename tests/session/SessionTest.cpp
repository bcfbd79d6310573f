/*
 * Brings up the whole game on the test content and plays it for the tests, partly by taps and
 * partly by calls to the managers. Boot comes first, as it starts the game and the log recorder
 * that Logged reads. The waiting helpers run the game until a state is reached, and most then let
 * another second pass so that the screen can settle.
 */
#include "tests/session/SessionTest.h"

#include "core/localization/LocalizationManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"
#include "tests/drive/ContentVariant.h"

namespace quimbrell {

// Used below just as a template argument, for which a declaration is enough.
class BoosterClaimPopup;

using Match3::LimitManager;
using Match3::StateManager;

SessionTest::SessionTest() {
  // Static, so that the tests of one process share a single copy of the content.
  static const drive::ContentVariant content("tests/session/content");
  options.backend.contentFolder = content.Served();
}

void SessionTest::Boot(int level) {
  // Replaces the starterSections a test may have set; its other overrides stay. They are dumped
  // before the game starts, because it reads them as it boots.
  overrides["starterSections"] = {{"Common", {{"l", level}}}, {"Inventory", {{"sc", {{"1", 1000}}}}}};
  options.backend.overrides = overrides.dump();
  AppTest::Boot();
  AwaitHud();
  Get<LocalizationManager>()->ChangeLanguage("en");
  RunFor(1);
  // The recorder starts last, which keeps the actions logged while booting out of Logged.
  logs.emplace();
}

WeeklyEventInfo& SessionTest::RunAllWeek(WeeklyEventType type) {
  const auto events = Get<WeeklyEventManager>();
  // The caller gets this same record back and can go on tuning it, as with the reward for a first
  // try.
  WeeklyEventInfo* info = events->EditEventInfo(events->GetEventId(type));
  EXPECT_TRUE(info);
  info->startDay = info->startHour = 0;
  info->endDay = 6;
  info->endHour = 23;
  info->everyXWeek = 1;
  info->weekMargin = info->minLevel = 0;
  events->ResetEvent(info->id);
  EXPECT_TRUE(events->IsEventActive(type));
  RunFor(1);
  // The queue is emptied first, so that hiding the open popup leaves none waiting to take its
  // place.
  popups->ClearQueue();
  if (popups->IsAnyPopupOpen()) popups->HideActivePopup();
  AwaitHud();
  return *info;
}

void SessionTest::OpenEntry() {
  drive::Tap("Hud/PlayButton");
  AwaitOpen("LevelEnterPopup");
}

void SessionTest::PlayLevel() {
  if (!Shows("LevelEnterPopup")) OpenEntry();
  drive::Tap(Shows("RetryButton") ? "RetryButton" : "LevelEnterPopup/PlayButton");
  AwaitBoard();
}

void SessionTest::AwaitBoard() {
  // The state manager is tested for null before use, since the board's scene may not have made it
  // yet.
  ASSERT_TRUE(RunUntil([this] {
    return !Get<LoadingManager>()->IsLoading() && StateManager::Instance &&
           !StateManager::Instance->IsUserActionsLocked() && !Shows("goalsStartPanel");
  }));
  RunFor(1);
}

void SessionTest::AwaitHud() {
  ReadDialogs();
  const auto isClear = [&] {
    // A claim popup can open at any time during the wait, so it is closed at each poll and not
    // once beforehand.
    if (popups->IsOpen<BoosterClaimPopup>()) popups->Hide<BoosterClaimPopup>();
    return drive::CanTap("Hud/PlayButton");
  };
  if (!RunUntil(isClear)) throw engine::Error("The HUD is out of reach:\n{}", drive::Tree());
  RunFor(1);
}

void SessionTest::AwaitOpen(const std::string& popup) {
  Await(popup);
  RunFor(1);
}

void SessionTest::AwaitGone(std::string_view name) {
  if (!RunUntil([&] { return !Shows(name); })) throw engine::Error("{} stays", name);
}

void SessionTest::Move() { LimitManager::Instance->TriggerMove(); }

void SessionTest::Win() {
  Move();
  StateManager::Instance->DebugEnd();
  ASSERT_TRUE(RunUntil([] { return Shows("LevelSuccessPopup"); }, 90));
}

void SessionTest::RunOutOfMoves() {
  while (LimitManager::Instance->CanMove()) Move();
  AwaitOpen("LevelOutOfMovesPopup");
}

int SessionTest::MovesLeft() { return LimitManager::Instance->GetRemainingMoves(); }

void SessionTest::Unlock(BoosterType booster, int held) {
  Get<UnlockManager>()->Unlock(UnlockType::Booster, static_cast<int>(booster));
  // Sets the count to held instead of adding to it.
  Get<InventoryManager>()->SetValue(ExchangeType::Booster, static_cast<int>(booster), held);
}

std::vector<LogRecorder::Action> SessionTest::Logged(int actionId) const {
  // Filters a copy, so the recorder keeps its full list for later questions.
  std::vector<LogRecorder::Action> actions = logs->actions;
  std::erase_if(actions, [=](const LogRecorder::Action& action) { return action.actionId != actionId; });
  return actions;
}

std::vector<Match3ResultType> SessionTest::Results() {
  std::vector<Match3ResultType> types;
  for (const Match3Result& result : Get<Match3ResultTracker>()->GetAllResults())
    types.push_back(result.resultType);
  return types;
}

}  // namespace quimbrell
