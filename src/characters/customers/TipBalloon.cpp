#include "characters/customers/TipBalloon.h"

#include "characters/character/Character.h"
#include "characters/customers/CustomerAI.h"
#include "characters/seating/Table.h"
#include "core/popups/PopupManager.h"
#include "engine/ui/Button.h"
#include "engine/world/WorldAnchor.h"
#include "session/tips/TipLevelPopup.h"
#include "session/tips/TipManager.h"
#include "story/cutscenes/CutsceneManager.h"

namespace quimbrell {

ENGINE_COMPONENT(TipBalloon);

void TipBalloon::Fields(engine::Archive& a) { a("Balloon", Balloon); }

void TipBalloon::Init(engine::Ref<Character> owner) {
  character = owner;
  if (Balloon) {
    Button = Balloon->Get<engine::Button>();
    Balloon->SetActive(false);
  }
  if (const auto anchor = node->GetInChildren<engine::WorldAnchor>(true)) {
    anchor->target = owner->HeadEndPoint ? owner->HeadEndPoint : owner->node;
  }
}

void TipBalloon::OnStart() {
  if (Button) Button->onClick.Subscribe(this, &TipBalloon::Click);
  signalBus->Subscribe<CutsceneSignal>(this, &TipBalloon::OnCutscene);
}

void TipBalloon::Show(int state) {
  _isShowing = true;
  if (Balloon) Balloon->SetActive(_visible);
}

void TipBalloon::SetVisible(bool value) {
  _visible = value;
  if (Balloon) Balloon->SetActive(value && _isShowing);
}

void TipBalloon::Click() {
  if (_isTriggered) return;
  Open(true);
}

void TipBalloon::Open(bool showPopup) {
  _isTriggered = true;
  _isShowing = false;
  if (Balloon) Balloon->SetActive(false);
  tipManager->TipLevelActivated();
  if (character) {
    if (const auto customer = character->node->Get<CustomerAI>(); customer && customer->GetTable()) {
      customer->GetTable()->SetForceSit(false);
    }
  }
  if (showPopup) popups->Show<TipLevelPopup>();
}

void TipBalloon::OnCutscene(const CutsceneSignal& signal) {
  // Once opened it stays so: opening again would start the tip level's timers a second time.
  if (_isTriggered || !signal.IsStarted || !_isShowing) return;
  Open(false);
}

void TipBalloon::OnLateUpdate() {}

void TipBalloon::OnDestroy() {
  if (_isShowing && !_isTriggered && tipManager) tipManager->TipLevelActivated();
  if (signalBus) signalBus->Unsubscribe<CutsceneSignal>(this);
}

}  // namespace quimbrell
