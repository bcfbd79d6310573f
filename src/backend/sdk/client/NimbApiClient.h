#pragma once

#include <vector>

#include "backend/api/client/ApiClient.h"
#include "backend/sdk/client/Replies.h"

namespace NimbCore {

// The client of one backend service. It adds the game's headers, takes answers out of their
// {"status", "data"} envelope, times its calls, and can gather calls into one "/batch" request.
class NimbApiClient : public Core::Client::ApiClient {
 public:
  explicit NimbApiClient(const std::string& basePath, const std::string& backupPath = "");

  void CallApiAsync(Core::Client::ApiCall call, Core::Client::ResponseCallback callback, int retry) override;
  // What cannot be read throws ApiException 500.
  JsonObject Deserialize(const Core::Model::Text& text) override;
  void Deserialize(const Core::Model::Text& text, engine::Field result) override;
  // Logs the error and throws it again.
  void DefaultExceptionHandler(const ApiException& error) override;

  // Until the batch is sent, everybody's calls are queued, without their headers.
  void startBatch() { isBatching = true; }
  // The completion runs after the calls have had their answers, whatever fails. When the batch itself fails
  // they get none, and the error goes to `onError` or else to the default handler.
  void sendBatch(engine::Owner owner = {}, engine::Action<> completion = {}, ErrorCallback onError = {});

  void addRequestCount(double milliseconds);
  double getAverageResponseTime() const { return requestCount ? totalTime / requestCount : 0; }
  int getRequestCount() const { return requestCount; }

  // The build's own key, from the "GatewayKey" setting.
  static std::string GetAppGatewayKey();
  static inline std::string appGatewayKey;

 private:
  struct BatchObject {
    Core::Model::Request request;
    Core::Client::ResponseCallback callback;
  };

  void OnBatchAnswered(const Core::Model::Response& answer, const std::vector<BatchObject>& sent,
                       const ErrorCallback& onError);

  int gameVersion;
  std::vector<BatchObject> batch;
  bool isBatching = false;
  double totalTime = 0;  // milliseconds
  int requestCount = 0;
};

}  // namespace NimbCore
