#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
}  // namespace engine

namespace Match3 {
class TargetItemViewUI;
struct TargetData;
}  // namespace Match3

namespace quimbrell {

class LocalizationManager;

// A goal as the entry popup lists it.
class LevelTargetItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const Match3::TargetData& target);

 private:
  engine::Inject<LocalizationManager> localization;

  engine::Ref<engine::Label> Text, Amount;
  engine::Ref<Match3::TargetItemViewUI> targetItemView;
};

// A goal as the strip over the board announces it. A goal of 0 stands for "collect coins".
class LevelGoalItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const Match3::TargetData& target);

 private:
  engine::Inject<LocalizationManager> localization;

  engine::Ref<engine::Label> text;
  engine::Ref<Match3::TargetItemViewUI> targetItemView;
};

}  // namespace quimbrell
