#pragma once

#include "session/boosters/BoosterButton.h"

namespace quimbrell {

// The button of one of the two hammers. While it is selected, the next tap on the board uses the hammer.
class Match3BoosterItem : public BoosterButton {
 public:
  void SetType(BoosterType type);
  void ResetView();  // deselects it
  void PreSelect() { ChangeState(BoosterItemState::Selected); }

  void ShowHint();
  void HideHint();
  void OnButtonClick() override;

 private:
  void ChangeState(BoosterItemState next) override;
  void TrySelect();
};

// Gives a button its hammer when the scene starts.
class HammerUIComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override { a("boosterItem", boosterItem); }

 protected:
  engine::Ref<Match3BoosterItem> boosterItem;

 private:
  void OnStart() override { boosterItem->SetType(BoosterType::Hammer); }
};

class RainbowHammerUIComponent : public HammerUIComponent {
  void OnStart() override { boosterItem->SetType(BoosterType::RainbowHammer); }
};

}  // namespace quimbrell
