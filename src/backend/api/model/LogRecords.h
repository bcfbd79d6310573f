/*
 * Declares plain data records whose members are bound to JSON names by their Fields. The structs
 * derive from Record of themselves, which gives them ToString and ToJson, and the codecs in
 * Record.h turn them into trees. The log entries share no base with common members, so the app,
 * player and device members are repeated in the structs that carry them. Assigning zero or an
 * empty text sets a member, which is then written like other values.
 */
#pragma once

#include "backend/api/model/Record.h"

// The entries of the remote logs, and the answers to action queries. Times are server seconds.
namespace Core::Model {

// The struct names itself as the template argument because ToString and ToJson cast to that type.
// A record copied from this one needs its own name there, or the cast would go to an unrelated
// struct.
struct DevLogEntry : Record<DevLogEntry> {
  Text app;
  Text errorCode;
  Text requestCode;
  Text level;
  Text file;
  Long line;
  Long playerId;
  Text message;
  Long logTime;
  Long enterTime;
  // Has no optional around it: a JSON null plays the part of absence, since the writer drops
  // members whose value is null.
  engine::Json system;
  Long deviceId;
  Text device;
  Text platform;
  engine::Json extra;

  void Fields(engine::Archive& a);
};

struct AccessLog : Record<AccessLog> {
  Text app;
  Text vendorUserId;
  Text vendorId;
  Long playerId;
  Long logTime;
  engine::Json extra;
  engine::Json system;
  Text reference;
  Long deviceId;
  Long testId;
  Text testGroup;
  Text device;
  Text platform;
  Long gameVersion;

  void Fields(engine::Archive& a);
};

struct ActionLog : Record<ActionLog> {
  Text app;
  Long playerId;
  Long actionId;
  Long itemId;
  Long priority;
  Text funnelName;
  Long enterTime;
  Long logTime;
  Long registrationTime;
  engine::Json extra;
  Long deviceId;
  Long testId;
  Text testGroup;
  Text device;
  Text platform;
  Long gameVersion;

  void Fields(engine::Archive& a);
};

// A change to one of the player's resources.
struct DiffLog : Record<DiffLog> {
  Text app;
  Long playerId;
  Long diffType;
  Long diff;
  Long reason;
  Long itemId;
  Long priority;
  Long level;
  Long logTime;
  Long enterTime;
  engine::Json extra;
  Long current;  // the amount afterwards
  Long deviceId;
  Long testId;
  Text testGroup;
  Text device;
  Text platform;
  Long gameVersion;

  void Fields(engine::Archive& a);
};

struct PaymentLog : Record<PaymentLog> {
  Text app;
  Long playerId;
  Text paymentVendorId;
  Long logTime;
  Long deviceId;
  Double usdExchangeRate;
  Long itemCount;
  Long itemId;
  Text currency;
  Double amount;
  engine::Json extra;
  engine::Json system;
  Text offerType;
  Long testId;
  Text testGroup;
  Text device;
  Text platform;
  Long orderId;
  Text status;
  Long gameVersion;

  void Fields(engine::Archive& a);
};

struct StateLog : Record<StateLog> {
  Text app;
  Text vendorId;
  Text vendorUserId;
  Long playerId;
  Long logTime;
  Long enterTime;
  Long priority;
  Long reason;
  engine::Json extra;
  Text reference;
  Long deviceId;
  Long testId;
  Text testGroup;
  Text device;
  Text platform;
  Long gameVersion;

  void Fields(engine::Archive& a);
};

struct CalcLog : Record<CalcLog> {
  Text app;
  Text category;
  Text metric;
  Long logTime;
  Double amount;

  void Fields(engine::Archive& a);
};

struct Action : Record<Action> {
  Text actionid;
  Text uid;
  Text tmc;
  Text vuid;

  void Fields(engine::Archive& a);
};

struct AnalysisResponse : Record<AnalysisResponse> {
  Text LastEvaluatedKey;
  // Unset and empty are different states, so test the optional before walking the actions.
  List<Action> actions;

  void Fields(engine::Archive& a);
};

struct AnalysisResponseDetails : Record<AnalysisResponseDetails> {
  Text LastEvaluatedKey;
  List<std::string> users;

  void Fields(engine::Archive& a);
};

}  // namespace Core::Model
