#include "backend/sdk/data/DataSyncer.h"

#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/RoutineManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/data/SectionPatches.h"
#include "data/logs/LogManager.h"
#include "data/sections/NimbDataConstants.h"

namespace NimbCore {
namespace {

using namespace quimbrell;

constexpr double parkSeconds = 0.05;
constexpr int cannotPatchStatus = 500;

}  // namespace

DataSyncer::DataSyncer(std::string keyword, NimbCoreClient& client)
    : BackendService(client), objectName(std::move(keyword)) {}

JsonObject DataSyncer::GetDataFrom(const JsonObject& allData) const {
  if (allData.empty()) return nullptr;
  if (!allData.is_object()) throw engine::RecordError("The saved data is no object");
  return allData.value(objectName, JsonObject());
}

void DataSyncer::LoadDataAsync(engine::Action<Section> callback) {
  LoadDataAsync(NewRecord(), std::move(callback));
}

void DataSyncer::LoadDataAsync(Section into, engine::Action<Section> callback) {
  const auto onAnswer = [this, into, callback](const JsonObject& data) {
    const Section record = Adopt(data, into);
    if (callback) callback(record);
  };
  client->dataApi.GetPartialDataAsync(AppId(), Me(), objectName, std::nullopt, {lifetime, onAnswer});
}

DataSyncer::Section DataSyncer::LoadData(const JsonObject& data) { return Adopt(data, NewRecord()); }

DataSyncer::Section DataSyncer::NewRecord() const {
  const Section record = NimbDataConstants::Create(objectName);
  if (!record) throw engine::Error("There is no section \"{}\"", objectName);
  return record;
}

DataSyncer::Section DataSyncer::Adopt(const JsonObject& data, Section record) {
  NimbUtils::parse(data, *record);
  UpdateServerLastKnownData(*record);
  return record;
}

void DataSyncer::UpdateServerLastKnownData(const SerializableData& record) {
  lastData = record.Clone();
  if (status == State::WaitingServerInit) status = State::Idle;
}

void DataSyncer::PersistData(const SerializableData& record, engine::Action<bool> callback) {
  persistAsync(record, [callback](const Section&) {
    if (callback) callback(true);
  });
}

void DataSyncer::persistAsync(const SerializableData& record, engine::Action<Section> callback) {
  const Section safeCopy = record.Clone();
  safeCopy->serialize();
  if (status != State::Idle) return Park(safeCopy, callback);

  const Patches patches = CreatePatches(*lastData, *safeCopy);
  if (patches.empty()) return OnPersisted(safeCopy, callback, JsonObject::object());

  const auto onError = [this, safeCopy, callback](const ApiException& error) {
    if (error.ErrorCode != cannotPatchStatus) OnPersistError(error);
    LogManager::sendLogWarningEvent(fmt::format("DataSyncer{}: persist 500: {}", objectName, error.what()));
    ForceWriteOnServer(safeCopy, callback);
  };
  status = State::Busy;
  client->dataApi.UpdateDataAsync(
      AppId(), Me(), objectName, patches,
      {lifetime, std::bind_front(&DataSyncer::OnPersisted, this, safeCopy, callback), onError});
}

void DataSyncer::Park(const Section& record, const engine::Action<Section>& callback) {
  if (isOnwait) return Log("Already Waiting for: ", engine::ToTree(*record));
  Log("Waiting for: ", engine::ToTree(*record));
  isOnwait = true;
  const auto resend = [this, record, callback] {
    Log("Resend: ", engine::ToTree(*record));
    persistAsync(*record, callback);
  };
  RoutineManager::Instance()->wait(parkSeconds, engine::Guard(lifetime, resend));
}

void DataSyncer::ForceWriteOnServer(const Section& record, const engine::Action<Section>& callback) {
  status = State::Busy;
  client->dataApi.SetPartialDataAsync(
      AppId(), Me(), objectName, NimbUtils::serialize(*record),
      {lifetime, std::bind_front(&DataSyncer::OnPersisted, this, record, callback),
       std::bind_front(&DataSyncer::OnPersistError, this)});
}

void DataSyncer::OnPersisted(const Section& record, const engine::Action<Section>& callback,
                             const JsonObject& answer) {
  Log("On Persisted: ", answer);
  BecomeIdle();
  lastData = record->Clone();
  if (callback) callback(record);
}

void DataSyncer::OnPersistError(const ApiException& error) {
  BecomeIdle();
  LogManager::sendLogErrorEvent(
      "DataSyncer: On onPersistError", LogPriority::HIGH, {}, {},
      ExceptionLogExtension::AppendExceptionExtra({{"keyword", objectName}}, error));
  throw DataSyncerException("Persist Error: {} --> {}", objectName, error.what());
}

void DataSyncer::BecomeIdle() {
  status = State::Idle;
  isOnwait = false;
}

void DataSyncer::Log(std::string_view event, const JsonObject& subject) const {
  LogManager::sendLogEvent(fmt::format("DataSyncer{}: {}{}", objectName, event, engine::PrintJson(subject)));
}

}  // namespace NimbCore
