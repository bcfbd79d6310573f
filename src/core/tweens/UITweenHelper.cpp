/*
 * Instantiates tween templates, places them on the canvas and hands them their values. The text,
 * skin and booster paths pick a template by Type, while rewards pick theirs by the item's own
 * type. After that the component on the new node runs the show, and nothing here keeps track of
 * it.
 */
#include "core/tweens/UITweenHelper.h"

#include "core/popups/PopupManager.h"
#include "core/tweens/TextTweenComponent.h"
#include "economy/rewards/RewardsAreaItem.h"
#include "economy/rewards/RewardsAreaItemTween.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"
#include "session/boosters/BoosterTweenComponent.h"

namespace quimbrell {
namespace {

using engine::Node;
using engine::Ref;
using engine::Vec3;

// By UITweenHelper::Type.
constexpr std::array tweenTemplates = {
    "Prefabs/Tween/UINotSkinnableItemTextTween",
    "Prefabs/Tween/UISkinPurchaseTween",
    "Prefabs/Tween/UIBoosterTween",
};

// By RewardsAreaItemType.
constexpr std::array rewardTemplates = {
    "Prefabs/Tween/RewardsAreaItemSmallTween",
    "Prefabs/Tween/RewardsAreaItemMediumTween",
    "Prefabs/Tween/RewardsAreaItemLargeTween",
};

Ref<Node> PutOnCanvas(Ref<Node> tween, Vec3 position) {
  const Ref<Node> canvas = engine::Scenes::FindNode(PopupManager::DefaultCanvasName);
  // Without the canvas there is nowhere to draw, so this throws and names the tween.
  if (!canvas) throw engine::Error("There is no main canvas to show {} on", tween->name);
  tween->SetParent(canvas);
  // Scale and position are set after the parent, so they hold under the canvas whatever the node
  // had before.
  tween->localScale = Vec3(1);
  tween->SetPosition(position);
  return tween;
}

}  // namespace

Ref<Node> UITweenHelper::CreateUITweenSceneObject(Type type) {
  const auto index = static_cast<std::size_t>(type);
  // A type beyond the table gives null here, whereas the reward table's at() throws.
  return index < tweenTemplates.size() ? engine::Instantiate(tweenTemplates[index]) : nullptr;
}

Ref<TextTweenComponent> UITweenHelper::CreateUITextTween(Type type, Vec3 position, std::string text,
                                                         int yShift, float duration) {
  const auto tween = PutOnCanvas(CreateUITweenSceneObject(type), position)->Get<TextTweenComponent>();
  // Has to happen before the component's OnStart, which reads the text, shift and duration.
  tween->SetTween(std::move(text), yShift, duration);
  return tween;
}

void UITweenHelper::CreateSkinPurchaseTween(Type type, Vec3 position, std::string text, int yShift,
                                            float duration) {
  const auto tween = CreateUITextTween(type, position, std::move(text), yShift, duration);
  // Uses the text's duration, since the text component destroys the node when its move ends.
  engine::tween::Fade(tween->node->GetInChildren<engine::Image>(), 0, duration);
}

void UITweenHelper::CreateBoosterTween(BoosterType boosterType, Vec3 position) {
  const Ref<Node> icon = PutOnCanvas(CreateUITweenSceneObject(Type::Booster), position);
  icon->Get<BoosterTweenComponent>()->SetTween(boosterType);
}

void UITweenHelper::CreateRewardTween(Ref<RewardsAreaItem> rewardsAreaItem, int reasonId) {
  const ExchangeData reward = rewardsAreaItem->GetRewardData();
  const Ref<Node> copy = engine::Instantiate(rewardTemplates.at(static_cast<int>(rewardsAreaItem->type)));
  // The copy is filled with the same reward as the original, so both look alike, before it is put
  // at the original's world position.
  copy->Get<RewardsAreaItem>()->Init(reward);
  PutOnCanvas(copy, rewardsAreaItem->node->Position())->Get<RewardsAreaItemTween>()->Init(reward, reasonId);
}

}  // namespace quimbrell
