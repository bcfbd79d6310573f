#include "backend/sdk/data/CloudDataStorage.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/data/DataProvider.h"
#include "data/logs/LogManager.h"
#include "data/sections/NimbDataConstants.h"
#include "data/versioning/VersionUpdater.h"

namespace NimbCore {
namespace {

using namespace quimbrell;

void LogSectionError(const std::string& message, const std::string& keyword, const std::exception& error) {
  LogManager::sendLogErrorEvent(message, LogPriority::HIGH, {}, {},
                                ExceptionLogExtension::AppendExceptionExtra({{"keyword", keyword}}, error));
}

}  // namespace

void CloudDataStorage::Clear(ResultHandler) {
  throw engine::Error("Not implemented: the cloud cannot be cleared");
}

void CloudDataStorage::InitEmpty(ResultHandler) {
  throw engine::Error("Not implemented: the cloud cannot start empty");
}

void CloudDataStorage::LoadData(LoadDataHandler callback) {
  if (!EnableLoad()) return callback(DataStorageLoadResult::Disabled);
  if (!nimbManager->OfflineReady()) LoadDataFromServer(callback);
}

void CloudDataStorage::LoadDataFromServer(const LoadDataHandler& callback) {
  dataSyncers.clear();
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    dataSyncers.try_emplace(keyword, keyword, nimbManager->Client());
  }

  const auto onError = [callback](const ApiException& error) {
    LogManager::sendLogErrorEvent("Could not load user's cloud data", LogPriority::HIGH, "CloudDataStorage",
                                  "LoadDataFromServer", ExceptionLogExtension::GetExtra(error));
    callback(DataStorageLoadResult::Failed);
  };
  nimbManager->GetDataProvider().getDataAsync(
      {lifetime, std::bind_front(&CloudDataStorage::OnLoaded, this, callback), onError});
}

// A reply that holds no object is garbled, not a player without sections: it must not replace a save.
void CloudDataStorage::OnLoaded(const LoadDataHandler& callback, const JsonObject& allData) {
  if (!allData.is_object()) {
    LogManager::sendLogErrorEvent("Could not load user's cloud data", LogPriority::HIGH, "CloudDataStorage",
                                  "OnLoaded", {{"type", allData.type_name()}});
    return callback(DataStorageLoadResult::Failed);
  }
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    dataDict[keyword] = ReadSection(keyword, allData);
  }
  changed.clear();
  versionUpdater->StartVersionControl(
      "cloud", dataDict,
      engine::Guard(lifetime, std::bind_front(&CloudDataStorage::OnPatched, this, callback)),
      [callback] { callback(DataStorageLoadResult::UpdaterFailed); });
}

CloudDataStorage::Section CloudDataStorage::ReadSection(const std::string& keyword,
                                                        const JsonObject& allData) const {
  try {
    const Section section = NimbDataConstants::Create(keyword);
    NimbUtils::parse(dataSyncers.at(keyword).GetDataFrom(allData), *section);
    return section;
  } catch (const std::exception& error) {
    LogSectionError("Could not load user tarsk data ", keyword, error);
    return NimbDataConstants::Create(keyword);
  }
}

void CloudDataStorage::OnPatched(const LoadDataHandler& callback, const SectionMap& patched) {
  // Before the patched sections come in, so that the syncers know what the backend really holds.
  if (!UpdateDataSychers()) return callback(DataStorageLoadResult::Failed);
  for (const auto& [keyword, section] : patched) SetData(keyword, section);
  isReady = true;
  callback(DataStorageLoadResult::Success);
}

bool CloudDataStorage::UpdateDataSychers() {
  bool areAllPrimed = true;
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    try {
      dataSyncers.at(keyword).UpdateServerLastKnownData(*dataDict.at(keyword));
    } catch (const std::exception& error) {
      LogSectionError("Cannot update data syncer initial value.", keyword, error);
      areAllPrimed = false;
    }
  }
  return areAllPrimed;
}

CloudDataStorage::Section CloudDataStorage::GetData(const std::string& keyword) const {
  return NimbUtils::GetWithDefault(dataDict, keyword, nullptr);
}

bool CloudDataStorage::SetData(const std::string& keyword, Section data) {
  if (!dataDict.contains(keyword)) return false;
  dataDict[keyword] = std::move(data);
  changed.insert(keyword);
  return true;
}

void CloudDataStorage::CopyAllData(SectionMap& into) const {
  for (const auto& [keyword, section] : dataDict) into[keyword] = section;
}

}  // namespace NimbCore
