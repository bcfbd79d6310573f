/*
 * Offers either a button that dismisses the popup or one that quits, as the flag from Init
 * decides.
 */
#include "app/failures/NoConnectionPopup.h"

#include "app/QuitHelper.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quimbrell {

ENGINE_COMPONENT(NoConnectionPopup);

void NoConnectionPopup::Fields(engine::Archive& a) {
  a("OkButton", OkButton);
  a("QuitButton", QuitButton);
}

void NoConnectionPopup::OnStart() {
  // The flag is read once here, so Init has to run before this to affect the buttons.
  OkButton->node->SetActive(!_closeGame);
  QuitButton->node->SetActive(_closeGame);
  OnTap(OkButton, &NoConnectionPopup::Close);
  OnTap(QuitButton, [] { QuitHelper::QuitGame("NoConnectionPopup"); });
}

void NoConnectionPopup::OnOutsideClick() {
  if (!_closeGame) Close();
}

void NoConnectionPopup::OnClose() {
  BasePopup::OnClose();
  engine::CallOnce(Data->Callback);
}

}  // namespace quimbrell
