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

std::string Hex(const Bytes& bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string Digest(const std::string& text) {
  Bytes digest;
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return Hex(digest);
}

std::string NewToken() {
  Bytes token;
  if (RAND_bytes(token.data(), token.size()) != 1) throw std::runtime_error("No random bytes for a session");
  return Hex(token);
}

std::uint64_t TenDigits(const std::string& digest) {
  return 1'000'000'000 + std::stoull(digest.substr(0, 16), nullptr, 16) % 9'000'000'000;
}

}  // namespace

Reply Accounts::Login(const Request& request) {
  const std::string uvid = request.ObjectBody().at("uvid");
  if (uvid.empty()) throw Refusal::BadBody("\"uvid\" is empty.");

  const std::string player = FindOrRegister(uvid);
  const std::string token = NewToken();
  database.Run("INSERT INTO sessions VALUES (?, ?)", {Digest(token), player});
  database.Run(
      "DELETE FROM sessions WHERE rowid IN "
      "(SELECT rowid FROM sessions WHERE player = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      {player, SessionsKeptPerPlayer});

  Reply reply = Reply::Success({{"user_id", player}});
  reply.cookie = fmt::format("{}={}; Path=/; HttpOnly; SameSite=Strict", CookieName, token);
  return reply;
}

// The game names its save files by the id, so the id follows from the identity: it survives a lost database.
std::string Accounts::FindOrRegister(const std::string& uvid) {
  const std::string identity = Digest(uvid);
  if (const auto known = database.One("SELECT id FROM players WHERE identity = ?", {identity})) return *known;

  // Two identities that fall on the same digits must not share an account.
  for (std::string digest = identity;; digest = Digest(digest)) {
    const std::string id = fmt::format("{}.{}", TenDigits(digest), settings.appId);
    if (database.One("INSERT OR IGNORE INTO players VALUES (?, ?) RETURNING id", {id, identity})) return id;
  }
}

Accounts::Session Accounts::SessionOf(const Request& request) {
  const std::string key = Digest(request.Cookie(CookieName));
  const auto player = database.One("SELECT player FROM sessions WHERE token = ?", {key});
  if (!player) throw Refusal{401, "unauthorized", "Log in first."};
  return {key, *player};
}

Json Accounts::Details(const Request& request) const {
  RequireCaller(request, request.Header("user_id"));
  Json app = {{"appuid", request.caller}, {"cntc", settings.country}};
  if (IsStaff(request.caller)) app["sdt"] = "staff";
  return {{"apps", Json::array({app})}, {"vendors", Json::array()}};
}

bool Accounts::IsStaff(const std::string& player) const { return settings.staff.contains(player); }

void Accounts::RequireKnown(const std::string& player) {
  if (!database.One("SELECT id FROM players WHERE id = ?", {player})) {
    throw Refusal{404, "invalid-user-id", "No such player."};
  }
}

void Accounts::RequireCaller(const Request& request, const std::string& player) {
  if (player.empty()) throw Refusal::BadRequest("The request names no player.");
  if (player != request.caller) throw Refusal::Forbidden("That belongs to another player.");
}

}  // namespace server
