/*
 * Sends a booster's icon to the Play button in one sequence: wait, fly, arrive, wait, destroy.
 * SetTween has to run before the start, since it finds the button that is the target. Play is
 * disabled until the icon arrives.
 */
#include "session/boosters/BoosterTweenComponent.h"

#include "economy/exchange/ExchangeExtension.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(BoosterTweenComponent);

void BoosterTweenComponent::Fields(engine::Archive& a) {
  a("image", image);
  a("xEaseType", xEaseType);
  a("yEaseType", yEaseType);
  a("startInterval", startInterval);
  a("easeTime", easeTime);
  a("endInterval", endInterval);
}

void BoosterTweenComponent::SetTween(BoosterType type) {
  playButton = engine::Scenes::FindNode("PlayButton");
  if (const auto sprite = ExchangeExtension::GetSprite(ExchangeData::Of(type, 1))) image->SetSprite(sprite);
}

void BoosterTweenComponent::OnStart() {
  if (!playButton) return node->Destroy();

  playButton->Get<engine::Button>()->SetInteractable(false);
  const engine::Vec3 target = playButton->Position();
  // The joined moves share their time but not their easing, which bends the path: half way, with
  // the defaults, y has covered 50% and x about 29%. The icon arrives after 1.25 seconds and is
  // destroyed after 1.75.
  engine::Sequence(node)
      .AppendInterval(startInterval)
      .Append(engine::tween::Move(node, target, easeTime, engine::AxisY).SetEase(yEaseType))
      .Join(engine::tween::Move(node, target, easeTime, engine::AxisX).SetEase(xEaseType))
      .AppendCallback([this] { Arrive(); })
      .AppendInterval(endInterval)
      .OnComplete(this, [this] { node->Destroy(); });
}

void BoosterTweenComponent::Arrive() {
  playButton->Get<engine::Animator>()->SetTrigger("BoosterAdd");
  playButton->Get<engine::Button>()->SetInteractable(true);
}

}  // namespace quimbrell
