/*
 * Offers the tip level and hides the HUD while open; both buttons close the popup, and
 * _playClicked then decides whether closing loads the match-3 scene or shows the HUD again.
 */
#include "session/tips/TipLevelPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingManager.h"
#include "characters/character/CharactersCover.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "session/tips/TipManager.h"

namespace quimbrell {

ENGINE_COMPONENT(TipLevelPopup);

void TipLevelPopup::Fields(engine::Archive& a) {
  a("PlayButton", PlayButton);
  a("CloseButton", CloseButton);
}

void TipLevelPopup::OnStart() {
  OnTap(PlayButton, &TipLevelPopup::Play);
  OnTap(CloseButton, &TipLevelPopup::Close);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(node->name));
  HideCharactersWhileOpen(*node, "TipLevelPopup");
}

void TipLevelPopup::Play() {
  // The manager's state and the flag are both set before Close, since OnClose reads the flag and
  // loads the scene.
  tipManager->TipLevelStarted();
  _playClicked = true;
  Close();
}

void TipLevelPopup::OnClose() {
  BasePopup::OnClose();
  if (_playClicked) return loadingManager->LoadMatch3Scene();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(node->name));
}

}  // namespace quimbrell
