#pragma once

#include <variant>

#include "backend/api/client/ApiException.h"
#include "backend/api/model/EnvelopeRecords.h"
#include "backend/sdk/TextMap.h"
#include "backend/sdk/transport/RestRequest.h"
#include "engine/signals/Event.h"

namespace NimbCore {
struct IRestResponse;
class RestClient;
namespace Authenticators {
struct AuthenticatorInterface;
}
}  // namespace NimbCore

namespace Core::Client {

using Model::Text;
using NimbCore::TextMap;

// Everything that one request is made of. The maps go out in their own order.
struct ApiCall {
  std::string Path;  // already escaped
  NimbCore::Method Method = NimbCore::Method::GET;
  TextMap QueryParams;
  Text PostBody;
  TextMap HeaderParams;
  TextMap FormParams;
  TextMap FileParams;
  std::vector<std::string> AuthSettings;
};

// A value for a path, a query or a header.
using Parameter = std::optional<
    std::variant<std::string, std::int64_t, double, bool, engine::DateTime, std::vector<std::string>>>;

using ResponseCallback = engine::Action<const Model::Response&>;

// The request core of one backend service: it sends calls, re-sends those whose token has expired, and
// converts what goes into them and comes out. Its calls end with it.
class ApiClient {
 public:
  explicit ApiClient(const std::string& basePath, const std::string& backupPath = "");
  virtual ~ApiClient();

  std::string basePath() const;
  void SetBasePath(const std::string& basePath);

  // The callback runs at most once, in a later frame. A negative retry count keeps the transport from
  // re-sending.
  virtual void CallApiAsync(ApiCall call, ResponseCallback callback, int retry);

  // Holds up the frame for at most five seconds, delivering other replies meanwhile, and gives an empty
  // Response if none came. For tools; the game never waits.
  Model::Response CallApi(ApiCall call);

  void AddDefaultHeader(const std::string& key, const std::string& value);
  TextMap& GetDefaultHeader() { return defaultHeaderMap; }

  static std::string EscapeString(std::string_view text);
  static std::string ParameterToString(const Parameter& value);
  static std::string Base64Encode(std::string_view text);
  static std::string GetApiKeyWithPrefix(const std::string& identifier);

  // Null stands for "no body".
  static Text Serialize(const engine::Json& body);

  virtual engine::Json Deserialize(const Text& text);
  // Leaves the result as it is when the text is absent, empty or "null".
  virtual void Deserialize(const Text& text, engine::Field result);

  // A hook for authentication that goes into the query or the headers. No scheme in use needs it.
  virtual void UpdateParamsForAuth(ApiCall& call) {}

  // Gets the errors of operations that were given no error callback.
  virtual void DefaultExceptionHandler(const ApiException& error);

  std::shared_ptr<NimbCore::Authenticators::AuthenticatorInterface> nimbAuthenticator;
  std::unique_ptr<NimbCore::RestClient> restClient;

 private:
  struct PendingCall {
    ApiCall call;
    ResponseCallback callback;
    int retry;
  };

  NimbCore::RestRequest BuildRequest(ApiCall call, int retry);
  void OnReply(const PendingCall& pending, const NimbCore::IRestResponse& reply);
  bool RetryExpiredToken(const PendingCall& pending);

  TextMap defaultHeaderMap;
  engine::Lifetime lifetime;
};

}  // namespace Core::Client
