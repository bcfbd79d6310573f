#pragma once

#include "data/versioning/VersionPatchBase.h"
#include "engine/injection/Inject.h"

// The migrations that bring older saves forward, each named for the version that introduced it.
namespace quimbrell {

class VersionUpdater;

// Unlocks the areas that finished quests stand for, and gathers payment data in its own section.
class VersionPatch_1_2_0 : public VersionPatchBase {
 public:
  engine::Version PatchVersion() const override { return {1, 2, 0}; }
  engine::Routine UpdateRoutine(engine::Action<> onSuccess) override;

 private:
  void UnlockAreas();
  void MovePayments();

  engine::Inject<VersionUpdater> updater;
};

// Locks area 58 again.
class VersionPatch_1_11_15 : public VersionPatchBase {
 public:
  engine::Version PatchVersion() const override { return {1, 11, 15}; }
  engine::Routine UpdateRoutine(engine::Action<> onSuccess) override;

 private:
  engine::Inject<VersionUpdater> updater;
};

// Works out the active area and episode from the finished quests.
class VersionPatch_1_22_4 : public VersionPatchBase {
 public:
  engine::Version PatchVersion() const override { return {1, 22, 4}; }
  engine::Routine UpdateRoutine(engine::Action<> onSuccess) override;

 private:
  engine::Inject<VersionUpdater> updater;
};

// Takes the Base64 punctuation out of device ids.
class VersionPatch_1_25_3 : public VersionPatchBase {
 public:
  engine::Version PatchVersion() const override { return {1, 25, 3}; }
  engine::Routine UpdateRoutine(engine::Action<> onSuccess) override;

 private:
  void ConvertDeviceIds();

  engine::Inject<VersionUpdater> updater;
};

}  // namespace quimbrell
