/*
 * Draws one goal as an icon with either the amount still needed or a tick. SetTargetView keeps a
 * shared model and draws it at once, but later changes to that model show only when UpdateView is
 * called again. AnimateDecrease pulses the icon and leaves the text alone.
 */
#include "match3/view/hud/TargetView.h"

#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/hud/TargetItemViewUI.h"

namespace Match3 {

ENGINE_COMPONENT(TargetView);

void TargetView::Fields(engine::Archive& a) {
  a("targetItemViewUI", targetItemViewUI);
  a("targetText", targetText);
  a("completeImage", completeImage);
  a("animationAudioSource", animationAudioSource);
}

void TargetView::SetTargetView(std::shared_ptr<const TargetModel> model) {
  targetModel = std::move(model);
  UpdateView();
}

void TargetView::UpdateView() {
  // With a goal of 20 and 17 collected the text reads 3.
  const int needed = targetModel->goal - targetModel->current;
  targetItemViewUI->SetDropType(*targetModel);
  targetText->SetText(std::to_string(needed));
  targetText->node->SetActive(needed != 0);
  completeImage->SetActive(needed == 0);
}

void TargetView::AnimateDecrease() {
  // Finishes a pulse still running, so that two sequences never scale the icon at once.
  currentSequence.Complete();
  if (soundManager->SoundEnable()) animationAudioSource->Play();
  engine::Node* icon = targetItemViewUI->node;
  currentSequence = engine::Sequence(this)
                        .Append(engine::tween::Scale(icon, engine::Vec3(1.25f), 0.1f))
                        .Append(engine::tween::Scale(icon, engine::Vec3(1), 0.2f));
}

}  // namespace Match3
