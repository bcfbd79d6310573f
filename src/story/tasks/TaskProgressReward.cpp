/*
 * Pays out the gifts on the episode's progress bar and shows them one after another, and adds a
 * small overlay for developers. A marker commits its rewards as soon as progress reaches it, and
 * once the bar itself gets there it swaps the tasks popup for the gift popup. That popup therefore
 * only displays what is already paid: one tap opens the box, and a later one closes the popup.
 * Gifts offered meanwhile queue in the open popup, which passes the queue on as it closes.
 */
#include "story/tasks/TaskProgressReward.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/rewards/RewardsArea.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/tasks/TasksPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(TaskProgressReward);
ENGINE_COMPONENT(TaskProgressRewardPopup);
ENGINE_COMPONENT(TaskProgressCanvasController);

namespace {
constexpr float flightSeconds = 0.5f;
constexpr float hudReturnSeconds = 0.5f;
constexpr char collectHint[] = "ui.popup.progressgift.collect";
}  // namespace

// The marker.

void TaskProgressReward::Fields(engine::Archive& a) { a("RequiredPercentage", RequiredPercentage); }

// Readies the marker for a new showing of the bar. Whether its node is active also records that
// the gift is still ahead: with 25 required, a start at 24 shows the marker, while a start at 25
// hides it as already passed.
void TaskProgressReward::Init(int initialValue, std::vector<ExchangeData> rewards, int logReason) {
  _initialValue = initialValue;
  _rewards = std::move(rewards);
  _logReason = logReason;
  isCommitted = false;
  node->SetActive(!_rewards.empty() && _initialValue < RequiredPercentage);
}

bool TaskProgressReward::CanActivateForValue(float percentage) const {
  return node->IsActiveSelf() && percentage >= static_cast<float>(RequiredPercentage);
}

// Can be called ahead of ValueChanged, which calls it again. The flag makes the second call do
// nothing, so the rewards are not committed twice.
void TaskProgressReward::Reach(float percentage) {
  if (isCommitted || !CanActivateForValue(percentage)) return;
  isCommitted = true;
  exchangeManager->CommitExchanges(_rewards, _logReason);
}

// With 25 required, a value of 20 does nothing and 25 sets the gift off. A following 30 finds the
// node inactive and returns.
void TaskProgressReward::ValueChanged(float percentage) {
  if (!CanActivateForValue(percentage)) return;
  Reach(percentage);
  // Holds its own copy of the rewards and the marker's place, so the gift does not depend on the
  // marker once the tasks popup is hidden.
  ProgressGift gift{_rewards, _logReason, node->Position()};
  node->SetActive(false);
  popupManager->Hide<TasksPopup>();
  TaskProgressRewardPopup::Offer(*popupManager, std::move(gift));
}

// The popup.

void TaskProgressRewardPopup::Offer(PopupManager& popups, ProgressGift gift) {
  // A popup that is closing takes no more gifts, as its queue has already been moved out; a gift
  // that comes then gets a popup of its own.
  if (const auto open = popups.GetActivePopup<TaskProgressRewardPopup>(); open && !open->isClosing) {
    open->following.push_back(std::move(gift));
    return;
  }
  popups.Show<TaskProgressRewardPopup>()->Init(std::move(gift.rewards), gift.logReason, gift.position);
}

void TaskProgressRewardPopup::Fields(engine::Archive& a) {
  a("rewardsArea", rewardsArea);
  a("giftBoxAnimator", giftBoxAnimator);
  a("Hint", Hint);
}

void TaskProgressRewardPopup::Init(std::vector<ExchangeData> rewards, int logReason,
                                   engine::Vec3 giftPosition) {
  _rewards = std::move(rewards);
  _logReason = logReason;
  _giftPosition = giftPosition;
  rewardsArea->Init(_rewards, _logReason);
}

// Relies on Init having run, for the rewards and for the place the box flies from.
void TaskProgressRewardPopup::OnStart() {
  if (giftBoxAnimator) {
    const engine::Ref<engine::Node> box = giftBoxAnimator->node;
    // The box's own place is read before the box is moved to the marker, since it is where the
    // flight ends.
    const engine::Vec3 end = box->Position();
    box->SetPosition(_giftPosition);
    engine::tween::Move(box, end, flightSeconds);
  }
  signalBus->Fire(HudDisplaySignal::CreateHideAll(HudKey));
  if (characterManager) {
    characterManager->HideCharacters(HudKey);
    // Remembers that the characters were hidden here, so that OnClose shows them again only in
    // that case.
    holdsCharacters = true;
  }
  // Its rewards were committed as the bar passed its marker.
  rewardsArea->Init(_rewards, _logReason);
  rewardsArea->node->SetActive(false);
  isOpening = true;
}

// Taps are let in before the caller is told. If the state cannot play, PlayState calls back at
// once, so the popup does not stay deaf to taps.
void TaskProgressRewardPopup::PlayShowAnimation(engine::Action<> callback) {
  PlayState("Popup_Enter", enterWait, engine::Guard(this, [this, callback = std::move(callback)]() mutable {
              OnEnterAnimationFinish();
              if (callback) callback();
            }));
}

void TaskProgressRewardPopup::PlayHideAnimation(engine::Action<> callback) {
  PlayState("Popup_Exit", exitWait, std::move(callback));
}

// From its start, at once, calling back when the state is left; a state that cannot play calls back now.
void TaskProgressRewardPopup::PlayState(const std::string& state, engine::Lifetime& wait,
                                        engine::Action<> callback) {
  const engine::Ref<engine::Animator> animator = node->Get<engine::Animator>();
  if (!animator || !animator->IsActiveAndEnabled() || !animator->HasState(state))
    return engine::CallOnce(callback);
  wait.Renew();
  animator->Play(state);
  // The name is compared because the same animator also plays "GiftExit", and leaving another
  // state must not end this wait.
  animator->stateExited.Subscribe(wait, [state, callback](const std::string& left) mutable {
    if (left == state) engine::CallOnce(callback);
  });
  animator->Update(0);
}

// Escape and a click outside come here too, so they count as taps. Taps are ignored while the
// popup enters, during the OpeningSeconds after the first one, and once it is closing.
void TaskProgressRewardPopup::OnPointerClick(const engine::PointerEvent&) {
  if (isOpening || isClosing || IsClosing()) return;
  if (!isGiftOpened) {
    isGiftOpened = true;
    if (Hint) Hint->node->SetActive(false);
    if (giftBoxAnimator && giftBoxAnimator->HasState("GiftExit")) giftBoxAnimator->Play("GiftExit");
    if (const auto own = node->Get<engine::Animator>(); own && own->HasState("GiftExit"))
      own->Play("GiftExit");
    engine::tween::DelayedCall(this, OpeningSeconds, [this] {
      isGiftShown = true;
      rewardsArea->node->SetActive(true);
      if (!Hint) return;
      Hint->SetLocalizationTextKey(collectHint);
      Hint->node->SetActive(true);
    }).SetUnscaled();
    return;
  }
  if (!isGiftShown) return;
  // Set before Close, so that OnClose leaves the HUD to the delayed call below instead of bringing
  // it back at once.
  isClosing = true;
  rewardsArea->PlayEndAnimation();
  Close();
  // The HUD comes back after the popup has gone; a gift that waited opens then. The manager outlives both.
  engine::SignalBus* bus = &*signalBus;
  PopupManager* popups = &*popupManager;
  std::vector<ProgressGift> next = std::move(following);
  // Captures the two managers and the queue but nothing of the popup, and is hosted by the quest
  // manager, because the popup may be gone when the wait ends.
  engine::tween::DelayedCall(storyQuests.GetRef(), hudReturnSeconds, [bus, popups, next]() mutable {
    bus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
    if (next.empty()) return;
    // The first gift opens and the rest move into its popup: if B and C waited behind A, B opens
    // now with C queued behind it.
    ProgressGift gift = std::move(next.front());
    next.erase(next.begin());
    Offer(*popups, std::move(gift));
    const auto opened = popups->GetActivePopup<TaskProgressRewardPopup>();
    if (opened) opened->following = std::move(next);
  }).SetUnscaled();
}

void TaskProgressRewardPopup::OnClose() {
  BasePopup::OnClose();
  if (holdsCharacters && characterManager) characterManager->ShowCharacters(HudKey);
  // Cleared so that a second call would not show the characters again.
  holdsCharacters = false;
  // Closed without its last tap, as by a change of scene: the HUD comes back now.
  if (!isClosing) signalBus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
}

// The developer's overlay.

void TaskProgressCanvasController::Fields(engine::Archive& a) {
  a("CurrentCommandIndex", CurrentCommandIndex);
  a("JumpCommandIndex", JumpCommandIndex);
  a("NextCommand", NextCommand);
  a("ResetButton", ResetButton);
}

void TaskProgressCanvasController::OnStart() {
  if (NextCommand) NextCommand->onClick.Subscribe(this, [this] { OnClickNextCommand(); });
  if (ResetButton) ResetButton->onClick.Subscribe(this, [this] { OnClickReset(); });
  ShowIndex();
}

// Goes back to -1, the value before any command, and the label reads "Command : -1".
void TaskProgressCanvasController::ResetCanvas() {
  currentTaskCommandIndex = -1;
  ShowIndex();
}

void TaskProgressCanvasController::ShowIndex() {
  if (CurrentCommandIndex)
    CurrentCommandIndex->SetText(CommandPrefix + std::to_string(currentTaskCommandIndex));
}

}  // namespace quimbrell
