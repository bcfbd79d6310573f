/*
 * Fills the shared message layout from the request, which also decides whether the back key closes
 * the popup.
 */
#include "core/popups/InfoPopup.h"

namespace quimbrell {

ENGINE_COMPONENT(InfoPopup);

void InfoPopup::OnStart() {
  const InfoPopupData& request = Request();
  ShowMessage(request.Title, request.Message, request.MessageReplacementList, request.ShowCrossButton);
}

void InfoPopup::OnEscapePressed() {
  if (Request().BackActive) Close();
}

}  // namespace quimbrell
