/*
 * Stores the held-back entries and feeds them back into LogManager. The Fields methods tie each
 * value to a short key in the saved data, so changing a key cuts off entries already on disk.
 * Replay hands the stored values to the LogManager call of the same kind, which treats them like
 * new ones.
 */
#include "data/logs/LogSession.h"

#include "data/logs/LogManager.h"

namespace quimbrell {
namespace {

template <class Log>
void ReplayKind(const std::vector<Log>& logs) {
  // One try spans the loop: if the third of five entries throws, the first two are delivered and
  // the last two are not tried.
  try {
    for (const Log& log : logs) log.Replay();
  } catch (const std::exception&) {
    // A damaged entry costs the rest of its kind, not the other kinds.
  }
}

}  // namespace

void LogSession::Fields(engine::Archive& a) {
  a("acl", AccessLogs);
  a("atl", ActionLogs);
  a("dfl", DiffLogs);
  a("dvl", DevLogs);
  a("pyl", PaymentLogs);
  a("stl", StateLogs);
}

bool LogSession::HasLog() const {
  return AccessLogs.size() + ActionLogs.size() + DiffLogs.size() + DevLogs.size() + PaymentLogs.size() +
             StateLogs.size() >
         0;
}

// Goes kind by kind, so entries keep their order within a kind but not across kinds.
void LogSession::ReplayLogs() const {
  ReplayKind(AccessLogs);
  ReplayKind(ActionLogs);
  ReplayKind(DiffLogs);
  ReplayKind(DevLogs);
  ReplayKind(PaymentLogs);
  ReplayKind(StateLogs);
}

void LogSession::AccessLog::Fields(engine::Archive& a) {
  a("lt", LogTime);
  a("tid", TestId);
  a("exl", Extra);
}

// LogAccess has an empty body in LogManager, so no sink receives these entries.
void LogSession::AccessLog::Replay() const { LogManager::LogAccess(Extra, TestId); }

void LogSession::ActionLog::Fields(engine::Archive& a) {
  a("lt", LogTime);
  a("pri", Priority);
  a("aid", ActionId);
  a("iid", ItemId);
  a("fnl", FunnelName);
  a("tid", TestId);
  a("exl", Extra);
}

void LogSession::ActionLog::Replay() const {
  // Uses the overload with a finished id; any reason was looked up when the entry was first
  // logged.
  LogManager::LogAction(ActionId, ItemId, Extra, FunnelName, TestId, Priority);
}

void LogSession::DiffLog::Fields(engine::Archive& a) {
  a("lt", LogTime);
  a("pri", Priority);
  a("aid", ActionId);
  a("iid", ItemId);
  a("dt", DiffType);
  a("diff", Diff);
  a("cur", Current);
  a("lvl", Level);
  a("tid", TestId);
  a("exl", Extra);
}

void LogSession::DiffLog::Replay() const {
  // The item id comes after the level here, unlike in the stored order. All are plain ints, so a
  // mix-up would compile.
  LogManager::LogDiff(ActionId, DiffType, Diff, Current, Level, ItemId, Extra, TestId, Priority);
}

void LogSession::DevLog::Fields(engine::Archive& a) {
  a("lt", LogTime);
  a("type", Type);
  a("pri", Priority);
  a("msg", Message);
  a("cls", ClassName);
  a("mtd", MethodName);
  a("err", ErrorCode);
  a("exl", Extra);
}

void LogSession::DevLog::Replay() const {
  LogManager::LogDev(Type, Message, Priority, ClassName, MethodName, Extra, ErrorCode);
}

void LogSession::PaymentLog::Fields(engine::Archive& a) {
  a("lt", LogTime);
  a("iid", ItemId);
  a("prc", Price);
  a("cc", CurrencyCode);
  a("ot", OfferType);
  a("pvid", PaymentVendorId);
  a("oid", OrderId);
  a("sta", Status);
  a("tid", TestId);
  a("exl", Extra);
}

void LogSession::PaymentLog::Replay() const {
  LogManager::LogPayment(ItemId, Price, CurrencyCode, OfferType, PaymentVendorId, OrderId, Status, Extra,
                         TestId);
}

void LogSession::StateLog::Fields(engine::Archive& a) {
  a("lt", LogTime);
  a("pri", Priority);
  a("aid", ActionId);
  a("tid", TestId);
  a("exl", Extra);
}

void LogSession::StateLog::Replay() const { LogManager::LogState(ActionId, Extra, TestId, Priority); }

}  // namespace quimbrell
