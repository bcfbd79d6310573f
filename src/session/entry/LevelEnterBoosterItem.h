#pragma once

#include "session/boosters/BoosterButton.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace quimbrell {

class SimpleTimeUI;
class UnlimitedTypeManager;

// One of the three boosters of the entry popup. While it is unlimited it shows the time left instead, and
// goes into the level without being chosen.
class LevelEnterBoosterItem : public BoosterButton {
 public:
  void Fields(engine::Archive& a) override;

  void SetType(BoosterType type);
  void PreSelect();  // even when it is locked
  bool IsUnlimited() const;
  void RefreshAfterUnlimitedFinish() { Show(state); }
  // Points at the item until the tap that chooses it, or opens the shop.
  void SetTutorialMode(engine::Action<> onComplete);

 private:
  void OnButtonClick() override;
  void ChangeState(BoosterItemState next) override;
  void UpdateView() override;
  void Show(BoosterItemState next);

  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<UnlimitedTypeManager> unlimited;

  engine::Ref<engine::RectTransform> tutorialArrow;
  engine::Ref<engine::Node> timeArea;
  engine::Ref<SimpleTimeUI> unlimitedRemainingTime;

  bool isBoosterDisabled = false;  // by the level
  engine::Action<> tutorialCompleteCallback;
};

}  // namespace quimbrell
