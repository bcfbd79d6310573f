#include "backend/sdk/data/DataProvider.h"

#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/client/NimbCoreClient.h"

namespace NimbCore {

void DataProvider::getDataAsync(const Reply<JsonObject>& reply) const { getDataByIdAsync(Me(), reply); }

void DataProvider::getDataAsync(const std::string& path, const Texts& fields,
                                const Reply<JsonObject>& reply) const {
  getDataByIdAsync(Me(), path, fields, reply);
}

void DataProvider::getDataByIdAsync(const std::string& appuid, const Reply<JsonObject>& reply) const {
  client->dataApi.GetDataAsync(AppId(), appuid, reply);
}

void DataProvider::getDataByIdAsync(const std::string& appuid, const std::string& path, const Texts& fields,
                                    const Reply<JsonObject>& reply) const {
  const auto filter = fields.empty() ? std::nullopt : std::optional(Joined(fields));
  client->dataApi.GetPartialDataAsync(AppId(), appuid, path, filter, reply);
}

void DataProvider::getListDataAsync(const std::string& listId, const std::string& path, const Texts& fields,
                                    const Reply<JsonObject>& reply) const {
  client->listsApi.GetListDataAsync(AppId(), Me(), listId, path, Joined(fields), reply);
}

void DataProvider::sendPatchAsync(const std::string& appuid, const std::string& keyword,
                                  const Patches& patches, const Reply<JsonObject>& reply) const {
  if (patches.empty()) return Refuse(reply, {0, "DataProvider.sendPatchAsync need List<PatchRequest>"});
  const auto onError = [reply](const ApiException& error) {
    Adaptors::Debugger::error("sendPatchAsync",
                              fmt::format("message: {}, code: {}", error.what(), error.ErrorCode));
    Refuse(reply, error);
  };
  client->dataApi.UpdateDataAsync(AppId(), appuid, keyword, patches, OnError(reply, onError));
}

}  // namespace NimbCore
