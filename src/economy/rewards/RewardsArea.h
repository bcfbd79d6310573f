#pragma once

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"

namespace engine {
class Template;
}

namespace quimbrell {

class ExchangeManager;
class RewardsAreaItem;
class SoundManager;
class UITweenHelper;

// The panel that shows a list of rewards: Init, the reveal, then the exit, which submits them.
// Whoever shows it commits the rewards first.
class RewardsArea : public engine::Component {
 public:
  static int GetPriority(const ExchangeData& reward);  // higher comes first
  static bool IsPrimary(const ExchangeData& reward);
  static bool CanPlayTween(const ExchangeData& reward);

  void Fields(engine::Archive& a) override;

  void Init(const std::vector<ExchangeData>& rewards, int reason);
  void PlayStartAnimation() { Run(Play()); }
  void PlayEndAnimation();  // acts once for each Init
  void GreyOut();           // the items of the last Init

 private:
  using Original = std::shared_ptr<engine::Template>;

  void OnEnable() override;
  void CreateItems(const Original& original, const std::vector<ExchangeData>& rewards,
                   engine::Ref<engine::Node> container);
  engine::Routine Play();

  Original smallItemTemplate;
  Original mediumItemTemplate;
  Original largeItemTemplate;
  engine::Ref<engine::Node> oneLayoutRoot;
  engine::Ref<engine::Node> twoLayoutSmallTopRoot;
  engine::Ref<engine::Node> twoLayoutSmallBottomRoot;
  engine::Ref<engine::Node> twoLayoutMediumTopRoot;
  engine::Ref<engine::Node> twoLayoutMediumBottomRoot;
  engine::Ref<engine::Node> shineSound;
  bool startAnimationOnEnable = true;

  engine::Inject<UITweenHelper> tweenHelper;
  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<SoundManager> soundManager;
  std::vector<engine::Ref<RewardsAreaItem>> items;
  int reasonId = 0;
  bool hasExited = false;
};

// Lets a clip reveal and close rewards areas, by their index.
class RewardsAreaEventComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

 private:
  std::vector<engine::Ref<RewardsArea>> areas;
};

}  // namespace quimbrell
