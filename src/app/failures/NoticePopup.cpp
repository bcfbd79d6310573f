/*
 * Binds the button to the virtual OnOutsideClick, so a subclass that overrides it changes both
 * ways out.
 */
#include "app/failures/NoticePopup.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quimbrell {

ENGINE_COMPONENT(ConnectionFailPopup);

void NoticePopup::Fields(engine::Archive& a) { a("OkButton", OkButton); }

void NoticePopup::OnStart() { OnTap(OkButton, &NoticePopup::OnOutsideClick); }

}  // namespace quimbrell
