/*
 * One button just closes the popup; the other closes it first and then lets Hud::OfferLevel choose
 * between the level's entry popup and the lives popup.
 */
#include "app/hud/NoLevelPopup.h"

#include "app/hud/Hud.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quimbrell {

ENGINE_COMPONENT(NoLevelPopup);

void NoLevelPopup::Fields(engine::Archive& a) {
  a("OkButton", OkButton);
  a("PlayButton", PlayButton);
}

void NoLevelPopup::OnStart() {
  OnTap(OkButton, &NoLevelPopup::Close);
  OnTap(PlayButton, [this] {
    Close();
    Hud::OfferLevel(*popupManager, *_lifeManager);
  });
}

}  // namespace quimbrell
