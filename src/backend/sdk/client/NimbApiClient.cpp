#include "backend/sdk/client/NimbApiClient.h"

#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/client/VersionHelper.h"
#include "backend/sdk/transport/Secrets.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "backend/sdk/transport/Url.h"
#include "engine/FrameRecorder.h"
#include "engine/base/Text.h"
#include "engine/content/TextAsset.h"

namespace NimbCore {
namespace {

using Core::Client::ApiCall;
using Core::Model::Response;
using Core::Model::Text;

// The backend's envelope, and one answer of a batch.
struct semiResponse {
  void Fields(engine::Archive& a) {
    a("status", status);
    a("data", data);
    a("code", code);
    a("message", message);
  }

  Text DataText() const { return data.is_null() ? Text() : engine::PrintJson(data); }

  Response ToResponse() const {
    const int assumedCode = status == "error" ? 499 : 200;
    return {
        .status = status, .data = DataText(), .code = code > 200 ? code : assumedCode, .message = message};
  }

  Text status;
  JsonObject data;
  int code = 0;
  Text message;
};

struct BatchAnswer {
  void Fields(engine::Archive& a) { a("responses", responses, engine::Required); }

  std::vector<semiResponse> responses;
};

// A text that is no envelope stays as it is.
Text Unwrap(const Text& text) {
  if (!text || text->find("\"data\"") == text->npos) return text;
  try {
    const JsonObject tree = engine::ParseJson(*text);
    if (tree.contains("status") && tree.contains("data"))
      return engine::FromTree<semiResponse>(tree).DataText();
  } catch (const engine::RecordError&) {
    // The reader that follows will say what is wrong with it.
  }
  return text;
}

// Lets every step of a sequence run, and then throws the first failure.
class Failures {
 public:
  void Attempt(const engine::Action<>& step) {
    try {
      if (step) step();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }

  void Rethrow() const {
    if (first) std::rethrow_exception(first);
  }

 private:
  std::exception_ptr first;
};

}  // namespace

NimbApiClient::NimbApiClient(const std::string& basePath, const std::string& backupPath)
    : ApiClient(basePath, backupPath), gameVersion(VersionHelper::getGameVersion()) {
  if (appGatewayKey.empty()) appGatewayKey = GetAppGatewayKey();
}

std::string NimbApiClient::GetAppGatewayKey() {
  const auto setting = engine::Assets::Find<engine::TextAsset>("GatewayKey");
  return setting ? std::string(engine::Trim(setting->text)) : "";
}

void NimbApiClient::CallApiAsync(ApiCall call, Core::Client::ResponseCallback callback, int retry) {
  if (isBatching) {
    batch.push_back({{.method = engine::EnumName(call.Method),
                      .path = Url::getFullUrl(call.Path, call.QueryParams),
                      .body = call.PostBody},
                     std::move(callback)});
    return;
  }

  call.HeaderParams.try_emplace("X-Game-Version", std::to_string(gameVersion));
  call.HeaderParams.try_emplace("X-Game-GatewayKey", appGatewayKey);
  auto timed = [this, start = engine::Time::UtcNow(),
                callback = std::move(callback)](const Response& answer) {
    addRequestCount(engine::ToSeconds(engine::Time::UtcNow() - start) * 1000);
    if (callback) callback(answer);
  };
  ApiClient::CallApiAsync(std::move(call), std::move(timed), retry);
}

JsonObject NimbApiClient::Deserialize(const Text& text) try {
  return ApiClient::Deserialize(Unwrap(text));
} catch (const engine::RecordError& error) {
  throw ApiException(500, error.what());
}

void NimbApiClient::Deserialize(const Text& text, engine::Field result) try {
  const Text data = Unwrap(text);
  if (data == "[]" && result.As<TextMap>()) return;  // how the backend writes an empty map
  ApiClient::Deserialize(data, result);
} catch (const engine::RecordError& error) {
  throw ApiException(500, error.what());
}

void NimbApiClient::DefaultExceptionHandler(const ApiException& error) {
  Adaptors::Debugger::debug(MaskSecrets(fmt::format("ApiException {}: {}", error.ErrorCode, error.what())));
  throw error;
}

void NimbApiClient::sendBatch(engine::Owner owner, engine::Action<> completion, ErrorCallback onError) {
  isBatching = false;
  if (batch.empty()) return engine::CallOnce(completion);
  if (completion) completion = engine::Guard(owner, std::move(completion));
  if (onError) onError = engine::Guard(owner, std::move(onError));

  Core::Model::BatchRequest body;
  body.requests.emplace();
  for (const BatchObject& queued : batch) body.requests->push_back(queued.request);

  auto onAnswer = [this, sent = std::exchange(batch, {}), completion, onError](const Response& answer) {
    Failures failures;
    failures.Attempt([&] { OnBatchAnswered(answer, sent, onError); });
    {
      const engine::FrameRecorder::Scope scope("a batch's completion");
      failures.Attempt(completion);
    }
    failures.Rethrow();
  };
  CallApiAsync({.Path = "/batch", .Method = Method::POST, .PostBody = body.ToJson()}, std::move(onAnswer), 0);
}

void NimbApiClient::OnBatchAnswered(const Response& answer, const std::vector<BatchObject>& sent,
                                    const ErrorCallback& onError) {
  BatchAnswer read;
  try {
    if (answer.code > 399) {
      throw ApiException(static_cast<int>(*answer.code),
                         "Error calling SendBatchRequests: " + answer.data.value_or(""), answer.data);
    }
    const engine::FrameRecorder::Scope reading("read a batch's answers");
    Deserialize(answer.data, engine::Field::Of(read));
  } catch (const ApiException& error) {
    ServerStatusHandler::onServerResponseFail.Fire(error.ErrorCode, error.what());
    return onError ? onError(error) : DefaultExceptionHandler(error);
  }

  Failures failures;
  for (std::size_t i = 0; i < std::min(sent.size(), read.responses.size()); ++i) {
    if (!sent[i].callback) continue;
    // A long frame names each answer's work by the call's path, as it names a reply's.
    const std::string path = sent[i].request.path.value_or("");
    const engine::FrameRecorder::Scope named(std::string_view(path).substr(0, path.find('?')), true);
    failures.Attempt([&] { sent[i].callback(read.responses[i].ToResponse()); });
  }
  failures.Rethrow();
}

void NimbApiClient::addRequestCount(double milliseconds) {
  totalTime += milliseconds;
  ++requestCount;
}

}  // namespace NimbCore
