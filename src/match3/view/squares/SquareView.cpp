/*
 * Shines a pooled light over its square, builds its debug overlay on demand, and passes presses
 * on. A press goes through the debug action, the position check, the end of the level and the
 * tutorial before it reaches a hammer. SetSquare must come before the first press, which reads the
 * model.
 */
#include "match3/view/squares/SquareView.h"

#include "engine/content/Template.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/squares/SquareHighlightAnimationComponent.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "tools/leveltest/SquareDebugActionComponent.h"
#include "tools/leveltest/SquareDebugView.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(SquareView);

void SquareView::Fields(Archive& a) {
  a("boxCollider", boxCollider);
  a("highlightTemplate", highlightTemplate);
  a("debugViewTemplate", debugViewTemplate);
}

void SquareView::AnimateShine() {
  constexpr float fadeTime = 0.5f;
  // Left running, the old sequence would fade the same light and clear it in the middle of the new
  // shine.
  highlightSequence.Kill();
  if (!highlightObj) highlightObj = SpawnEffect(highlightTemplate, node->Position());

  const Ref<SpriteRenderer> light = highlightObj->Get<SquareHighlightAnimationComponent>()->spriteRenderer;
  const auto setAlpha = [light](float alpha) { light->color.a = alpha; };
  // Half a second up and half a second down. A shine that interrupts another at alpha 0.6 rises
  // from 0.6, without a flash to dark.
  highlightSequence =
      Sequence(light)
          .Append(tween::Value(light, light->color.a, 1, fadeTime, setAlpha).SetEase(Ease::OutCubic))
          .Append(tween::Value(light, 1, 0, fadeTime, setAlpha).SetEase(Ease::InCubic))
          .OnComplete(this, [this] { Clear(); });
}

void SquareView::Clear() {
  highlightSequence.Kill();
  // Emptying highlightObj makes the next shine spawn its own light instead of touching one that
  // has gone back to the pool.
  Pool::Despawn(std::exchange(highlightObj, nullptr));
}

void SquareView::BindDebug(SquareModel* square, bool canCheat, bool isOverlayOn) {
  node->Get<SquareDebugActionComponent>()->SetSquare(square);
  // Must be set before the next call, which tests it.
  isDebuggable = canCheat;
  EnableDebugView(isOverlayOn);
}

void SquareView::EnableDebugView(bool enable) {
  if (enable && isDebuggable && !debugView) debugView = Instantiate<SquareDebugView>(debugViewTemplate, node);
  // Turning off an overlay that was never built ends here.
  if (!debugView) return;
  // Bound again on each call, so an overlay built earlier shows the present model.
  debugView->SetSquare(model);
  debugView->SetEnabled(enable && isDebuggable);
}

void SquareView::OnPointerDown(const PointerEvent& event) {
  // While the debug menu has chosen a tap action, the tap is that action's.
  if (node->Get<SquareDebugActionComponent>()->ApplyAction()) return;
  const SquarePosition at = model->pos;
  if (!BoardManager::Instance->ValidatePosition(at)) return;
  // A hammer armed as the level ended is of no more use: what follows the end shows the board still.
  if (StateManager::Instance->HasEnded()) return;
  const auto& tutorials = Match3TutorialManager::Instance;
  if (tutorials->HasTutorial() && !tutorials->IsClickActionAllowed(at)) return;

  BoosterManager& boosters = *BoosterManager::Instance;
  // The plain hammer goes first if both are armed. On a square it cannot be used on, a tween
  // answers the tap instead. With neither armed, nothing happens.
  if (boosters.IsHammerSelected()) {
    boosters.CanUseHammerOn(at) ? boosters.UseHammerOn(at) : boosters.CreateHammerNotUsableTween(at);
  } else if (boosters.IsRainbowHammerSelected()) {
    boosters.CanUseRainbowHammerOn(at) ? boosters.UseRainbowHammerOn(at)
                                       : boosters.CreateRainbowHammerNotUsableTween(at);
  }
}

}  // namespace Match3
