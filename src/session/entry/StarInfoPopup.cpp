/*
 * Clears the HUD and the characters away while the star explanation is open; OnStart hides the HUD
 * under hudKey, and OnClose shows it again with the same key.
 */
#include "session/entry/StarInfoPopup.h"

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharactersCover.h"
#include "engine/Engine.h"

namespace quimbrell {

namespace {

constexpr char hudKey[] = "StarInfoPopup";

}  // namespace

ENGINE_COMPONENT(StarInfoPopup);

void StarInfoPopup::OnStart() {
  signalBus->Fire(HudDisplaySignal::CreateHideAll(hudKey));
  HideCharactersWhileOpen(*node, "StarInfoPopup");
}

void StarInfoPopup::OnClose() {
  BasePopup::OnClose();
  signalBus->Fire(HudDisplaySignal::CreateShowAll(hudKey));
}

}  // namespace quimbrell
