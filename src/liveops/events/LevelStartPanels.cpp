/*
 * Moves the level-start panels in and out with one shared vertical tween and fills in what they
 * say. Init sets a panel's content and Show or Hide moves it; neither calls the other, so the
 * caller has to run Init itself.
 */
#include "liveops/events/LevelStartPanels.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Ui.h"
#include "liveops/events/WeeklyEventManager.h"

namespace quimbrell {

namespace {

constexpr engine::Vec2 away{0, 1000};
constexpr engine::Vec2 middle{0, 0};

// The panel is put at from first, so the slide covers the whole way even if an earlier one left it
// elsewhere.
void Slide(engine::Ref<engine::RectTransform> panel, engine::Vec2 from, engine::Vec2 to, engine::Ease ease) {
  panel->SetAnchoredPosition(from);
  engine::tween::AnchoredMove(panel, to, 0.5f, engine::AxisY).SetEase(ease);
}

}  // namespace

ENGINE_COMPONENT(DeliveryEventFirstTryPanel);
ENGINE_COMPONENT(StreakBoosterInfoPanel);

void LevelStartPanel::Fields(engine::Archive& a) { a("_rectTransform", _rectTransform); }

void LevelStartPanel::Show() { Slide(_rectTransform, away, middle, engine::Ease::OutSine); }

void LevelStartPanel::Hide() { Slide(_rectTransform, middle, away, engine::Ease::InSine); }

void DeliveryEventFirstTryPanel::Fields(engine::Archive& a) {
  LevelStartPanel::Fields(a);
  a("infoText", infoText);
}

void DeliveryEventFirstTryPanel::Init() {
  const WeeklyEventInfo* delivery = events->GetEventInfo(WeeklyEventType::DeliveryEvent);
  infoText->SetLocalizationTextKey(GetKey(), {"Amount", delivery ? delivery->firstTryReward : 0});
}

void StreakBoosterInfoPanel::Fields(engine::Archive& a) {
  LevelStartPanel::Fields(a);
  a("boosterPacks", boosterPacks);
}

// Index 0 turns on the first pack and the rest off; an index outside the list, such as -1 for a
// streak of 0, hides them all.
void StreakBoosterInfoPanel::Init(int index) {
  for (std::size_t i = 0; i < boosterPacks.size(); ++i)
    boosterPacks[i]->SetActive(static_cast<int>(i) == index);
}

}  // namespace quimbrell
