/*
 * Turns display requests into locks: each area or mode of the HUD has its own set of keys, and a
 * set's change between locked and free drives a method of Hud or of this component. Cutscene and
 * skin selection signals are translated into ordinary display requests and fired on the same bus,
 * so they come back through OnHudDisplaySignal like those of other senders. The lock table has to
 * be built before the subscriptions, since the handler walks it.
 */
#include "app/hud/HudController.h"

#include "app/hud/Hud.h"
#include "engine/Engine.h"
#include "story/cutscenes/CutsceneManager.h"
#include "world/skins/SkinSelectionHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(HudController);

void HudController::Fields(engine::Archive& a) {
  a("hud", hud);
  a("LifeArea", LifeArea);
  a("StarArea", StarArea);
}

void HudController::OnAwake() {
  using Signal = HudDisplaySignal;
  // The target is bound as a raw pointer, so hud must be assigned before OnAwake, and replacing it
  // later would leave the locks calling the old one.
  const auto calls = [](auto* target, auto method) {
    return ActionKeyCounter(std::bind_front(method, target));
  };
  // Each callback receives true when its set is free and false when it is locked. That is why the
  // modes name the opposite action: a CoinOnly key calls ShowAllCounters(false).
  locks = {
      {"TopLeft", &Signal::ShowTopLeft, false, calls(hud.Get(), &Hud::SetActiveTopLeftArea)},
      {"TopRight", &Signal::ShowTopRight, false, calls(hud.Get(), &Hud::SetActiveTopRightArea)},
      {"Bottom", &Signal::ShowBottom, false, calls(hud.Get(), &Hud::SetActiveBottomArea)},
      {"Left", &Signal::ShowLeft, false, calls(hud.Get(), &Hud::SetActiveLeftArea)},
      {"Right", &Signal::ShowRight, false, calls(hud.Get(), &Hud::SetActiveRightArea)},
      {"NoInteraction", &Signal::NoInteraction, true, calls(hud.Get(), &Hud::SetInteractions)},
      {"CoinOnly", &Signal::CoinOnly, true, calls(this, &HudController::ShowAllCounters)},
      {"BringFront", &Signal::BringHudFront, true, calls(this, &HudController::SendToBack)},
  };
  signalBus->Subscribe<HudDisplaySignal>(this, &HudController::OnHudDisplaySignal);
  // Its own requests go on the bus too, for those that follow the HUD's changes, as the tournament's balloon.
  signalBus->Subscribe<CutsceneSignal>(this, [this](const CutsceneSignal& signal) {
    signalBus->Fire(HudDisplaySignal{"Cutscene"}.ShowAll(!signal.IsStarted));
  });
  signalBus->Subscribe<SkinSelectionSignal>(this, &HudController::OnSkinSelectionSignal);
}

// While a skin is being chosen only the counters stay, and the HUD takes no touch.
void HudController::OnSkinSelectionSignal(const SkinSelectionSignal& signal) {
  HudDisplaySignal request = HudDisplaySignal{"OnSkinSelection"}.ShowAll(!signal.IsInSelectionMode);
  // Must follow ShowAll, which has just set this field to false when selection starts.
  request.ShowTopLeft = true;
  request.NoInteraction = signal.IsInSelectionMode;
  signalBus->Fire(request);
}

void HudController::OnHudDisplaySignal(const HudDisplaySignal& signal) {
  for (Lock& lock : locks) {
    // The same test serves both kinds: ShowLeft = false equals its locking value and adds the key,
    // while NoInteraction = false differs from its own and removes it.
    const std::optional<bool>& request = signal.*lock.request;
    // Unset is not the same as false, which for a mode would release the sender's key.
    if (!request) continue;
    *request == lock.lockingValue ? lock.keys.AddLock(signal.Key) : lock.keys.RemoveLock(signal.Key);
  }
}

void HudController::PlayCoinAnimation() { hud->PlayCoinAnimation(); }

std::string HudController::LockedKeys() const {
  std::string text;
  for (const Lock& lock : locks) text += fmt::format("{}: {}\n", lock.name, lock.keys.LogDictionary());
  return text;
}

void HudController::ShowAllCounters(bool show) {
  LifeArea->SetActive(show);
  StarArea->SetActive(show);
}

// While a BringHudFront key is held the argument is false, and the node becomes the last sibling.
void HudController::SendToBack(bool toBack) { toBack ? node->SetAsFirstSibling() : node->SetAsLastSibling(); }

}  // namespace quimbrell
