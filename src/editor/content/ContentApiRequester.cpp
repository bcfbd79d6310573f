/*
 * Turns reads, creations, updates and deletions of generic records into HTTP requests on a single
 * endpoint. Reads and deletions name their record in the query, while Post and Put carry it in the
 * body. All of them end in the private Send, which starts the request at once and passes the
 * reply's text to the callback.
 */
#include "editor/content/ContentApiRequester.h"

#include "editor/content/BaseContentHelper.h"

namespace Match3Editor {
namespace {

// Both keys are left out when empty, for reads; a deletion names both whatever they hold.
void AddKeys(NimbCore::RestRequest& request, const std::string& type, const std::string& itemId,
             bool always) {
  std::vector<std::string> query;
  // The pairs hold pointers, so the strings are copied only when used. For type "a" and an empty
  // id, a read sends type=a, and a deletion sends type=a and an empty itemId.
  for (const auto& [key, value] :
       {std::pair{GenericBackendHelper::TYPE, &type}, {GenericBackendHelper::ITEMID, &itemId}})
    if (always || !value->empty()) query.insert(query.end(), {key, *value});
  // Escapes keys and values, so they are added to the list as they are.
  RestRequestExt::AddQueryList(request, query);
}

}  // namespace

GenericBackendHelper::GenericBackendHelper()
    : restClient(std::make_unique<NimbCore::RestClient>(BaseContentHelper::BaseUrl())) {}

void GenericBackendHelper::Get(Callback callback, const std::string& type, const std::string& itemId) {
  NimbCore::RestRequest request(BaseEndPoint, NimbCore::Method::GET);
  AddKeys(request, type, itemId, false);
  Send(std::move(request), std::move(callback));
}

void GenericBackendHelper::Post(std::optional<std::string> postBody, Callback callback) {
  NimbCore::RestRequest request(BaseEndPoint, NimbCore::Method::POST);
  // No body adds no parameter at all, whereas an empty string still adds one.
  if (postBody) request.AddParameter("", std::move(*postBody), NimbCore::ParameterType::RequestBody);
  Send(std::move(request), std::move(callback));
}

void GenericBackendHelper::Put(std::optional<std::string> postBody, Callback callback) {
  NimbCore::RestRequest request(BaseEndPoint, NimbCore::Method::PUT);
  if (postBody) request.AddParameter("", std::move(*postBody), NimbCore::ParameterType::RequestBody);
  Send(std::move(request), std::move(callback));
}

void GenericBackendHelper::Delete(const std::string& type, const std::string& itemId, Callback callback) {
  NimbCore::RestRequest request(BaseEndPoint, NimbCore::Method::DELETE);
  AddKeys(request, type, itemId, true);
  Send(std::move(request), std::move(callback));
}

void GenericBackendHelper::Send(NimbCore::RestRequest request, Callback callback) {
  // The address given to the constructor may be out of date by now, as baseUrlOverride can change
  // at any time.
  restClient->basePath = BaseContentHelper::BaseUrl();
  restClient->ExecuteAsync(
      std::move(request),
      engine::Guard(lifetime, [callback = std::move(callback)](const NimbCore::IRestResponse& reply) {
        // The status is not passed on, so a caller can tell a refusal only from the text.
        if (callback) callback(reply.Content());
      }));
}

}  // namespace Match3Editor
