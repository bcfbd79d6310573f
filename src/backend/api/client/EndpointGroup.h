#pragma once

#include "backend/api/client/Reply.h"
#include "backend/api/model/Record.h"

namespace NimbCore {
enum class Method;
}

namespace Core::Client {
class ApiClient;
class Operation;
}  // namespace Core::Client

namespace Core::Api {

using Client::Reply;
using engine::Json;
using Model::Double;
using Model::Int;
using Model::Long;
using Model::Text;

// An argument that becomes the request's body.
template <class Record>
using Body = const std::optional<Record>&;

// Base of the endpoint groups, one for each family of resources on the backend.
//
// An operation returns at once and reports to its Reply in a later frame. When a required argument is absent
// it throws ApiException 400 instead, and sends nothing.
class EndpointGroup {
 public:
  explicit EndpointGroup(
      std::shared_ptr<Client::ApiClient> apiClient = nullptr);  // or else the default client
  explicit EndpointGroup(const std::string& basePath);          // on a client of its own
  virtual ~EndpointGroup() = default;

  // Of the client, and so of every group that shares it.
  std::string GetBasePath() const;
  void SetBasePath(const std::string& basePath);

  std::shared_ptr<Client::ApiClient> apiClient;

 protected:
  Client::Operation Get(std::string name, std::string path) const;
  Client::Operation Put(std::string name, std::string path) const;
  Client::Operation Post(std::string name, std::string path) const;
  Client::Operation Patch(std::string name, std::string path) const;
  Client::Operation Delete(std::string name, std::string path) const;

  virtual int StartingRetry() const { return 0; }
  // Whether an error's text quotes the message of a batch answer in place of the reply's body.
  virtual bool QuotesBatchMessage() const { return false; }

 private:
  Client::Operation Begin(NimbCore::Method method, std::string name, std::string path) const;
};

// The blocking form of any operation: its result, or its ApiException thrown. See ApiClient::CallApi.
//
//   const Json health = Blocking(healthApi, &HealthApi::GetHealthAsync);
template <class Group, class... Parameters, class... Arguments>
auto Blocking(Group& group, void (Group::*operation)(Parameters...), Arguments&&... arguments) {
  using Last =
      std::remove_cvref_t<std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>>;
  typename Last::Value result;
  (group.*operation)(std::forward<Arguments>(arguments)..., Last::Into(result));
  return result;
}

}  // namespace Core::Api
