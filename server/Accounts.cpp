/*
 * Logs players in and tells later requests whose they are. Login turns an identity into a player
 * id, through a vendor token or through the device identity's digest, and opens a session whose
 * token goes to the client while the database gets its digest. SessionOf takes the same digest of
 * what the client sends back to find the player. The tables identities and players share the
 * device identities: a row in identities overrides the one in players, so lookups must ask it
 * first.
 */
#include "server/Accounts.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include "server/Database.h"
#include "server/Settings.h"

namespace server {
namespace {

const std::string CookieName = "session";
constexpr std::int64_t SessionsKeptPerPlayer = 8;

using Bytes = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

constexpr std::int64_t AnonymousKeysKept = 8;
const std::set<std::string> SignInVendors = {"fb", "ggs"};

std::string Hex(const Bytes& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

// Maps the first 64 bits of a digest to 1000000000 through 9999999999, so the result has ten
// digits whatever the input: a digest that starts with 00000000000000ff gives 1000000255.
std::uint64_t TenDigits(const std::string& digest) {
  return 1'000'000'000 + std::stoull(digest.substr(0, 16), nullptr, 16) % 9'000'000'000;
}

}  // namespace

// Repeatable, since rows are found by equality of digests and FindOrRegister derives player ids
// from it: another hash would orphan the stored rows and change the ids.
std::string Accounts::Digest(const std::string& text) {
  Bytes digest;
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return Hex(digest);
}

std::string Accounts::NewToken() {
  Bytes token;
  if (RAND_bytes(token.data(), token.size()) != 1) throw std::runtime_error("No random bytes for a token");
  return Hex(token);
}

Reply Accounts::Login(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string uvid = body.at("uvid");
  if (uvid.empty()) throw Refusal::BadBody("\"uvid\" is empty.");

  const std::string player = LoginByVendor(body, uvid);
  const std::string token = NewToken();
  database.Run("INSERT INTO sessions VALUES (?, ?)", {Digest(token), player});
  // Keeps the eight newest sessions by rowid, the new one among them, so a ninth login ends the
  // oldest. SQLite takes OFFSET only after LIMIT, and LIMIT -1 means no limit.
  database.Run(
      "DELETE FROM sessions WHERE rowid IN "
      "(SELECT rowid FROM sessions WHERE player = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      {player, SessionsKeptPerPlayer});

  // A client that signs in to a second account beside the device's own carries its session in a header.
  if (body.value("session", "") == "header") return Reply::Success({{"user_id", player}, {"session", token}});
  Reply reply = Reply::Success({{"user_id", player}});
  reply.cookie = fmt::format("{}={}; Path=/; HttpOnly; SameSite=Strict", CookieName, token);
  return reply;
}

std::string Accounts::LoginByVendor(const Json& body, const std::string& uvid) {
  // The last dot counts, so an id may hold dots itself: "a.b.fb" has the vendor "fb". Another
  // ending, or none, makes it a device identity.
  const auto dot = uvid.rfind('.');
  const std::string vendor = dot == uvid.npos ? "" : uvid.substr(dot + 1);
  if (!SignInVendors.contains(vendor)) return FindOrRegister(uvid);

  bool expired = false;
  const std::optional<std::string> id = IdOfToken(vendor, body.value("token", ""), expired);
  if (!id || expired || *id + "." + vendor != uvid) {
    throw Refusal{401, "invalid-token", "The vendor's token does not name this identity."};
  }
  const auto player = database.One("SELECT player FROM vendors WHERE vuid = ?", {uvid});
  if (!player) throw Refusal{404, "vendor-not-linked", "No account is linked to this identity."};
  return *player;
}

std::optional<std::string> Accounts::PlayerOfIdentity(const std::string& uvid) {
  const std::string identity = Digest(uvid);
  if (auto moved = database.One("SELECT player FROM identities WHERE identity = ?", {identity})) return moved;
  return database.One("SELECT id FROM players WHERE identity = ?", {identity});
}

// If another account was moved to `from` before, the first statement repoints its identities. The
// second adds the identity of `from` itself, which stands in players and needs an overriding row.
void Accounts::MoveIdentities(const std::string& from, const std::string& to) {
  database.Run("UPDATE identities SET player = ? WHERE player = ?", {to, from});
  database.Run("INSERT OR REPLACE INTO identities SELECT identity, ? FROM players WHERE id = ?", {to, from});
}

// The game names its save files by the id, so the id follows from the identity: it survives a lost database.
std::string Accounts::FindOrRegister(const std::string& uvid) {
  const std::string identity = Digest(uvid);
  if (const auto moved = database.One("SELECT player FROM identities WHERE identity = ?", {identity})) {
    // A device that has logged in by a key of the details goes on logging in by it.
    database.Run("INSERT OR IGNORE INTO used_identities VALUES (?)", {identity});
    return *moved;
  }
  if (const auto known = database.One("SELECT id FROM players WHERE identity = ?", {identity})) return *known;

  // Two identities that fall on the same digits must not share an account.
  for (std::string digest = identity;; digest = Digest(digest)) {
    const std::string id = fmt::format("{}.{}", TenDigits(digest), settings.appId);
    if (database.One("INSERT OR IGNORE INTO players VALUES (?, ?) RETURNING id", {id, identity})) return id;
  }
}

Accounts::Session Accounts::SessionOf(const Request& request) {
  const std::string header = request.Header("x-session");
  // The header goes before the cookie, so a client with a second account's session is not taken
  // for the device's own.
  const std::string key = Digest(header.empty() ? request.Cookie(CookieName) : header);
  const auto player = database.One("SELECT player FROM sessions WHERE token = ?", {key});
  if (!player) throw Refusal{401, "unauthorized", "Log in first."};
  return {key, *player};
}

Json Accounts::Details(const Request& request) {
  RequireCaller(request,
                request.HasArgument("player") ? request.Argument("player") : request.Header("user_id"));
  Json app = {{"appuid", request.caller}, {"cntc", settings.country}};
  if (IsStaff(request.caller)) app["sdt"] = "staff";

  Json vendors = Json::array();
  for (const auto& row :
       database.Run("SELECT vuid FROM vendors WHERE player = ? ORDER BY vuid", {request.caller})) {
    vendors.push_back({{"vuid", row[0]}, {"appuids", Json::array({request.caller})}});
  }
  // Each call mints a key: its digest is stored, and the key itself leaves only in this answer, so
  // it cannot be listed again.
  const std::string key = NewToken();
  database.Run("INSERT INTO identities VALUES (?, ?)", {Digest(key), request.caller});
  // Of the keys that no device has logged in by, the newest few are kept.
  database.Run(
      "DELETE FROM identities WHERE rowid IN (SELECT rowid FROM identities WHERE player = ? AND identity NOT "
      "IN (SELECT identity FROM players) AND identity NOT IN (SELECT identity FROM used_identities) "
      "ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      {request.caller, AnonymousKeysKept});
  vendors.push_back({{"vuid", key + ".anon"}, {"appuids", Json::array({request.caller})}});
  return {{"apps", Json::array({app})}, {"vendors", std::move(vendors)}};
}

std::string Accounts::IssueToken(const std::string& vendor, const std::string& id) {
  const std::string token = NewToken();
  database.Run("INSERT INTO tokens (token, vendor, id) VALUES (?, ?, ?)", {Digest(token), vendor, id});
  return token;
}

// Leaves `expired` untouched when no row fits, so the caller sets it beforehand. An expired token
// still yields its id; refusing it is up to the caller.
std::optional<std::string> Accounts::IdOfToken(const std::string& vendor, const std::string& token,
                                               bool& expired) {
  if (token.empty()) return std::nullopt;
  const auto rows =
      database.Run("SELECT id, expired FROM tokens WHERE token = ? AND vendor = ?", {Digest(token), vendor});
  if (rows.empty()) return std::nullopt;
  expired = rows[0][1] != "0";
  return rows[0][0];
}

void Accounts::DropToken(const std::string& token) {
  database.Run("DELETE FROM tokens WHERE token = ?", {Digest(token)});
}

// Keeps the row, unlike DropToken, so IdOfToken can tell an expired token from an unknown one.
void Accounts::ExpireToken(const std::string& token) {
  database.Run("UPDATE tokens SET expired = 1 WHERE token = ?", {Digest(token)});
}

bool Accounts::IsStaff(const std::string& player) const { return settings.staff.contains(player); }

void Accounts::RequireKnown(const std::string& player) {
  if (!database.One("SELECT id FROM players WHERE id = ?", {player})) {
    throw Refusal{404, "invalid-user-id", "No such player."};
  }
}

// Compares with request.caller, which Backend sets from the session before dispatch.
void Accounts::RequireCaller(const Request& request, const std::string& player) {
  if (player.empty()) throw Refusal::BadRequest("The request names no player.");
  if (player != request.caller) throw Refusal::Forbidden("That belongs to another player.");
}

}  // namespace server
