#pragma once

#include "economy/ExchangeData.h"
#include "engine/animation/Tween.h"
#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class Animator;
class Button;
class Label;
class RectTransform;
}  // namespace engine

namespace Match3 {
class Match3SoundComponent;
}  // namespace Match3

namespace quimbrell {

class GameConfigurationManager;
class InventoryManager;
class LocalizationManager;
class PopupManager;
class UnlockManager;

ENGINE_ENUM(BoosterItemState, None, Selected, Enabled, Disabled);

// What the booster buttons before and during a level share: a state, a badge with the number held, and a
// notice that floats out of a locked one.
class BoosterButton : public engine::Component {
 public:
  static void ShowArrow(engine::Ref<engine::RectTransform> arrow, bool isShown);  // it bobs while shown
  // Shows each number in turn, all but the first with the sound.
  static engine::Routine ShowCount(engine::Ref<engine::Label> label,
                                   engine::Ref<Match3::Match3SoundComponent> sound, int from, int to);

  void Fields(engine::Archive& a) override;

  BoosterItemState State() const { return state; }
  bool IsSelected() const { return state == BoosterItemState::Selected; }
  // Counts up to the number now held. A locked or selected button stays as it is.
  void RefreshAfterBuy();

 protected:
  void OnAwake() override;
  void OnEnable() override;

  virtual void OnButtonClick() = 0;
  virtual void ChangeState(BoosterItemState next);
  virtual void UpdateView();

  bool IsUnlocked() const;
  void OpenShop();

  // `keyPrefix` and the booster's name make a text that names the level at which it unlocks.
  std::string UnlockText(const std::string& keyPrefix) const;
  // The notice springs out along one axis to `peak`, and drifts to `rest`. Not while it is showing already.
  void ShowNotice(const std::string& text, engine::Axes axis, float peak, float rest);

  engine::Ref<engine::Animator> buttonAnimator;
  engine::Ref<engine::Animator> amountAnimator;
  engine::Inject<LocalizationManager> localization;

  BoosterType boosterType = BoosterType::None;
  BoosterItemState state = BoosterItemState::None;
  int amount = 0;  // as last shown

 private:
  engine::Routine CountUp();

  engine::Inject<InventoryManager> inventory;
  engine::Inject<UnlockManager> unlockManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<GameConfigurationManager> configuration;

  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> boosterCountText;
  engine::Ref<engine::Label> notUnlockedText;
  engine::Ref<Match3::Match3SoundComponent> amountIncreaseSound;
  engine::Tween notUnlockedTextSequence;
};

}  // namespace quimbrell
