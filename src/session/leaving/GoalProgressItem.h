#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
}  // namespace engine

namespace Match3 {
class TargetItemViewUI;
struct TargetModel;
}  // namespace Match3

namespace quimbrell {

// A goal and how far it has come, for the popups in which a level may be given up.
class GoalProgressItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Init(const Match3::TargetModel& goal);
  void Init(int coinCount);  // for a level without goals

 private:
  void Show(bool isComplete, int current, const std::string& suffix);

  engine::Ref<Match3::TargetItemViewUI> targetView;
  engine::Ref<engine::Label> remainingGoal;
  engine::Ref<engine::Node> successIcon, failIcon;
};

using LevelRemainItem = GoalProgressItem;
using LevelQuitPopupTargetItem = GoalProgressItem;

}  // namespace quimbrell
