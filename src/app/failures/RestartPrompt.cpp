/*
 * Chooses between a confirmation that restarts the game and a plain message, by a backend setting
 * read at each call to Show.
 */
#include "app/failures/RestartPrompt.h"

#include "app/QuitHelper.h"
#include "backend/sdk/NimbManager.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/InfoPopup.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"

namespace quimbrell {

bool RestartPrompt::IsRestartEnabled(const NimbCore::NimbManager& nimb) {
  // An absent setting falls back to "False", and text that does not parse as a boolean also gives
  // false.
  return engine::ParseBool(nimb.getSettings("IsRestartEnabled", "False")).value_or(false);
}

void RestartPrompt::Offer(PopupManager& popups) const {
  popups.Show<ConfirmationPopup>({.Title = title,
                                  .Message = message,
                                  .AcceptCallback = std::bind_front(QuitHelper::RestartGame, source),
                                  .AcceptText = acceptText});
}

void RestartPrompt::Show(PopupManager& popups, const NimbCore::NimbManager& nimb) const {
  if (IsRestartEnabled(nimb)) return Offer(popups);
  popups.Show<InfoPopup>({.Title = title, .Message = message});
}

}  // namespace quimbrell
