/*
 * Mirrors whether the quest manager has new quest ids into one named badge, at start and on each
 * quest refresh.
 */
#include "story/tasks/NewQuestIcon.h"

#include "economy/quests/QuestManager.h"
#include "economy/unlocks/BadgeManager.h"

namespace quimbrell {

ENGINE_COMPONENT(NewQuestIcon);

void NewQuestIcon::OnStart() {
  // Quests that were new before the subscription are picked up here.
  Refresh();
  questManager->QuestRefreshed.Subscribe(this, [this](ActiveQuest&) { Refresh(); });
}

void NewQuestIcon::OnDestroy() {
  if (questManager) questManager->QuestRefreshed.Unsubscribe(this);
}

void NewQuestIcon::Refresh() {
  if (questManager->GetNewQuestIds().empty()) {
    badgeManager->ClearBadge(BadgeName);
  } else {
    badgeManager->AddBadge(BadgeName);
  }
}

}  // namespace quimbrell
