#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;
class WeeklyEventManager;

// The panels that slide over the board as a level starts, each in half a second from above the screen to
// its middle and back.
class LevelStartPanel : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Show();
  void Hide();

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

// During a delivery week, on a level not tried yet: what a win at the first try brings.
class DeliveryEventFirstTryPanel : public LevelStartPanel {
 public:
  void Fields(engine::Archive& a) override;
  void Init();
  static const char* GetKey() { return "ui.popup.deliveryevent.firsttry.info"; }

 private:
  engine::Inject<WeeklyEventManager> events;

  engine::Ref<LocalizedLabelUI> infoText;
};

// During a streak event, on a level that turns its pre-level boosters off: the pack of the streak, which
// this level does not bring.
class StreakBoosterInfoPanel : public LevelStartPanel {
 public:
  void Fields(engine::Archive& a) override;
  void Init(int index);  // the streak minus one

 private:
  std::vector<engine::Ref<engine::Node>> boosterPacks;
};

}  // namespace quimbrell
