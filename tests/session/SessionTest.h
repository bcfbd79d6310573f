#pragma once

#include <gmock/gmock.h>

#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "tests/app/AppTest.h"
#include "tests/support/LogRecorder.h"

namespace quimbrell {

// The whole game, in English, on the levels and tuning values of tests/session/content.
class SessionTest : public AppTest {
 protected:
  // The levels of that folder.
  enum Level { Plain = 1, Hard, SuperHard, NoGoals, RainbowUnlock, NoRainbow };

  SessionTest();

  // To the main HUD. A new player is at that level, with 1000 coins and five lives.
  void Boot(int level = Plain);
  // From the HUD to the entry popup, and from there to a board that takes moves.
  void OpenEntry();
  void PlayLevel();
  void AwaitBoard();
  void AwaitHud();
  void AwaitOpen(const std::string& popup);
  void AwaitGone(std::string_view name);

  // The event runs the whole week, from now on; its popup has been closed.
  WeeklyEventInfo& RunAllWeek(WeeklyEventType type);

  // The rules' side of playing, without the board.
  void Move();
  void Win();
  void RunOutOfMoves();
  static int MovesLeft();

  int Held(auto kind) { return Get<InventoryManager>()->GetValue(kind); }
  void Give(auto kind, int amount) {
    ASSERT_TRUE(Get<InventoryManager>()->Process(ExchangeData::Of(kind, amount), 0));
  }
  void Unlock(BoosterType booster, int held);
  static bool Shows(std::string_view name) { return static_cast<bool>(drive::Find(name)); }
  // The actions logged under that id since Boot.
  std::vector<LogRecorder::Action> Logged(int actionId) const;
  std::vector<Match3ResultType> Results();

  engine::Json overrides;  // of the backend's settings, for Boot
  std::optional<LogRecorder> logs;
};

}  // namespace quimbrell
