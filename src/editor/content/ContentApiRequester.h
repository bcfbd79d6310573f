#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/sdk/transport/RestClient.h"
#include "engine/records/Archive.h"

namespace Match3Editor {

// The content server's generic collection: records of any kind, found by a type and an item id. Every reply
// body reaches the callback, whatever its status; nothing waits in a queue.
class GenericBackendHelper {
 public:
  using Callback = engine::Action<const std::string&>;

  static constexpr char BaseEndPoint[] = "/api/contents";
  static constexpr char TYPE[] = "type";
  static constexpr char ITEMID[] = "itemId";

  GenericBackendHelper();
  GenericBackendHelper(const GenericBackendHelper&) = delete;

  void Get(Callback callback) { Get(std::move(callback), "", ""); }
  void Get(const std::string& type, Callback callback) { Get(std::move(callback), type, ""); }
  void Get(const std::string& type, const std::string& itemId, Callback callback) {
    Get(std::move(callback), type, itemId);
  }
  void Get(Callback callback, const std::string& type, const std::string& itemId);
  void Post(std::optional<std::string> postBody, Callback callback);
  void Put(std::optional<std::string> postBody, Callback callback);
  void Delete(const std::string& type, const std::string& itemId, Callback callback);

 private:
  void Send(NimbCore::RestRequest request, Callback callback);

  std::unique_ptr<NimbCore::RestClient> restClient;
  engine::Lifetime lifetime;
};

// One record of the generic collection.
template <class T>
struct ContentApiData {
  void Fields(engine::Archive& a) {
    a("type", type);
    a("itemId", itemId);
    a("data", data);
  }

  std::string type;
  std::string itemId;
  T data;
};

// Keeps records of one kind in the generic collection, by type and name. All requesters of a kind share
// one helper.
template <class T>
class ContentApiRequester {
 public:
  using Callback = GenericBackendHelper::Callback;

  void Create(const std::string& type, const std::string& name, const T& data, Callback callback) {
    Helper().Post(Body(type, name, data), std::move(callback));
  }
  void Update(const std::string& type, const std::string& name, const T& data, Callback callback) {
    Helper().Put(Body(type, name, data), std::move(callback));
  }
  void Read(const std::string& type, const std::string& name, Callback callback) {
    Helper().Get(type, name, std::move(callback));
  }
  void Delete(const std::string& type, const std::string& name, Callback callback) {
    Helper().Delete(type, name, std::move(callback));
  }

 private:
  static GenericBackendHelper& Helper() {
    static GenericBackendHelper shared;
    return shared;
  }
  static std::string Body(const std::string& type, const std::string& name, const T& data) {
    return engine::ToJson(ContentApiData<T>{type, name, data});
  }
};

}  // namespace Match3Editor
