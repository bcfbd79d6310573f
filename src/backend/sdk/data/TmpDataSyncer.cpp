/*
 * Reads, writes and deletes one slot of the player's expiring data, addressed by app, player and
 * the id given at construction. Values travel as text: SetAsync turns a value into text, and the
 * typed loadAsync in the header turns it back through ReadValue.
 */
#include "backend/sdk/data/TmpDataSyncer.h"

#include "backend/sdk/client/NimbCoreClient.h"
#include "data/store/JsonSupport.h"

namespace NimbCore {

using Core::Model::UserTmpData;

TmpDataSyncer::TmpDataSyncer(std::string tmpDataId, NimbCoreClient& client)
    : BackendService(client), tmpDataId(std::move(tmpDataId)) {}

void TmpDataSyncer::loadAsync(const Reply<UserTmpData>& reply) const {
  client->tmpdataApi.GetUserTmpDataAsync(AppId(), Me(), tmpDataId, reply);
}

void TmpDataSyncer::SetAsync(const JsonObject& value, std::int64_t seconds,
                             const Reply<JsonObject>& reply) const {
  // Only what is not a text goes through the serializer, which would otherwise put quotes around a
  // text.
  const std::string text =
      value.is_string() ? value.get<std::string>() : quimbrell::JsonSupport::Serialize(value);
  client->tmpdataApi.SetUserTmpDataAsync(AppId(), Me(), tmpDataId, UserTmpData{.value = text, .ttl = seconds},
                                         reply);
}

void TmpDataSyncer::deleteAsync(const Reply<JsonObject>& reply) const {
  client->tmpdataApi.DeleteUserTmpDataAsync(AppId(), Me(), tmpDataId, reply);
}

void TmpDataSyncer::ReadValue(const UserTmpData& slot, engine::Field into) try {
  // Returning early leaves the default T that the typed loadAsync made.
  if (slot.value.value_or("").empty() || slot.value == "null") return;
  engine::Reader reader;
  into.type->read(into.value, engine::ParseJson(*slot.value), reader);
} catch (const engine::RecordError& error) {
  // Rethrown as the exception type that the error handlers take, as in TmpCounterHelper::LoadTree.
  throw ApiException(500, error.what());
}

}  // namespace NimbCore
