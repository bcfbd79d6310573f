/*
 * Switches the dimming image on and off, and forwards presses to the popup manager once Init has
 * supplied one.
 */
#include "core/popups/BackgroundBlocker.h"

#include "core/popups/PopupManager.h"
#include "engine/ui/Image.h"

namespace quimbrell {

ENGINE_COMPONENT(BackgroundBlocker);

void BackgroundBlocker::Fields(engine::Archive& a) { a("Blocker", Blocker); }

void BackgroundBlocker::OnPointerDown(const engine::PointerEvent& event) {
  if (_popupManager) _popupManager->OnPointerDownToBlocker();
}

void BackgroundBlocker::SetInvisible() {
  Blocker->color.a = 0;
  Blocker->SetEnabled(false);
}

// Goes by the enabled flag alone, not by the alpha.
bool BackgroundBlocker::IsVisible() const { return Blocker->IsEnabled(); }

void BackgroundBlocker::SetVisible() {
  // A float division: 140 / 255 gives an alpha of about 0.55.
  Blocker->color.a = DefaultBlockerAlpha / 255;
  Blocker->SetEnabled(true);
}

}  // namespace quimbrell
