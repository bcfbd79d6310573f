/*
 * Hides the HUD under its own key, slides the text to its end and closes when the slide is over;
 * there is no show or hide animation, so both call back at once. Closing gives the HUD back.
 */
#include "story/effects/IntroPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"

namespace quimbrell {

ENGINE_COMPONENT(IntroPopup);

void IntroPopup::Fields(engine::Archive& a) { a("Text", Text); }

void IntroPopup::OnStart() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(HudKey));
  if (!Text) return;
  const engine::Vec3 end(SlideEndX, Text->Position().y, Text->Position().z);
  engine::tween::Move(Text, end, SlideSeconds, engine::AxisX).OnComplete(this, [this] { Close(); });
}

void IntroPopup::PlayShowAnimation(engine::Action<> callback) {
  if (callback) callback();
}

void IntroPopup::PlayHideAnimation(engine::Action<> callback) {
  if (callback) callback();
}

void IntroPopup::OnClose() {
  BasePopup::OnClose();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
}

void IntroPopup::OnPopupDestroyed() {
  BasePopup::OnPopupDestroyed();
  // Emptied before the call, so the completion runs at most once.
  if (auto complete = std::exchange(_onComplete, nullptr)) complete();
}

}  // namespace quimbrell
