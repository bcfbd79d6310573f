#pragma once

#include "core/utils/KeyCounter.h"
#include "data/sections/SerializableData.h"
#include "engine/injection/Container.h"

namespace NimbCore {
struct AppUserIdConflictSignal;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class PopupManager;

// Puts questions about the save to the player, at a quiet moment.
class DataSelectionController : public engine::Component, public engine::IInitializable {
 public:
  void Initialize() override;

  // The result is true for the local save.
  void DataSelection(SectionMap currentData, SectionMap cloudData, engine::Action<bool> result);

  // Nothing is asked while a key is held, such as "Cutscene" while a cutscene of the café plays.
  void Lock(const std::string& key) { _locks.AddLock(key); }
  void Unlock(const std::string& key) { _locks.RemoveLock(key); }

 private:
  void OnAppUserIdConflict(const NimbCore::AppUserIdConflictSignal& signal);
  engine::Routine WhenQuiet(engine::Action<> prompt);
  bool IsQuiet() const;

  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  KeyCounter _locks;
};

}  // namespace quimbrell
