/*
 * Keeps slots as rows of player, name, value and expiry, the last in whole Unix seconds. Read
 * passes over expired rows, and Write deletes those of every player before it stores, so no timer
 * is needed.
 */
#include "server/TemporaryData.h"

#include "server/Database.h"

namespace server {
namespace {

constexpr int DefaultTimeToLive = 24 * 60 * 60;

std::int64_t WholeSeconds(double seconds) { return static_cast<std::int64_t>(seconds); }

}  // namespace

Json TemporaryData::Read(const Request& request) {
  // After ?1, used twice, SQLite numbers the plain marks 2 and 3, so three values fill four
  // places. A row whose expiry equals now is already gone, hence a ttl of at least 1.
  const auto rows =
      database.Run("SELECT value, expiry - ?1 FROM slots WHERE expiry > ?1 AND player = ? AND name = ?",
                   {WholeSeconds(request.now), request.caller, request.Argument("slot")});
  if (rows.empty()) throw Refusal::NotFound("The slot is empty.");
  return {{"value", rows[0][0]}, {"ttl", std::stoll(rows[0][1])}};
}

Json TemporaryData::Write(const Request& request) {
  const Json body = request.ObjectBody();
  const double timeToLive = ParseAmount(ToText(body.value("ttl", Json(DefaultTimeToLive))), "ttl");
  database.Run("DELETE FROM slots WHERE expiry <= ?", {WholeSeconds(request.now)});
  database.Run("REPLACE INTO slots VALUES (?, ?, ?, ?)",
               {request.caller, request.Argument("slot"), body.at("value").get<std::string>(),
                WholeSeconds(request.now + timeToLive)});
  return Json::object();
}

Json TemporaryData::Delete(const Request& request) {
  database.Run("DELETE FROM slots WHERE player = ? AND name = ?", {request.caller, request.Argument("slot")});
  return Json::object();
}

}  // namespace server
