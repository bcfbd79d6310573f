#pragma once

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Image;
class Label;
}  // namespace engine

namespace quimbrell {

class TimeSpanUI;

ENGINE_ENUM(RewardsAreaItemType, Small, Medium, Large);

// One reward's icon and amount. Its animator has the states "Start", "End" and "Tween".
class RewardsAreaItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Init(const ExchangeData& shown);
  // As what might have been: no flare, and the icon in black and white, tinted as old paper.
  void GreyOut();
  const ExchangeData& GetRewardData() const { return reward; }

  engine::Ref<engine::Node> root;  // the part that is shown and moved
  engine::Ref<engine::Animator> animator;
  RewardsAreaItemType type = RewardsAreaItemType::Small;

 private:
  ExchangeData reward;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> glow;
  engine::Ref<engine::Label> text;
  engine::Ref<TimeSpanUI> timeSpan;
};

}  // namespace quimbrell
