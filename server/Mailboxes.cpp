/*
 * Stores mail as finished JSON text, keyed by an integer id in milliseconds that clients see as
 * seconds with three decimals. Post checks the sender's rights and the receiver, then shares Store
 * with Deliver, which makes no such checks and sets no expiry. Read and Delete turn the clients'
 * decimal ids back into integers and touch only the caller's own mail.
 */
#include "server/Mailboxes.h"

#include "server/Accounts.h"
#include "server/Database.h"

namespace server {
namespace {

constexpr double MaxPageSize = 100;
// Later than any expiry Post can work out, as ParseAmount stops at 1e12 seconds.
constexpr double Never = 1e15;

// Support, newspaper and payment messages go by several names and by number, so it is the others that are
// listed.
const std::set<std::string> TypesOpenToPlayers = {
    "FriendRequestMessage", "GiftMessage",       "GiftRequestMessage",    "RequestAcceptedMessage",
    "InboxMessage",         "Session",           "StatusMessage",         "ClanSystemMessage",
    "ClanChatMessage",      "ClanRewardMessage", "CounterServiceMessage", "ClanHelpNotificationMessage",
};

// Rounds because a decimal such as 1700000000.123 has no exact double: cutting off the fraction
// could yield the id next to the one meant.
std::int64_t Milliseconds(double seconds) { return std::llround(seconds * 1000); }

double QueryAmount(const Request& request, const std::string& name, double fallback) {
  const std::string text = request.Query(name);
  return text.empty() ? fallback : ParseAmount(text, name);
}

}  // namespace

Json Mailboxes::Read(const Request& request) {
  const double after = std::max(QueryAmount(request, "after", 0), QueryAmount(request, "_cursor", 0));
  std::string limitText = request.Query("_limit");
  // A negative limit asks for the newest messages before the cursor, or before now without one.
  const bool newest = limitText.starts_with('-');
  // The sign only gives the direction. "-20" asks for the newest 20, and "-" alone for a full page
  // of the newest.
  if (newest) limitText.erase(0, 1);
  const auto limit = static_cast<std::int64_t>(
      std::min(limitText.empty() ? MaxPageSize : ParseAmount(limitText, "_limit"), MaxPageSize));

  // Expired mail goes first, so that it takes up no room within the limit.
  database.Run("DELETE FROM messages WHERE receiver = ? AND expiry <= ?", {request.caller, request.now});
  // The inner query has to sort downwards to pick the newest; the outer one restores the order, so
  // both branches answer oldest first. The cursor's own message is left out either way.
  const auto rows =
      newest ? database.Run(
                   "SELECT message FROM (SELECT id, message FROM messages WHERE receiver = ? AND id < ? "
                   "ORDER BY id DESC LIMIT ?) ORDER BY id",
                   {request.caller, after > 0 ? Milliseconds(after) : std::int64_t{1} << 62, limit})
             : database.Run("SELECT message FROM messages WHERE receiver = ? AND id > ? ORDER BY id LIMIT ?",
                            {request.caller, Milliseconds(after), limit});
  Json messages = Json::array();
  for (const auto& row : rows) messages.push_back(Json::parse(row[0]));
  return messages;
}

Json Mailboxes::Post(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string type = body.at("type");
  if (!TypesOpenToPlayers.contains(type) && !accounts.IsStaff(request.caller)) {
    throw Refusal::Forbidden("Only staff may post this type of message.");
  }
  const std::string& receiver = request.Argument("player");
  accounts.RequireKnown(receiver);
  // "exp" is a lifetime in seconds, sent as a string and counted from now.
  const double expiry =
      body.contains("exp") ? request.now + ParseAmount(body["exp"].get<std::string>(), "exp") : Never;

  return {{"mid", Store(receiver, request.caller, type, body.at("message"), request.now, expiry)}};
}

std::string Mailboxes::Deliver(const std::string& receiver, const std::string& from, const std::string& type,
                               const Json& message, double now) {
  return Store(receiver, from, type, message, now, Never);
}

std::string Mailboxes::Store(const std::string& receiver, const std::string& from, const std::string& type,
                             const Json& payload, double now, double expiry) {
  const std::int64_t id = NextId(now);
  // Id 1700000000007 gives the "mid" "1700000000.007", where the padding keeps the zeros, and the
  // "ts" "1700000000".
  const Json message = {{"type", type},
                        {"message", payload},
                        {"appuid", receiver},
                        {"from", from},
                        {"mid", fmt::format("{}.{:03}", id / 1000, id % 1000)},
                        {"ts", std::to_string(id / 1000)}};
  database.Run("INSERT INTO messages VALUES (?, ?, ?, ?)", {id, receiver, expiry, ToText(message)});
  return message["mid"];
}

Json Mailboxes::Delete(const Request& request) {
  const std::vector<std::string> ids = request.QueryList("mids");
  if (ids.empty()) throw Refusal::BadRequest("\"mids\" names no message.");
  for (const std::string& id : ids) {
    database.Run("DELETE FROM messages WHERE receiver = ? AND id = ?",
                 {request.caller, Milliseconds(ParseAmount(id, "mids"))});
  }
  return Json::object();
}

// The sequence remembers the highest id even after its message is deleted, or the clock is set back.
std::int64_t Mailboxes::NextId(double now) {
  // With now at 5000 ms and 5000 already used, the next id is 5001. Nothing is reserved here: the
  // id counts as taken only once Store has inserted its row.
  const auto highest = database.One("SELECT seq FROM sqlite_sequence WHERE name = 'messages'");
  return std::max<std::int64_t>(Milliseconds(now), std::stoll(highest.value_or("0")) + 1);
}

}  // namespace server
