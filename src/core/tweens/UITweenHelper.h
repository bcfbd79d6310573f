#pragma once

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"

namespace quimbrell {

class RewardsAreaItem;
class TextTweenComponent;

// Puts floating texts and flying icons on the main canvas, at world positions of that canvas.
// Each plays by itself and then destroys itself.
class UITweenHelper : public engine::Component {
 public:
  enum class Type { NotSkinnableItem, SkinPurchase, Booster };

  engine::Ref<engine::Node> CreateUITweenSceneObject(Type type);

  engine::Ref<TextTweenComponent> CreateUITextTween(Type type, engine::Vec3 position, std::string text,
                                                    int yShift, float duration);
  // The same, and its icon fades with the text.
  void CreateSkinPurchaseTween(Type type, engine::Vec3 position, std::string text, int yShift,
                               float duration);

  void CreateBoosterTween(BoosterType boosterType, engine::Vec3 position);
  // Flies a copy of the item to its counter, where the reward is granted.
  void CreateRewardTween(engine::Ref<RewardsAreaItem> rewardsAreaItem, int reasonId);
};

}  // namespace quimbrell
