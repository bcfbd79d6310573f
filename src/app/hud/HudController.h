#pragma once

#include "app/hud/HudDisplaySignal.h"
#include "core/utils/KeyCounter.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class Hud;
struct SkinSelectionSignal;

// Lets many parties hide parts of the HUD at once without knowing of each other: see HudDisplaySignal.
class HudController : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void OnHudDisplaySignal(const HudDisplaySignal& signal);
  void PlayCoinAnimation();

  // Where stars fly from when a task is paid.
  engine::Ref<engine::Node> StarCounter() const { return StarArea; }
  engine::Ref<Hud> GetHud() const { return hud; }

  // For diagnosis: who holds what, a line for each area and mode.
  std::string LockedKeys() const;

 private:
  struct Lock {
    const char* name;
    std::optional<bool> HudDisplaySignal::* request;
    bool lockingValue;  // false for an area, true for a mode
    ActionKeyCounter keys;
  };

  void OnAwake() override;
  void OnSkinSelectionSignal(const SkinSelectionSignal& signal);
  void ShowAllCounters(bool show);
  void SendToBack(bool toBack);

  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<Hud> hud;
  engine::Ref<engine::Node> LifeArea;
  engine::Ref<engine::Node> StarArea;

  std::vector<Lock> locks;
};

}  // namespace quimbrell
