/*
 * Plays a club screen's hint as one tween sequence on its node. The place, size and opacity are
 * reset first, then the hint springs out, drifts to its resting offset and is switched off.
 */
#include "clans/ui/ClanHintTween.h"

#include "engine/ui/Tweens.h"
#include "engine/ui/Widget.h"

namespace quimbrell {

void ClanHintTween::Play(const engine::Ref<engine::CanvasGroup>& hint) {
  if (!hint) return;
  if (running.IsActive()) {
    if (!restarts) return;
    // The old sequence ends before the reset below, or two would drive the same rect, scale and
    // alpha.
    running.Kill();
  }
  const engine::Ref<engine::Node> node = hint->node;
  const auto rect = node->Get<engine::RectTransform>();
  node->SetActive(true);
  rect->SetAnchoredPosition({0, 0});
  node->localScale = engine::Vec3(0.75f);
  hint->alpha = 0;
  const int axes = axis == engine::Horizontal ? engine::AxisX : engine::AxisY;
  const engine::Vec2 risen = axis == engine::Horizontal ? engine::Vec2(rise, 0) : engine::Vec2(0, rise);
  const engine::Vec2 settled = axis == engine::Horizontal ? engine::Vec2(settle, 0) : engine::Vec2(0, settle);
  // With the default values the rect goes from 0 to 110 in 0.5 s, then back to 100 in 1 s, and
  // hides.
  running = engine::Sequence(node)
                .Append(engine::tween::AnchoredMove(rect, risen, 0.5f, axes).SetEase(engine::Ease::OutBack))
                .Join(engine::tween::Scale(node, engine::Vec3(1), 0.5f).SetEase(engine::Ease::OutBack))
                .Join(engine::tween::Fade(hint, 1, 0.5f).SetEase(engine::Ease::OutBack))
                .Append(engine::tween::AnchoredMove(rect, settled, settleSeconds, axes))
                .AppendCallback([node] {
                  if (node) node->SetActive(false);
                });
}

}  // namespace quimbrell
