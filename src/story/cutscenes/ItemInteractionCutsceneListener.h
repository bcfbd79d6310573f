#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

class ItemInteractionManager;
struct CutsceneSignal;

// Locks map-item touches under "CutScene" while a cutscene of the manager plays.
class ItemInteractionCutsceneListener : public engine::Object,
                                        public engine::IInitializable,
                                        public engine::IDisposable {
 public:
  static constexpr char LockKey[] = "CutScene";

  void Initialize() override;
  void Dispose() override;

 private:
  void OnCutscene(const CutsceneSignal& signal);

  engine::Inject<engine::SignalBus> signalBus;
  engine::InjectOptional<ItemInteractionManager> itemInteraction;
  bool isLocked = false;
};

}  // namespace quimbrell
