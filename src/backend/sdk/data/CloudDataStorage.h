#pragma once

#include <map>
#include <set>

#include "backend/sdk/data/DataSyncer.h"
#include "data/store/IDataStorage.h"
#include "engine/injection/Inject.h"

namespace quimbrell {
class VersionUpdater;
}

namespace NimbCore {

class NimbManager;

// The player's sections as the backend holds them. In this edition they travel one way only: they are read
// once, for a new installation, and nothing is sent back.
class CloudDataStorage : public quimbrell::IDataStorage {
 public:
  using Section = DataSyncer::Section;

  bool EnableLoad() const override { return *enableLoad; }
  bool EnableSync() const override { return *enableSync; }
  bool IsReady() const override { return isReady; }

  // Neither is supported: they throw.
  void Clear(quimbrell::ResultHandler callback) override;
  void InitEmpty(quimbrell::ResultHandler callback) override;

  // Never calls back while the game runs without the backend.
  void LoadData(quimbrell::LoadDataHandler callback) override;
  // Sends nothing, and does not call back.
  void SyncData(quimbrell::ResultHandler) override {}

  Section GetData(const std::string& keyword) const override;
  bool SetData(const std::string& keyword, Section data) override;
  void CopyAllData(quimbrell::SectionMap& into) const override;

  // Since it was loaded.
  bool IsChanged(const std::string& keyword) const { return changed.contains(keyword); }

 private:
  void LoadDataFromServer(const quimbrell::LoadDataHandler& callback);
  void OnLoaded(const quimbrell::LoadDataHandler& callback, const JsonObject& allData);
  void OnPatched(const quimbrell::LoadDataHandler& callback, const quimbrell::SectionMap& patched);
  Section ReadSection(const std::string& keyword, const JsonObject& allData) const;
  bool UpdateDataSychers();

  engine::Inject<NimbManager> nimbManager;
  engine::Inject<quimbrell::VersionUpdater> versionUpdater;
  engine::Inject<bool> enableLoad{"EnableLoad"};
  engine::Inject<bool> enableSync{"EnableSync"};

  quimbrell::SectionMap dataDict;
  std::set<std::string> changed;
  std::map<std::string, DataSyncer> dataSyncers;
  bool isReady = false;
  engine::Lifetime lifetime;
};

}  // namespace NimbCore
