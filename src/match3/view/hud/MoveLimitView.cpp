/*
 * Shows the remaining moves in one of four layouts, chosen by the number of digits.
 * UpdateMoveLimitView reads the count from LimitManager, activates the matching layout, hides the
 * others and passes it the number. Shake picks its layout from the current count as well, so it
 * reaches the visible one only if the view was updated since the digits changed.
 */
#include "match3/view/hud/MoveLimitView.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/state/StateManager.h"

namespace Match3 {

ENGINE_COMPONENT(MoveLimitDigitView);
ENGINE_COMPONENT(MoveLimitView);

void MoveLimitDigitView::Fields(engine::Archive& a) {
  a("text", text);
  a("animator", animator);
}

void MoveLimitDigitView::Show(int moves, bool warn) {
  text->SetText(std::to_string(moves));
  animator->Play(warn ? "Warning" : "Idle");
}

void MoveLimitDigitView::Shake() { animator->Play("Shake"); }

void MoveLimitView::Fields(engine::Archive& a) {
  a("oneDigitView", oneDigitView);
  a("twoDigitView", twoDigitView);
  a("threeDigitView", threeDigitView);
  a("fourDigitView", fourDigitView);
}

void MoveLimitView::UpdateMoveLimitView() {
  constexpr int fewMoves = 5;
  const int moves = LimitManager::Instance->GetRemainingMoves();
  const auto shown = ViewFor(moves);
  for (const auto& view : {oneDigitView, twoDigitView, threeDigitView, fourDigitView}) {
    // The layout is activated before Show below starts its animation.
    view->node->SetActive(view == shown);
  }
  // The warning plays at 5 moves or fewer, but not once the board is complete; 6 moves show as
  // idle.
  shown->Show(moves, moves <= fewMoves && StateManager::Instance->state != BoardState::Complete);
}

void MoveLimitView::Shake() { ViewFor(LimitManager::Instance->GetRemainingMoves())->Shake(); }

engine::Ref<MoveLimitDigitView> MoveLimitView::ViewFor(int moves) const {
  // So 9 takes one digit, 10 two and 999 three; 1000 and above share the four-digit layout, and a
  // negative count falls to the first.
  if (moves < 10) return oneDigitView;
  if (moves < 100) return twoDigitView;
  return moves < 1000 ? threeDigitView : fourDigitView;
}

}  // namespace Match3
