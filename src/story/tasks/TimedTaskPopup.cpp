/*
 * Shows the time a task still takes, sells its early finish for coins and closes itself when the
 * time is up. Init reads the time left once from the server's clock; after that OnUpdate counts it
 * down by itself in unscaled time. Payment, the close button and the end of the countdown all
 * leave through Close, but only the close button's path, which Escape shares, can open the tasks
 * popup again.
 */
#include "story/tasks/TimedTaskPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "backend/sdk/Timestamp.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "liveops/bank/BankPopup.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

namespace {

constexpr int finishNowReason = 200201;
constexpr float characterImageSeconds = 0.35f;

// Rounds up, so 00:00 appears only when no time is left: 59.2 gives "01:00" and 3661 gives
// "1:01:01". Negative values are shown as zero.
std::string Clock(double seconds) {
  const auto whole = static_cast<std::int64_t>(std::max(0.0, std::ceil(seconds)));
  const auto hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  return hours > 0 ? fmt::format("{}:{:02}:{:02}", hours, minutes, rest)
                   : fmt::format("{:02}:{:02}", minutes, rest);
}

}  // namespace

ENGINE_COMPONENT(TimedTaskPopup);

void TimedTaskPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("FinishNowButton", FinishNowButton);
  a("PriceText", PriceText);
  a("TimeLeft", TimeLeft);
  a("TaskDescriptionText", TaskDescriptionText);
  a("CharacterImage", CharacterImage);
  a("CharacterImageSlide", CharacterImageSlide);
}

void TimedTaskPopup::Init(std::shared_ptr<ActiveTask> task, bool openTaskPopupOnClose) {
  _activeTask = std::move(task);
  _openTaskPopupOnClose = openTaskPopupOnClose;
  if (_activeTask && _activeTask->TaskInfo)
    TaskDescriptionText->SetLocalizationTextKey(_activeTask->TaskInfo->Description);
  // A finish time already past gives a negative duration, which OnUpdate treats like zero.
  _duration = _activeTask && _activeTask->State == TaskState::InCountdown
                  ? engine::ToSeconds(storyQuests->GetCountdownFinishTimeOfTask(*_activeTask) -
                                      NimbCore::Timestamp::GetServerDateTime())
                  : 0;
  TimeLeft->SetText(Clock(_duration));
}

void TimedTaskPopup::OnStart() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(HudKey));
  PriceText->SetText(std::to_string(_price));
  OnTap(FinishNowButton, &TimedTaskPopup::OnFinishNowPressed);
  OnTap(CloseButton, &TimedTaskPopup::OnClosePressed);
  if (CharacterImage) {
    // The home position has to be read before the picture is moved, since both directions are
    // worked out from it. With the default slide, a home x of 100 starts the picture at -300.
    characterImageHome = CharacterImage->AnchoredPosition();
    CharacterImage->SetAnchoredPosition(characterImageHome + CharacterImageSlide);
    PlayCharacterImageAnimation(true);
  }
}

void TimedTaskPopup::PlayCharacterImageAnimation(bool isForwards) {
  if (!CharacterImage) return;
  // Stops a slide that is still running, so that two tweens do not move the picture at once. The
  // new one starts from the current position, so closing halfway through the entrance makes no
  // jump.
  CharacterImageAnimation.Kill();
  const engine::Vec2 from = CharacterImage->AnchoredPosition();
  const engine::Vec2 to = isForwards ? characterImageHome : characterImageHome + CharacterImageSlide;
  CharacterImageAnimation =
      engine::tween::Value(this, 0, 1, characterImageSeconds,
                           [this, from, to](float t) {
                             if (CharacterImage) CharacterImage->SetAnchoredPosition(glm::mix(from, to, t));
                           })
          .SetEase(isForwards ? engine::Ease::OutBack : engine::Ease::InQuad)
          .SetUnscaled();
}

void TimedTaskPopup::OnUpdate() {
  if (IsClosing() || !_activeTask) return;
  // A second at a time while time is left; with none left, at the opening too, it goes.
  if (_duration > 0) {
    _tick -= engine::Time::UnscaledDelta();
    if (_tick > 0) return;
    // Adding 1 instead of setting 1 keeps the remainder: a tick of -0.02 becomes 0.98. After a
    // long frame of 2.5 seconds the tick is -0.5, and the next frame takes off another second at
    // once.
    _tick += 1;
    _duration -= 1;
  }
  if (_duration <= 0) return Close();
  TimeLeft->SetText(Clock(_duration));
}

void TimedTaskPopup::OnFinishNowPressed() {
  // Once it is closing a second tap must not pay again.
  if (IsClosing() || !_activeTask) return;
  // With too few coins nothing is paid, and this popup stays open behind the request for the bank.
  if (inventory->GetValue(ScoreType::Coin) < _price) {
    popupManager->Show<BankPopup>();
    return;
  }
  // This copy shares ownership, so the task outlives the calls below even if the member is reset.
  const auto task = _activeTask;
  inventory->Process(ExchangeData::Of(ScoreType::Coin, -_price), finishNowReason, task->TaskId);
  storyQuests->FinishCountdownNow(*task);
  Close();
}

void TimedTaskPopup::OnClosePressed() {
  if (IsClosing()) return;
  // The manager and the flag are copied before Close, so nothing after it reads a member of this
  // popup.
  const auto popups = popupManager.GetRef();
  const bool reopen = _openTaskPopupOnClose;
  Close();
  if (reopen) popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
}

void TimedTaskPopup::OnClose() {
  BasePopup::OnClose();
  PlayCharacterImageAnimation(false);
  signalBus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
}

}  // namespace quimbrell
