#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

class ActiveQuest;
class BadgeManager;
class QuestManager;

// Keeps the tasks button's badge lit while a quest that has just come waits to be looked at.
class NewQuestIcon : public engine::Component {
 public:
  static constexpr char BadgeName[] = "taskpopup.todo";

  void Refresh();

 private:
  void OnStart() override;
  void OnDestroy() override;

  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<QuestManager> questManager;
};

}  // namespace quimbrell
