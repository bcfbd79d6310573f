#pragma once

#include "backend/sdk/client/BackendService.h"
#include "data/sections/SerializableData.h"

namespace NimbCore {

class DataSyncerException : public engine::Error {
 public:
  using Error::Error;
};

// Keeps one saved section in step with the backend, by sending what differs from the copy that the backend
// is known to hold. Its callbacks end with it.
class DataSyncer : public BackendService {
 public:
  using Section = std::shared_ptr<quimbrell::SerializableData>;
  enum class State { WaitingServerInit, Idle, Busy };

  DataSyncer(std::string keyword, NimbCoreClient& client);
  virtual ~DataSyncer() = default;

  // This section's member of an answer that holds all sections; null, which reads as a default record,
  // when there is none.
  JsonObject GetDataFrom(const JsonObject& allData) const;

  // Each of these sets the known copy, which must be done before the first persist.
  void LoadDataAsync(engine::Action<Section> callback);
  void LoadDataAsync(Section into, engine::Action<Section> callback);  // for a record that is no section
  Section LoadData(const JsonObject& data);
  Section LoadDataFrom(const JsonObject& allData) { return LoadData(GetDataFrom(allData)); }
  void UpdateServerLastKnownData(const quimbrell::SerializableData& record);

  // While a request is under way one persist may wait, briefly, and others are dropped without a callback:
  // the next persist sends what they would have. A failure throws DataSyncerException at the HTTP pump.
  void PersistData(const quimbrell::SerializableData& record, engine::Action<bool> callback = {});
  virtual void persistAsync(const quimbrell::SerializableData& record, engine::Action<Section> callback);

  State Status() const { return status; }

 private:
  Section NewRecord() const;
  Section Adopt(const JsonObject& data, Section record);
  void Park(const Section& record, const engine::Action<Section>& callback);
  void ForceWriteOnServer(const Section& record, const engine::Action<Section>& callback);
  void OnPersisted(const Section& record, const engine::Action<Section>& callback, const JsonObject& answer);
  [[noreturn]] void OnPersistError(const ApiException& error);
  void BecomeIdle();
  void Log(std::string_view event, const JsonObject& subject) const;

  std::string objectName;
  State status = State::WaitingServerInit;
  Section lastData;
  bool isOnwait = false;
  engine::Lifetime lifetime;
};

}  // namespace NimbCore
