#pragma once

#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/client/BackendService.h"
#include "backend/sdk/data/SectionPatches.h"

namespace NimbCore {

// Reads players' saved data on the backend. A path names a section; fields narrow it down.
class DataProvider : public BackendService {
 public:
  using BackendService::BackendService;

  // The current player's.
  void getDataAsync(const Reply<JsonObject>& reply) const;
  void getDataAsync(const std::string& path, const Texts& fields, const Reply<JsonObject>& reply) const;

  void getDataByIdAsync(const std::string& appuid, const Reply<JsonObject>& reply) const;
  void getDataByIdAsync(const std::string& appuid, const std::string& path, const Texts& fields,
                        const Reply<JsonObject>& reply) const;

  // Of everyone on one of the current player's lists.
  void getListDataAsync(const std::string& listId, const std::string& path, const Texts& fields,
                        const Reply<JsonObject>& reply) const;

  // See MakePatch. A failure is logged, and then goes to the reply's error callback if it has one.
  void sendPatchAsync(const std::string& appuid, const std::string& keyword, const Patches& patches,
                      const Reply<JsonObject>& reply) const;
  template <std::derived_from<quimbrell::SerializableData> T>
  void sendPatchAsync(const std::string& appuid, const std::string& keyword, const Patches& patches,
                      const Reply<T>& reply) const {
    sendPatchAsync(appuid, keyword, patches, Converted<JsonObject>(reply, &NimbUtils::parse<T>));
  }
};

}  // namespace NimbCore
