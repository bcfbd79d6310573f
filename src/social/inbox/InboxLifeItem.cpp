/*
 * Turns a tap on the accept button into lives. The tap takes the whole batch and commits it to the
 * journal before anything moves; a coroutine then sends off the icons one by one, and each landing
 * drops one entry from _exchanges and submits one life. What _exchanges holds is therefore what
 * has been committed but not yet submitted, and OnDestroy submits that remainder.
 */
#include "social/inbox/InboxLifeItem.h"

#include "app/hud/DropFloatController.h"
#include "core/popups/PopupManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "social/lives/LifeFullPopup.h"

namespace quimbrell {

void InboxLifeItem::Fields(engine::Archive& a) {
  a("CountLabel", CountLabel);
  a("AcceptButton", AcceptButton);
  a("LifeIcon", LifeIcon);
  a("TweenInterval", TweenInterval);
  a("TweenDuration", TweenDuration);
}

void InboxLifeItem::OnStart() {
  AcceptButton->onClick.Subscribe(this, [this] { OnAcceptButtonClicked(); });
}

void InboxLifeItem::OnAcceptButtonClicked() {
  if (unlimited->IsActive(UnlimitedType::Life) || lifeManager->GetMaxGainAmount() < 1) {
    popupManager->Show<LifeFullPopup>();
    return;
  }
  // Stays off until FlyIn ends, so that a second tap cannot start another batch during the flight.
  AcceptButton->SetInteractable(false);
  const int waitingBefore = WaitingCount();
  // Fixed before the first commit, so the loop does not depend on how the commits change the room
  // left. With 5 waiting and room for 3, three are taken.
  const int taken = std::min(waitingBefore, lifeManager->GetMaxGainAmount());
  for (int i = 0; i < taken; ++i) {
    TakeLife(i);
    const ExchangeData life = ExchangeData::Of(ScoreType::Life, 1);
    exchangeManager->CommitExchange(life, Reason());
    _exchanges.push_back(life);
  }
  AfterTaking(taken);
  Run(FlyIn(taken, waitingBefore));
}

engine::Routine InboxLifeItem::FlyIn(int taken, int waitingBefore) {
  _lockedPopup = node->GetInParent<engine::CanvasGroup>();
  if (_lockedPopup) _lockedPopup->interactable = false;
  for (int i = taken - 1; i >= 0; --i) {
    const engine::Ref<engine::Node> icon = engine::Instantiate(LifeIcon, node);
    // Shows what is left once this icon is gone: for 3 taken of 5, i runs 2, 1, 0 and the label
    // reads 4, 3, 2.
    CountLabel->SetText(std::to_string(waitingBefore - (taken - i)));
    OnFlightStarted(i);
    const engine::Ref<ExchangeManager> journal = exchangeManager.GetRef();
    const int reason = Reason();
    const engine::Ref<InboxLifeItem> self = this;
    DropFloatController::Play(icon, DropFloatTerminalType::Life, icon, TweenDuration,
                              [journal, reason, self](engine::Ref<engine::Node> flown) {
                                // The icon may land after the item has gone. OnDestroy has then
                                // emptied _exchanges and submitted its lives, and submitting here
                                // too would grant one twice. The entries are alike, so it does not
                                // matter which one is popped.
                                if (self && !self->_exchanges.empty()) {
                                  self->_exchanges.pop_back();
                                  journal->SubmitExchange(ExchangeData::Of(ScoreType::Life, 1), reason);
                                }
                                if (flown) flown->Destroy();
                              });
    if (i > 0) co_await engine::Seconds(TweenInterval);
  }
  // The last icon has only just left, so this waits out its flight.
  co_await engine::Seconds(TweenDuration);
  UnlockPopup();
  if (WaitingCount() <= 0) {
    node->Destroy();
    co_return;
  }
  AcceptButton->SetInteractable(true);
  OnAccepted();
}

// An item that goes while its lives fly, as when the list is filled again, leaves the popup usable.
void InboxLifeItem::UnlockPopup() {
  // Emptying the field while reading it lets OnDestroy call this again after FlyIn without effect.
  if (const engine::Ref<engine::CanvasGroup> popup = std::exchange(_lockedPopup, {}))
    popup->interactable = true;
}

void InboxLifeItem::OnDestroy() {
  UnlockPopup();
  if (!exchangeManager) return;
  for (const ExchangeData& life : std::exchange(_exchanges, {}))
    exchangeManager->SubmitExchange(life, Reason());
}

}  // namespace quimbrell
