#pragma once

#include "backend/api/model/EnvelopeRecords.h"
#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

// One of the player's slots on the backend, whose value expires.
class TmpDataSyncer : public BackendService {
 public:
  TmpDataSyncer(std::string tmpDataId, NimbCoreClient& client);

  void loadAsync(const Reply<Core::Model::UserTmpData>& reply) const;
  // The slot's value, read as JSON. An empty one gives a default T, and one that does not fit is an error.
  template <class T>
  void loadAsync(const Reply<T>& reply) const {
    loadAsync(Converted<Core::Model::UserTmpData>(reply, [](const Core::Model::UserTmpData& slot) {
      T value{};
      ReadValue(slot, engine::Field::Of(value));
      return value;
    }));
  }

  // A text is stored as it is, anything else as its JSON.
  void SetAsync(const JsonObject& value, std::int64_t seconds, const Reply<JsonObject>& reply) const;
  void deleteAsync(const Reply<JsonObject>& reply) const;

 private:
  static void ReadValue(const Core::Model::UserTmpData& slot, engine::Field into);

  std::string tmpDataId;
};

}  // namespace NimbCore
