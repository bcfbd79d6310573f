#pragma once

#include <memory>

#include "core/popups/BasePopup.h"

namespace engine {
class Label;
class SignalBus;
}  // namespace engine

namespace quimbrell {

struct ActiveTask;
class ExtendedQuestManager;
class InventoryManager;
class LocalizedLabelUI;

// The time a paid task still takes, and the coins that finish it at once.
class TimedTaskPopup : public BasePopup {
 public:
  static constexpr int Price = 2000;
  static constexpr char HudKey[] = "TimedTaskPopup";

  void Fields(engine::Archive& a) override;
  void Init(std::shared_ptr<ActiveTask> task, bool openTaskPopupOnClose);
  void OnFinishNowPressed();
  void OnClosePressed();
  void OnEscapePressed() override { OnClosePressed(); }
  void OnClose() override;

  engine::Ref<engine::Button> CloseButton, FinishNowButton;
  engine::Ref<engine::Label> PriceText, TimeLeft;
  engine::Ref<LocalizedLabelUI> TaskDescriptionText;

 private:
  void OnStart() override;
  void OnUpdate() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<InventoryManager> inventory;
  std::shared_ptr<ActiveTask> _activeTask;
  bool _openTaskPopupOnClose = false;
  double _duration = 0;
  float _tick = 1;
};

}  // namespace quimbrell
