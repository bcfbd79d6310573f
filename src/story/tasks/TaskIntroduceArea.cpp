/*
 * Presents new quests beside the tasks button. When the story reports a free game state, Run
 * passes the new quests to Introduce, which waits, fills the items and plays an opening animation
 * chosen by their number. Events in that animation then drive the button's notification, bring the
 * pointer arrow back and clear _running, which lets the next introduction start.
 */
#include "story/tasks/TaskIntroduceArea.h"

#include "app/SceneFlow.h"
#include "app/hud/Hud.h"
#include "app/hud/HudController.h"
#include "core/sound/SoundManager.h"
#include "core/ui/PointerArrow.h"
#include "economy/quests/Quest.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Image.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TaskIconProvider.h"

namespace quimbrell {

ENGINE_COMPONENT(TaskIntroduceItem);
ENGINE_COMPONENT(TaskIntroduceArea);

void TaskIntroduceItem::Refresh(const ActiveQuest& quest, SoundManager* sounds, TaskIconProvider& icons) {
  if (const Quest* definition = quest.questInfo()) {
    const int id = quest.Id;
    icons.GetSprite(*definition, engine::Guard(this, [this, id](std::shared_ptr<engine::Sprite> sprite) {
      if (!TaskIcon) return engine::Log::Error("Can't find task icon for: " + std::to_string(id));
      // Without a sprite the item keeps the image it had.
      if (sprite) TaskIcon->SetSprite(std::move(sprite));
    }));
  }
  // Plays once per item filled, so three quests introduced together request it three times.
  if (sounds) sounds->PlaySound("4");
}

void TaskIntroduceArea::Fields(engine::Archive& a) {
  a("TaskIntroduceItems", TaskIntroduceItems);
  a("Animator", Animator);
  a("TaskButtonAnimator", TaskButtonAnimator);
  a("ShowDelay", ShowDelay);
}

void TaskIntroduceArea::Events(engine::AnimationEvent& e) {
  e("OnOpen", [this] { OnOpen(); });
  e("OnOpeningFinish", [] {});
  e("OnAnimationFinish", [this] { OnAnimationFinish(); });
}

void TaskIntroduceArea::OnStart() {
  // The tasks button's notification is a sibling of the area.
  if (!TaskButtonAnimator && node->Parent()) {
    // Looked up by name only when no animator was assigned; if none is found, the notification
    // steps are skipped.
    if (const auto badge = node->Parent()->FindDeep("NewBadge"))
      TaskButtonAnimator = badge->Get<engine::Animator>();
  }
  if (Animator && Animator->HasState("Idle")) Animator->Play("Idle");
  storyQuests->OnGameStateFree.Subscribe(this, &TaskIntroduceArea::Run);
  signalBus->Subscribe<MainSceneLoaderCompleteSignal>(
      this, [this](const MainSceneLoaderCompleteSignal&) { MainSceneReady(); });
}

void TaskIntroduceArea::OnDestroy() {
  if (storyQuests) storyQuests->OnGameStateFree.Unsubscribe(this);
  if (signalBus) signalBus->Unsubscribe<MainSceneLoaderCompleteSignal>(this);
}

void TaskIntroduceArea::Run() {
  engine::Component::Run(Introduce(storyQuests->GetActiveQuests(QuestStateType::New)));
}

engine::Routine TaskIntroduceArea::Introduce(std::vector<std::shared_ptr<ActiveQuest>> quests) {
  if (_running || !_mainSceneReady || quests.empty()) co_return;
  // Set before the wait, so a second free state during the delay or the animation is ignored
  // instead of starting a parallel run.
  _running = true;
  co_await engine::Seconds(ShowDelay);
  // With three items, five quests give a count of 3 and play Task_Open3, leaving two quests out;
  // two quests play Task_Open2 and hide the third item.
  const std::size_t count = std::min(quests.size(), TaskIntroduceItems.size());
  for (std::size_t i = 0; i < TaskIntroduceItems.size(); ++i) {
    if (!TaskIntroduceItems[i]) continue;
    TaskIntroduceItems[i]->node->SetActive(i < count);
    if (i < count) TaskIntroduceItems[i]->Refresh(*quests[i], sounds ? &*sounds : nullptr, *icons);
  }
  if (Animator) Animator->Play("Task_Open" + std::to_string(count));
  // The arrow stays hidden until OnAnimationFinish, so the animation played above has to raise
  // that event.
  SetArrowShown(false);
}

void TaskIntroduceArea::OnOpen() {
  if (TaskButtonAnimator) TaskButtonAnimator->Play("TaskButton_Notification_Close");
}

void TaskIntroduceArea::OnAnimationFinish() {
  if (TaskButtonAnimator) TaskButtonAnimator->Play("TaskButton_Notification_Open");
  SetArrowShown(true);
  _running = false;
}

void TaskIntroduceArea::SetArrowShown(bool shown) {
  // The HUD may be missing, in which case there is no arrow to switch.
  const engine::Ref<Hud> hud = hudController ? hudController->GetHud() : nullptr;
  if (const auto arrow = hud ? hud->GetPointerArrowOfTaskButton() : nullptr) arrow->node->SetActive(shown);
}

}  // namespace quimbrell
