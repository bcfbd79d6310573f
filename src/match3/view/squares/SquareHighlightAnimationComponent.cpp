/*
 * Takes the sprite of the selected board set at each enabling, so a reused light follows the
 * current look, and starts at alpha 0, unseen until something raises it.
 */
#include "match3/view/squares/SquareHighlightAnimationComponent.h"

#include "engine/render/SpriteRenderer.h"
#include "tools/DebugManager.h"

namespace Match3 {

ENGINE_COMPONENT(SquareHighlightAnimationComponent);

void SquareHighlightAnimationComponent::Fields(engine::Archive& a) { a("spriteRenderer", spriteRenderer); }

void SquareHighlightAnimationComponent::OnEnable() {
  AnimationCompleteComponent::OnEnable();
  spriteRenderer->sprite = DebugManager::Instance->GetSelectedBoardSprites().at(BoardSet::SquareHighlight);
  spriteRenderer->color.a = 0;
}

}  // namespace Match3
