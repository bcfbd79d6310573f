/*
 * Closes the card from either button, while a routine on the popup manager polls each frame and
 * then runs the continuation.
 */
#include "story/tasks/NewDayPopup.h"

#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quimbrell {

ENGINE_COMPONENT(NewDayPopup);

namespace {

// Hosted on the popup manager, which outlives the card.
engine::Routine AfterNewDay(PopupManager* popups, std::function<void()> continuation) {
  while (popups->IsOpen<NewDayPopup>()) co_await engine::NextFrame();
  if (continuation) continuation();
}

}  // namespace

void NewDayPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("GoButton", GoButton);
}

void NewDayPopup::OnStart() {
  OnTap(CloseButton, &NewDayPopup::Close);
  OnTap(GoButton, &NewDayPopup::Close);
}

void NewDayPopup::Init(std::function<void()> continuation) {
  // Call this once the card is open: the routine checks before its first wait, and a card not yet
  // open would count as closed.
  popupManager->Run(AfterNewDay(&*popupManager, std::move(continuation)));
}

}  // namespace quimbrell
