#include "data/logs/LogHelper.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/adaptors/Debugger.h"
#include "backend/sdk/client/NimbCoreClient.h"

namespace quimbrell {

namespace Model = Core::Model;
using Core::Client::ApiException;
using NimbCore::NimbCoreClients;
using NimbCore::Timestamp;
using NimbCore::Adaptors::Debugger;

template <class Log>
Log LogHelper::Create(const LogExtra& extra) const {
  Log log;
  log.app = client->config.appId;
  log.logTime = Timestamp::GetServerTimeInSeconds();
  log.deviceId = 0;
  log.device = device;
  log.platform = platform;
  log.extra = extra;
  if constexpr (requires { log.enterTime; }) log.enterTime = Timestamp::GetEnterTimeInSeconds();
  return log;
}

template <class Log>
Log LogHelper::Create(const LogExtra& extra, const Test& test) const {
  Log log = Create<Log>(extra);
  log.testId = test.id;
  log.testGroup = test.group;
  log.gameVersion = gameVersion;
  return log;
}

Model::AccessLog LogHelper::createAccessLog(const LogExtra& extra, const engine::Json& system,
                                            const Test& test) const {
  auto log = Create<Model::AccessLog>(extra, test);
  log.vendorUserId = client->uvid;
  log.system = system;
  log.reference = "";
  return log;
}

Model::ActionLog LogHelper::createActionLog(int actionId, int itemId, const LogExtra& extra,
                                            const std::string& funnelName, const Test& test,
                                            LogPriority priority) const {
  auto log = Create<Model::ActionLog>(extra, test);
  log.actionId = actionId;
  log.itemId = itemId;
  if (!funnelName.empty()) log.funnelName = funnelName;
  log.priority = static_cast<int>(priority);
  log.registrationTime = 0;
  return log;
}

Model::StateLog LogHelper::createStateLog(int actionId, const LogExtra& extra, const Test& test,
                                          LogPriority priority) const {
  auto log = Create<Model::StateLog>(extra, test);
  log.vendorUserId = client->uvid;
  log.reason = actionId;
  log.priority = static_cast<int>(priority);
  log.reference = "";
  return log;
}

Model::DiffLog LogHelper::createDiffLog(int actionId, int diffType, int diff, int current, int level,
                                        int itemId, const LogExtra& extra, const Test& test,
                                        LogPriority priority) const {
  auto log = Create<Model::DiffLog>(extra, test);
  log.reason = actionId;
  log.diffType = diffType;
  log.diff = diff;
  log.current = current;
  log.level = level;
  log.itemId = itemId;
  log.priority = static_cast<int>(priority);
  return log;
}

Model::PaymentLog LogHelper::createPaymentLog(std::int64_t itemId, double amount,
                                              const std::string& offerType,
                                              const std::string& paymentVendorId, const std::string& currency,
                                              std::int64_t orderId, const std::string& status,
                                              const LogExtra& extra, const engine::Json& system,
                                              const Test& test) const {
  auto log = Create<Model::PaymentLog>(extra, test);
  log.itemId = itemId;
  log.itemCount = 1;
  log.amount = amount;
  log.currency = currency;
  log.usdExchangeRate = 1;
  log.offerType = offerType;
  log.paymentVendorId = paymentVendorId;
  log.orderId = orderId;
  log.status = status;
  log.system = system;
  return log;
}

Model::DevLogEntry LogHelper::createDevLog(const std::string& file, const std::string& message,
                                           const LogExtra& extra, const engine::Json& system,
                                           DevLogLevel level, int errorCode) const {
  auto log = Create<Model::DevLogEntry>(extra);
  log.file = file;
  log.line = 0;
  log.message = message;
  log.level = engine::EnumName(level);
  log.errorCode = std::to_string(errorCode);
  log.requestCode = "0";
  log.system = system;
  return log;
}

void LogHelper::BatchSend(const LogCollection& collection, engine::Action<> callBack,
                          Core::Client::ErrorCallback error) {
  if (collection.GetLogCount() == 0) return;

  // An endpoint that fails inside the batch does not fail the batch.
  const auto report = [](const ApiException& failure) { Debugger::error("LogHelper", failure.what()); };
  const auto send = [&](auto endpoint, const auto& logs) {
    if (!logs.empty()) (client->logApi.*endpoint)(logs, {lifetime, checkResult, report});
  };
  using Api = Core::Api::LogApi;
  client->startBatch(NimbCoreClients::Analytics);
  send(&Api::AccessLogAsync, collection.accessLogs);
  send(&Api::ActionLogAsync, collection.actionLogs);
  send(&Api::DiffLogAsync, collection.diffLogs);
  send(&Api::StateLogAsync, collection.stateLogs);
  send(&Api::PaymentLogAsync, collection.paymentLogs);
  send(&Api::FlashLogAsync, collection.devLogs);

  // The client completes a batch even after reporting its failure.
  const auto hasFailed = std::make_shared<bool>(false);
  const auto onCompleted = [hasFailed, callBack] {
    if (!*hasFailed) callBack();
  };
  const auto onFailed = [hasFailed, error](const ApiException& failure) {
    *hasFailed = true;
    error(failure);
  };
  client->sendBatchAsync(lifetime, onCompleted, NimbCoreClients::Analytics, onFailed);
}

void LogHelper::SendDevLogAsync(const Model::DevLogEntry& log) {
  client->logApi.FlashLogAsync(std::vector{log}, {lifetime, {}, {}});
}

void LogHelper::checkResult(const engine::Json& result) {
  if (result.contains("code") && result["code"].is_number() && result["code"] > 399) {
    Debugger::error("LogHelper", engine::PrintJson(result));
  }
}

}  // namespace quimbrell
