/*
 * Opens and closes the waiting popup; Hide does nothing when none is open, so it may be repeated.
 */
#include "clans/ui/ClanLoadPopup.h"

#include "core/popups/PopupManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanLoadPopup);

void ClanLoadPopup::Show(PopupManager& popups) { popups.Show<ClanLoadPopup>(); }

void ClanLoadPopup::Hide(PopupManager& popups) {
  if (popups.IsOpen<ClanLoadPopup>()) popups.Hide<ClanLoadPopup>();
}

}  // namespace quimbrell
