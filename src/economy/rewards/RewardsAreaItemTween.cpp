/*
 * Flies a reward to its place on the HUD and submits it on arrival. Init looks up the target and
 * the HUD element by name, then builds one sequence of wait, flight, wait and destruction. The
 * lookups happen once, before the flight, so a target that moves later is not followed.
 */
#include "economy/rewards/RewardsAreaItemTween.h"

#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"

namespace quimbrell {
namespace {

// Names of the node to fly to and of the HUD element that is told, with its trigger.
struct Destination {
  std::string_view target, hudElement, triggerName;
};

Destination DestinationOf(const ExchangeData& reward) {
  if (reward.Is(ScoreType::Coin)) return {"CoinRewardTarget", "CoinScoreBar", "Play"};
  if (reward.Is(ScoreType::Star)) return {"StarRewardTarget", "StarScoreBar", "Play"};
  // Has to stand before the general case, or unlimited life would fly to the booster target like
  // the other unlimited rewards.
  if (reward.Is(UnlimitedType::Life)) return {"LifeRewardTarget", "LifeScoreBar", "Play"};
  // Any other type gets empty names, which FindNamed turns into null without searching the scenes.
  if (reward.Type != ExchangeType::Booster && reward.Type != ExchangeType::Unlimited) return {};
  return {"BoosterRewardTarget", "PlayButton", "BoosterAdd"};
}

engine::Ref<engine::Node> FindNamed(std::string_view name) {
  return name.empty() ? nullptr : engine::Scenes::FindNode(name);
}

}  // namespace

ENGINE_COMPONENT(RewardsAreaItemTween);

void RewardsAreaItemTween::Fields(engine::Archive& a) {
  a("startInterval", startInterval);
  a("easeTime", easeTime);
  a("endInterval", endInterval);
  a("xEaseType", xEaseType);
  a("yEaseType", yEaseType);
  a("animator", animator);
}

void RewardsAreaItemTween::Init(const ExchangeData& reward, int reasonId) {
  const Destination destination = DestinationOf(reward);
  const engine::Ref<engine::Node> target = FindNamed(destination.target);
  const engine::Ref<engine::Node> hudElement = FindNamed(destination.hudElement);
  const engine::Ref<engine::Animator> hudAnimator =
      hudElement ? hudElement->Get<engine::Animator>() : nullptr;
  // Without a target the flight ends at the world origin, and the reward is still submitted there.
  const engine::Vec3 end = target ? target->Position() : engine::Vec3(0);

  // Captures by value, because Init has long returned when this runs. The copied string views stay
  // valid, as they point to literals. A missing animator skips only the trigger, not the
  // submission.
  const auto arrive = [=, this] {
    if (hudAnimator) hudAnimator->SetTrigger(destination.triggerName);
    exchangeManager->SubmitExchange(reward, reasonId);
  };
  animator->Play("Tween");
  // Two tweens run side by side, one per axis, and their different eases bend the path: by
  // default, halfway through, y has covered 50 percent and x about 29. Only the y tween calls
  // arrive, so the reward is submitted once. With the default times that is after 1.25 seconds,
  // and the node goes after 1.75.
  engine::Sequence(node)
      .AppendInterval(startInterval)
      .Append(
          engine::tween::Move(node, end, easeTime, engine::AxisY).SetEase(yEaseType).OnComplete(this, arrive))
      .Join(engine::tween::Move(node, end, easeTime, engine::AxisX).SetEase(xEaseType))
      .AppendInterval(endInterval)
      .OnComplete(this, [this] { node->Destroy(); });
}

}  // namespace quimbrell
