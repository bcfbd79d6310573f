/*
 * Turns calls to create, read, update and delete cutscene records into HTTP requests, and their
 * JSON replies into callbacks. Requests pass through Send, which builds them; SendForRecord adds
 * the reply handling shared by the calls that expect one record back. A reply is judged by its
 * status first, then parsed into an envelope whose data goes to onSucces. The reply handlers
 * capture the callbacks and not the requester.
 */
#include "tools/cutscenes/CutsceneApiRequester.h"

#include <climits>

#include "backend/sdk/transport/RestClient.h"
#include "editor/content/BaseContentHelper.h"
#include "engine/base/Log.h"

namespace quimbrell {
namespace {

template <class T>
std::optional<T> ReadEnvelope(const std::string& text) {
  // Text that does not fit T makes the parser throw; nullopt in its place keeps that exception out
  // of the reply handlers.
  try {
    return engine::FromJson<T>(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A success whose body is no envelope reaches neither callback.
template <class T>
std::optional<T> ReadOrLog(const NimbCore::IRestResponse& reply) {
  std::optional<T> envelope = ReadEnvelope<T>(reply.Content());
  // Two cases stop here: text that would not parse, and an envelope that parsed but has no data.
  // Callers can therefore dereference data as soon as they hold an envelope.
  if (!envelope || !envelope->data) {
    engine::Log::Error(
        fmt::format("The content server's cutscene reply could not be read: {}", reply.Content()));
    return std::nullopt;
  }
  return envelope;
}

// The border lies between 399 and 400: a 302 still goes on to parsing, a 404 goes to onError.
bool IsFailure(const NimbCore::IRestResponse& reply) { return reply.StatusCode() > 399; }

}  // namespace

void CutsceneResponse::Fields(engine::Archive& a) {
  CommonResponse::Fields(a);
  a("data", data);
}

void CutsceneListResponse::Fields(engine::Archive& a) {
  CommonResponse::Fields(a);
  a("data", data);
}

// The class declares BasePath before restClient, so the string is built by the time the client
// takes it. Swapping the two members would break that.
CutsceneApiRequester::CutsceneApiRequester()
    : BasePath(Match3Editor::BaseContentHelper::BaseUrl()),
      restClient(std::make_unique<NimbCore::RestClient>(BasePath)) {}

// Defined here because the header only forward-declares RestClient, and unique_ptr needs the
// complete type to delete it.
CutsceneApiRequester::~CutsceneApiRequester() = default;

void CutsceneApiRequester::Send(NimbCore::Method method, const std::string& path,
                                std::optional<std::string> body,
                                std::vector<std::pair<std::string, std::string>> query,
                                ReplyCallback callback) {
  NimbCore::RestRequest request(path, method);
  for (const auto& [key, value] : query) {
    // Both halves are escaped so that an & or = inside them cannot split the query.
    request.AddQueryParameter(Match3Editor::RestRequestExt::Escape(key),
                              Match3Editor::RestRequestExt::Escape(value));
  }
  // Reads and deletes pass nullopt and so set neither a body nor a content type.
  if (body) {
    request.request.headers.Set("Content-Type", "application/json");
    request.request.body = std::move(body);
  }
  // Sent once: an author would rather see the failure than wait through re-sends.
  restClient->realExecuteAsync(std::move(request), -1, std::move(callback));
}

void CutsceneApiRequester::SendForRecord(NimbCore::Method method, const std::string& path,
                                         std::optional<std::string> body, RecordCallback onSucces,
                                         ErrorCallback onError) {
  Send(method, path, std::move(body), {},
       [onSucces = std::move(onSucces), onError = std::move(onError)](const NimbCore::IRestResponse& reply) {
         if (IsFailure(reply)) {
           if (onError) onError(reply.Content());
           return;
         }
         if (const auto envelope = ReadOrLog<CutsceneResponse>(reply); envelope && onSucces)
           onSucces(*envelope->data);
       });
}

void CutsceneApiRequester::Create(const CutsceneData& cutsceneData, RecordCallback onSucces,
                                  ErrorCallback onError) {
  SendForRecord(NimbCore::Method::POST, ApiPath, engine::ToJson(cutsceneData), std::move(onSucces),
                std::move(onError));
}

void CutsceneApiRequester::Read(ListCallback onSucces, ErrorCallback onError) {
  Send(NimbCore::Method::GET, ApiPath, std::nullopt, {},
       [onSucces = std::move(onSucces), onError = std::move(onError)](const NimbCore::IRestResponse& reply) {
         if (IsFailure(reply)) {
           if (onError) onError(reply.Content());
           return;
         }
         if (const auto envelope = ReadOrLog<CutsceneListResponse>(reply); envelope && onSucces)
           onSucces(*envelope->data);
       });
}

void CutsceneApiRequester::Read(const std::string& key, const std::string& value, RecordCallback onSucces,
                                ErrorCallback onError) {
  Send(NimbCore::Method::GET, ApiPath, std::nullopt, {{key, value}},
       [onSucces = std::move(onSucces), onError = std::move(onError)](const NimbCore::IRestResponse& reply) {
         // ReadEnvelope is used without the log, because here an unreadable body, missing data and
         // an empty list all end in onError. That callback can thus receive the body of a reply
         // with status 200.
         const auto envelope =
             IsFailure(reply) ? std::nullopt : ReadEnvelope<CutsceneListResponse>(reply.Content());
         if (!envelope || !envelope->data || envelope->data->empty()) {
           if (onError) onError(reply.Content());
           return;
         }
         if (onSucces) onSucces(envelope->data->front());
       });
}

void CutsceneApiRequester::Update(const CutsceneData& cutsceneData, RecordCallback onSucces,
                                  ErrorCallback onError) {
  // Id 7 goes to /editor/cutscenes/7, with the record as the body.
  SendForRecord(NimbCore::Method::PUT, fmt::format("{}/{}", ApiPath, cutsceneData.id),
                engine::ToJson(cutsceneData), std::move(onSucces), std::move(onError));
}

void CutsceneApiRequester::Delete(int id, RecordCallback onSucces, ErrorCallback onError) {
  SendForRecord(NimbCore::Method::DELETE, fmt::format("{}/{}", ApiPath, id), std::nullopt,
                std::move(onSucces), std::move(onError));
}

}  // namespace quimbrell
