/*
 * Maps the log entries the client reports, and the replies of action queries, to their wire keys.
 * Every log record has app and logTime, and all but CalcLog also name the player, the device and
 * the platform and have room for extra. These shared keys are written out in each Fields instead
 * of coming from a common base, so a change to one has to be repeated in the others.
 */
#include "backend/api/model/LogRecords.h"

namespace Core::Model {

// The one player-related log without testId, testGroup and gameVersion, so its entries cannot be
// split by test group or version through these keys.
void DevLogEntry::Fields(engine::Archive& a) {
  a("app", app);
  a("errorCode", errorCode);
  a("requestCode", requestCode);
  a("level", level);
  a("file", file);
  a("line", line);
  a("playerId", playerId);
  a("message", message);
  a("logTime", logTime);
  a("enterTime", enterTime);
  a("system", system);
  a("deviceId", deviceId);
  a("device", device);
  a("platform", platform);
  a("extra", extra);
}

// Shares vendorId, vendorUserId and reference with StateLog, but has system where that one has
// enterTime, priority and reason.
void AccessLog::Fields(engine::Archive& a) {
  a("app", app);
  a("vendorUserId", vendorUserId);
  a("vendorId", vendorId);
  a("playerId", playerId);
  a("logTime", logTime);
  a("extra", extra);
  a("system", system);
  a("reference", reference);
  a("deviceId", deviceId);
  a("testId", testId);
  a("testGroup", testGroup);
  a("device", device);
  a("platform", platform);
  a("gameVersion", gameVersion);
}

void ActionLog::Fields(engine::Archive& a) {
  a("app", app);
  a("playerId", playerId);
  a("actionId", actionId);
  a("itemId", itemId);
  a("priority", priority);
  a("funnelName", funnelName);
  a("enterTime", enterTime);
  a("logTime", logTime);
  a("registrationTime", registrationTime);
  a("extra", extra);
  a("deviceId", deviceId);
  a("testId", testId);
  a("testGroup", testGroup);
  a("device", device);
  a("platform", platform);
  a("gameVersion", gameVersion);
}

void DiffLog::Fields(engine::Archive& a) {
  a("app", app);
  a("playerId", playerId);
  a("diffType", diffType);
  // The change itself; current is a separate key further down, so neither has to be worked out
  // from the other.
  a("diff", diff);
  a("reason", reason);
  a("itemId", itemId);
  a("priority", priority);
  a("level", level);
  a("logTime", logTime);
  a("enterTime", enterTime);
  a("extra", extra);
  a("current", current);
  a("deviceId", deviceId);
  a("testId", testId);
  a("testGroup", testGroup);
  a("device", device);
  a("platform", platform);
  a("gameVersion", gameVersion);
}

void PaymentLog::Fields(engine::Archive& a) {
  a("app", app);
  a("playerId", playerId);
  // A key of its own, not the vendorId that AccessLog and StateLog use.
  a("paymentVendorId", paymentVendorId);
  a("logTime", logTime);
  a("deviceId", deviceId);
  a("usdExchangeRate", usdExchangeRate);
  a("itemCount", itemCount);
  a("itemId", itemId);
  a("currency", currency);
  a("amount", amount);
  a("extra", extra);
  a("system", system);
  a("offerType", offerType);
  a("testId", testId);
  a("testGroup", testGroup);
  a("device", device);
  a("platform", platform);
  a("orderId", orderId);
  a("status", status);
  a("gameVersion", gameVersion);
}

void StateLog::Fields(engine::Archive& a) {
  a("app", app);
  a("vendorId", vendorId);
  a("vendorUserId", vendorUserId);
  a("playerId", playerId);
  a("logTime", logTime);
  a("enterTime", enterTime);
  a("priority", priority);
  a("reason", reason);
  a("extra", extra);
  a("reference", reference);
  a("deviceId", deviceId);
  a("testId", testId);
  a("testGroup", testGroup);
  a("device", device);
  a("platform", platform);
  a("gameVersion", gameVersion);
}

// Carries no player or device, just an amount for a category and a metric at a time.
void CalcLog::Fields(engine::Archive& a) {
  a("app", app);
  a("category", category);
  a("metric", metric);
  a("logTime", logTime);
  a("amount", amount);
}

void Action::Fields(engine::Archive& a) {
  // All lower case, unlike the actionId of ActionLog, so the two records cannot read each other's
  // key.
  a("actionid", actionid);
  a("uid", uid);
  a("tmc", tmc);
  a("vuid", vuid);
}

void AnalysisResponse::Fields(engine::Archive& a) {
  a("LastEvaluatedKey", LastEvaluatedKey);
  a("actions", actions);
}

// Differs from AnalysisResponse in its list, which is under users instead of actions; both have
// the same LastEvaluatedKey.
void AnalysisResponseDetails::Fields(engine::Archive& a) {
  a("LastEvaluatedKey", LastEvaluatedKey);
  a("users", users);
}

}  // namespace Core::Model
