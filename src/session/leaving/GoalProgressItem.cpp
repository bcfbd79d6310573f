/*
 * Shows a goal as a coloured count with a success or fail icon. Both Init overloads set the drop
 * type and end in Show, which does the formatting.
 */
#include "session/leaving/GoalProgressItem.h"

#include "engine/ui/Label.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/hud/TargetItemViewUI.h"

namespace quimbrell {

namespace {

constexpr char failColor[] = "#D31111FF";
constexpr char successColor[] = "#289310FF";

}  // namespace

ENGINE_COMPONENT(GoalProgressItem);

void GoalProgressItem::Fields(engine::Archive& a) {
  a("targetView", targetView);
  a("remainingGoal", remainingGoal);
  a("successIcon", successIcon);
  a("failIcon", failIcon);
}

void GoalProgressItem::Init(const Match3::TargetModel& goal) {
  targetView->SetDropType(goal.targetType, false);
  // Reaching the goal exactly is enough: 10 of 10 is a success, while 7 of 10 gives a 7 in
  // failColor followed by an uncoloured /10.
  Show(goal.current >= goal.goal, goal.current, fmt::format("/{}", goal.goal));
}

void GoalProgressItem::Init(int coinCount) {
  targetView->SetDropType(Match3::TargetType::None, false);
  // Coins have no number to reach, so the count stands alone and carries the fail mark.
  Show(false, coinCount, "");
}

void GoalProgressItem::Show(bool isComplete, int current, const std::string& suffix) {
  successIcon->SetActive(isComplete);
  failIcon->SetActive(!isComplete);
  remainingGoal->SetText(
      fmt::format("<color={}>{}</color>{}", isComplete ? successColor : failColor, current, suffix));
}

}  // namespace quimbrell
