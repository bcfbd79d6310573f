#pragma once

#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogRecorder.h"

// The data layer on the real login and backend, without the game's managers to stir the sections.
class StoreTest : public GameTest {
 protected:
  StoreTest();

  // Builds the container and starts a fresh record of the logs.
  void Build();
  void StartStore();

  int Level() { return data->GetData<quimbrell::NimbCommonData>()->Level; }
  void SetLevel(int level, bool sync = false);
  void SaveLevel(int level);

  // Full paths. The player is the one who last logged in.
  std::filesystem::path SaveFile() const;
  std::filesystem::path BackupFile(std::string_view folder = "LastSession",
                                   std::string_view keyword = "data") const;
  engine::Json ReadSave() const;

  bool loadsLocal = true;
  bool loadsCloud = true;
  engine::Action<engine::Container&> bindMore;

  engine::Ref<quimbrell::DataManager> data;
  std::optional<LogRecorder> logs;
  std::vector<quimbrell::DataErrorType> errors;
  std::string player;
};
