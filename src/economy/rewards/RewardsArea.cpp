/*
 * Lays out a list of rewards, reveals them and submits each one on exit. Init sorts the rewards
 * and builds hidden items, Play shows them, and PlayEndAnimation either hands an item to the tween
 * helper or submits it after a delay. All three share the items list, and hasExited keeps one Init
 * from being submitted twice.
 */
#include "economy/rewards/RewardsArea.h"

#include "core/sound/SoundManager.h"
#include "core/tweens/UITweenHelper.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardsAreaItem.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"

namespace quimbrell {
namespace {

constexpr float revealSeconds = 0.15f;
constexpr float submitDelay = 1;
constexpr char exitSoundId[] = "17";

bool IsInLevel() {
  const auto& scenes = engine::Scenes::All();
  // The size test guards the index, since only the second scene in the list is looked at.
  return scenes.size() > 1 && scenes[1]->Name() == "Match3Scene";
}

}  // namespace

ENGINE_COMPONENT(RewardsArea);
ENGINE_COMPONENT(RewardsAreaEventComponent);

// The priority stands where an exchange has its value.
int RewardsArea::GetPriority(const ExchangeData& reward) {
  // Built once, on the first call. Only Type and SubType are compared, so 5 coins and 500 coins
  // both get 80. A reward without a row gets 0 and sorts behind those listed.
  static const ExchangeData priorities[] = {
      ExchangeData::Of(ScoreType::Star, 100),
      ExchangeData::Of(ScoreType::Life, 95),
      ExchangeData::Of(UnlimitedType::Life, 90),
      ExchangeData::Of(ScoreType::Coin, 80),
      ExchangeData::Of(UnlimitedType::Rainbow, 70),
      ExchangeData::Of(UnlimitedType::BombAndFirework, 60),
      ExchangeData::Of(UnlimitedType::DoublePlanes, 50),
      ExchangeData::Of(BoosterType::Rainbow, 40),
      ExchangeData::Of(BoosterType::BombAndFirework, 35),
      ExchangeData::Of(BoosterType::DoublePlanes, 30),
      ExchangeData::Of(BoosterType::Hammer, 25),
      ExchangeData::Of(BoosterType::RainbowHammer, 20),
  };
  for (const ExchangeData& row : priorities) {
    if (row.Type == reward.Type && row.SubType == reward.SubType) return row.Value;
  }
  return 0;
}

// Decides the row in a two-row layout: primary rewards go on top, the others, such as boosters,
// below.
bool RewardsArea::IsPrimary(const ExchangeData& reward) {
  return reward.Is(ScoreType::Coin) || reward.Is(ScoreType::Star) || reward.Is(ScoreType::Life) ||
         reward.Type == ExchangeType::Unlimited;
}

// Not the same split as IsPrimary: boosters can fly although they are secondary, and
// ScoreType::Life cannot although it is primary.
bool RewardsArea::CanPlayTween(const ExchangeData& reward) {
  return reward.Is(ScoreType::Coin) || reward.Is(ScoreType::Star) || reward.Type == ExchangeType::Booster ||
         reward.Type == ExchangeType::Unlimited;
}

void RewardsArea::Fields(engine::Archive& a) {
  a("smallItemTemplate", smallItemTemplate);
  a("mediumItemTemplate", mediumItemTemplate);
  a("largeItemTemplate", largeItemTemplate);
  a("oneLayoutRoot", oneLayoutRoot);
  a("twoLayoutSmallTopRoot", twoLayoutSmallTopRoot);
  a("twoLayoutSmallBottomRoot", twoLayoutSmallBottomRoot);
  a("twoLayoutMediumTopRoot", twoLayoutMediumTopRoot);
  a("twoLayoutMediumBottomRoot", twoLayoutMediumBottomRoot);
  a("shineSound", shineSound);
  a("startAnimationOnEnable", startAnimationOnEnable);
}

void RewardsArea::OnEnable() {
  if (startAnimationOnEnable) PlayStartAnimation();
}

void RewardsArea::Init(const std::vector<ExchangeData>& rewards, int reason) {
  reasonId = reason;
  hasExited = false;
  // The list is emptied before the old nodes are destroyed, so items never holds a mix of old and
  // new. An item may already be gone, hence the test.
  for (const auto& item : std::exchange(items, {})) {
    if (item) item->node->DestroyNow();
  }

  std::vector<ExchangeData> primary, secondary;
  for (const ExchangeData& reward : rewards) (IsPrimary(reward) ? primary : secondary).push_back(reward);
  // The stable sort leaves rewards of equal priority in the order the caller gave.
  std::ranges::stable_sort(primary, std::greater(), GetPriority);
  std::ranges::stable_sort(secondary, std::greater(), GetPriority);

  // With one kind only, a single row is enough: one reward is shown large, several medium. With
  // both kinds the size depends on the primary count: two coins-and-star rewards plus a booster
  // give a medium top row and a small bottom row, and a third primary reward makes both rows
  // small.
  if (primary.empty() || secondary.empty()) {
    CreateItems(rewards.size() == 1 ? largeItemTemplate : mediumItemTemplate,
                primary.empty() ? secondary : primary, oneLayoutRoot);
  } else if (primary.size() <= 2) {
    CreateItems(mediumItemTemplate, primary, twoLayoutMediumTopRoot);
    CreateItems(smallItemTemplate, secondary, twoLayoutMediumBottomRoot);
  } else {
    CreateItems(smallItemTemplate, primary, twoLayoutSmallTopRoot);
    CreateItems(smallItemTemplate, secondary, twoLayoutSmallBottomRoot);
  }
}

void RewardsArea::CreateItems(const Original& original, const std::vector<ExchangeData>& rewards,
                              engine::Ref<engine::Node> container) {
  for (const ExchangeData& reward : rewards) {
    const auto& item = items.emplace_back(engine::Instantiate<RewardsAreaItem>(original, container));
    item->Init(reward);
    // Stays hidden until Play activates it. Only root is switched off, not the item's node.
    item->root->SetActive(false);
  }
}

engine::Routine RewardsArea::Play() {
  // No item is touched before this wait, so an Init that follows OnEnable in the same frame is
  // still in time. New items also get a frame before their positions are read.
  co_await engine::NextFrame();
  // Shuffles in place by swapping a random one of the first left items to the end of that range.
  // Three items take two swaps, and none or one take no swap. Only the list order changes, which
  // the exit loop then follows too; the nodes keep their places.
  for (int left = static_cast<int>(items.size()); left > 1; --left) {
    std::swap(items[engine::Random::Cosmetic().Range(0, left)], items[left - 1]);
  }
  for (const auto& item : items) {
    item->root->SetActive(true);
    item->animator->Play("Start");
    // Its place is kept as a local one, because the panel may still be scaling in.
    const engine::Vec3 place = item->root->localPosition;
    // Jumps to the area's own position, from where the tween brings it back. The place has to be
    // read before this line.
    item->root->SetPosition(node->Position());
    engine::tween::LocalMove(item->root, place, revealSeconds).SetEase(engine::Ease::Linear);
  }
}

void RewardsArea::GreyOut() {
  for (const auto& item : items) item->GreyOut();
}

void RewardsArea::PlayEndAnimation() {
  // Sets the flag and tests its old value in one step, so a second call does nothing until Init
  // clears it.
  if (std::exchange(hasExited, true)) return;
  soundManager->PlaySound(exitSoundId);
  if (shineSound) shineSound->SetActive(false);

  for (const auto& item : items) {
    const ExchangeData reward = item->GetRewardData();
    // In a level every reward takes the delayed way below, as does one that cannot fly, such as a
    // life.
    if (!IsInLevel() && CanPlayTween(reward)) {
      item->root->SetActive(false);
      tweenHelper->CreateRewardTween(item, reasonId);
      continue;
    }
    item->animator->Play("End");
    // The journal owns the delay, since the screen may be gone before it is over.
    const engine::Ref<ExchangeManager> journal = exchangeManager.GetRef();
    // The lambda holds copies of the reward and reason and no pointer to this area. Unscaled time
    // lets the delay run out even while the game's time scale is zero.
    engine::tween::DelayedCall(journal, submitDelay, [journal, reward, reason = reasonId] {
      journal->SubmitExchange(reward, reason);
    }).SetUnscaled();
  }
}

void RewardsAreaEventComponent::Fields(engine::Archive& a) { a("areas", areas); }

void RewardsAreaEventComponent::Events(engine::AnimationEvent& e) {
  // The clip's number picks the area, and at throws if the index is outside the list.
  e("PlayRewardsAreaEnterAnimation", [this](int index) { areas.at(index)->PlayStartAnimation(); });
  e("PlayRewardsAreaExitAnimation", [this](int index) { areas.at(index)->PlayEndAnimation(); });
}

}  // namespace quimbrell
