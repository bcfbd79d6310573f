#pragma once

#include "engine/crypto/Version.h"
#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace quimbrell {

// One step in bringing an older save forward. It reaches the sections through VersionUpdater.
class VersionPatchBase {
 public:
  virtual ~VersionPatchBase() = default;

  // The version that the data has once this has run.
  virtual engine::Version PatchVersion() const = 0;
  // A patch that fails logs why, and ends without calling back.
  virtual engine::Routine UpdateRoutine(engine::Action<> onSuccess) = 0;
};

}  // namespace quimbrell
