#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Button;
class SignalBus;
class Template;
}  // namespace engine

namespace Match3 {
class LevelManager;
}

namespace quimbrell {

class ExchangeManager;
class InventoryManager;
class LoadingManager;
class PopupManager;
class TimeDifferenceUI;
class WeeklyEventManager;

// Told when the streak that the player has seen catches up with the streak held.
struct StreakPlayRefreshSignal {};

// The streak as a row of flames, animated from the value last seen to the one held; in warning mode the
// flames that a lost level would put out flicker.
class StreakFunMeter : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetInfoButton(bool active);
  void PlayWarning(int oldStreak) { Set(true, -1, oldStreak); }
  void PlayChange(int currentStreak, int oldStreak) { Set(false, currentStreak, oldStreak); }
  void OnInfoClick();

 private:
  void Set(bool warning, int current, int old);
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<PopupManager> popups;

  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Button> InfoButton;
  engine::Ref<TimeDifferenceUI> Timer;
  bool isWarning = false;
  int current = 0;
  int old = 0;
};

// Where a popup shows the streak: it creates the meter while the streak event runs and the level to play
// keeps all of its pre-level boosters.
class StreakEventArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void PlayExit();
  engine::Ref<StreakFunMeter> Meter() const { return meter; }

 private:
  void OnStart() override;

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<ExchangeManager> exchange;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::Node> HideObject;
  bool InfoIcon = false;
  bool WarnMode = false;
  engine::Ref<StreakFunMeter> meter;
};

}  // namespace quimbrell
