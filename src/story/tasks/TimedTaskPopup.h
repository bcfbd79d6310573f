#pragma once

#include <memory>

#include "core/popups/BasePopup.h"
#include "engine/animation/Tween.h"

namespace engine {
class Label;
class RectTransform;
class SignalBus;
}  // namespace engine

namespace quimbrell {

struct ActiveTask;
class ExtendedQuestManager;
class InventoryManager;
class LocalizedLabelUI;

// The time a paid task still takes, and the coins that finish it at once. A character slides in beside it
// as it opens, and back out as it closes.
class TimedTaskPopup : public BasePopup {
 public:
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
  engine::Ref<engine::RectTransform> CharacterImage;
  engine::Vec2 CharacterImageSlide{-400, 0};  // where the picture comes from, beside where it stands
  engine::Tween CharacterImageAnimation;

  int Price() const { return _price; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  // Towards where it stands, or backwards, to where it came from.
  void PlayCharacterImageAnimation(bool isForwards);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<InventoryManager> inventory;
  std::shared_ptr<ActiveTask> _activeTask;
  bool _openTaskPopupOnClose = false;
  int _price = 2000;
  double _duration = 0;
  engine::Vec2 characterImageHome{0};
  float _tick = 1;
};

}  // namespace quimbrell
