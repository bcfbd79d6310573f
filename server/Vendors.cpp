/*
 * Stands in for the Facebook and Google sign-in services and ties their identities to the
 * backend's accounts. Answer routes the vendors' own paths: a profile is picked, a token is issued
 * for it through Accounts, and later calls hand the token back for VerifiedId or Graph to turn
 * into an id. Link and Merge are not among those routes; they take an identity, an id and its
 * vendor joined by a dot, with a token as proof, though Merge also accepts a device's identity
 * without one. Identities are rows of the vendors table, while tokens are left to Accounts.
 */
#include "server/Vendors.h"

#include <fstream>
#include <sstream>

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/SavedData.h"

namespace server {
namespace {

// This and the next serve both as first path segment and as the ending of a vuid. The routes in
// Answer and the query in Graph spell them out again, so they must change together.
constexpr std::string_view Facebook = "fb";
constexpr std::string_view Google = "ggs";
const std::string CodePrefix = "code-";

bool IsDigits(const std::string& text) {
  // Digits alone also keep % and _, which are wildcards, out of the LIKE pattern in
  // PlayerOfProfile.
  return !text.empty() && text.size() <= 20 &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string VendorOf(const std::string& vuid) {
  // "123.fb" gives "fb". IdOf cuts at the same last dot, so the two parts fit together; a text
  // without a dot names neither vendor.
  const auto dot = vuid.rfind('.');
  return dot == vuid.npos ? "" : vuid.substr(dot + 1);
}

std::string IdOf(const std::string& vuid) { return vuid.substr(0, vuid.rfind('.')); }

// The stand-in answers as the vendor's graph does, so that the game's handling of an expired token is tried.
Reply GraphError(int status, const std::string& type, const std::string& message) {
  return {.status = status,
          .body = ToText({{"error", {{"message", message}, {"type", type}, {"code", 190}}}})};
}

std::string TokenOf(const Request& request) {
  // The query wins. The header counts only when it starts with exactly "Bearer ", whose length is
  // the 7 cut off below.
  std::string token = request.Query("access_token");
  if (token.empty()) {
    const std::string header = request.Header("authorization");
    if (header.starts_with("Bearer ")) token = header.substr(7);
  }
  return token;
}

std::string ReadPicture() {
  const std::ifstream file(std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                               "backend/pictures/avatar.png",
                           std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened yields an empty text here, which Picture turns into not found.
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

}  // namespace

std::optional<Reply> Vendors::Answer(const Request& request) {
  const auto& segments = request.segments;
  // Nothing returned leaves the path to the caller; below /fb and /ggs an unknown path is refused
  // here instead.
  if (segments.empty()) return std::nullopt;
  const std::string path = fmt::format("{} /{}", request.method, fmt::join(segments, "/"));
  const auto json = [](Json data) { return Reply::Success(std::move(data)); };

  if (segments[0] == Facebook) {
    if (path == "GET /fb/profiles") return json(Profiles(request));
    if (path == "POST /fb/login") return json(SignIn(request));
    if (path == "POST /fb/refresh") return json(Refresh(request));
    if (path == "POST /fb/logout") return json(SignOut(request));
    if (path == "POST /fb/expire") return json(Expire(request));
    if (path == "GET /fb/graph/me") return Graph(request, "");
    if (path == "GET /fb/graph/me/friends") return Graph(request, "friends");
    if (path == "GET /fb/graph/me/invitable_friends") return Graph(request, "invitable_friends");
    // The id varies, so this route is told by its shape, not by its whole path; Picture refuses an
    // id that is not digits.
    if (request.method == "GET" && segments.size() == 3 && segments[2] == "picture")
      return Picture(segments[1]);
    throw Refusal{404, "route-not-found", "No such route."};
  }
  if (segments[0] == Google) {
    if (path == "POST /ggs/authenticate") return json(GoogleAuthenticate(request));
    if (path == "POST /ggs/signout") return json(Json::object());
    if (path == "POST /ggs/achievements") return json(Json::object());
    throw Refusal{404, "route-not-found", "No such route."};
  }
  // The token goes out as the bare JSON object, as Graph's answers do, not through Reply::Success.
  if (path == "POST /oauth2/v4/token") return Reply{.body = ToText(GoogleToken(request))};
  return std::nullopt;
}

std::string Vendors::ProfileOf(const std::string& player) const { return player.substr(0, player.find('.')); }

std::optional<std::string> Vendors::PlayerOfProfile(const std::string& id) {
  // The dot in the pattern ends the id: "12" finds "12.x" but not "123.x". It undoes ProfileOf,
  // which keeps what stands before the first dot.
  return database.One("SELECT id FROM players WHERE id LIKE ? || '.%'", {id});
}

Json Vendors::ProfileRecord(const Request& request, const std::string& id) {
  std::string name;
  if (const auto player = PlayerOfProfile(id)) {
    const Json common = savedData.Load(*player, "Common");
    if (common.contains("na") && common["na"].is_string()) name = common["na"];
  }
  // An unnamed profile goes by the last four characters of its id: "1234567" becomes "Player
  // 4567". A shorter id is used whole.
  if (name.empty() || name == "default.name") name = "Player " + id.substr(id.size() > 4 ? id.size() - 4 : 0);
  return {{"id", id},
          {"name", name},
          {"picture", {{"data", {{"url", fmt::format("{}/fb/{}/picture", request.serverUrl, id)}}}}}};
}

// The chooser: every account is a profile.
Json Vendors::Profiles(const Request& request) {
  Json profiles = Json::array();
  for (const auto& row : database.Run("SELECT id FROM players ORDER BY rowid")) {
    profiles.push_back(ProfileRecord(request, ProfileOf(row[0])));
  }
  return profiles;
}

Json Vendors::SignIn(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string id = body.at("id");
  if (!IsDigits(id)) throw Refusal::BadBody("\"id\" must be digits.");
  if (!PlayerOfProfile(id)) throw Refusal::NotFound("No such profile.");
  // The list is handed back as it came; only its kind and its length are checked.
  Json permissions = body.value("permissions", Json::array());
  if (!permissions.is_array() || permissions.size() > 16)
    throw Refusal::BadBody("\"permissions\" is no list.");
  return {{"access_token", accounts.IssueToken(std::string(Facebook), id)},
          {"user_id", id},
          {"permissions", permissions}};
}

std::string Vendors::VerifiedId(const std::string& vendor, const std::string& token) {
  bool expired = false;
  const auto id = accounts.IdOfToken(vendor, token, expired);
  // One refusal covers both cases. Graph asks Accounts itself because it words them differently.
  if (!id || expired) throw Refusal{401, "invalid-token", "The token is unknown or has expired."};
  return *id;
}

Json Vendors::Refresh(const Request& request) {
  const std::string token = request.ObjectBody().at("access_token");
  // The id must be read before the token is dropped. An expired token is refused here, so only a
  // live one can be exchanged.
  const std::string id = VerifiedId(std::string(Facebook), token);
  accounts.DropToken(token);
  return {{"access_token", accounts.IssueToken(std::string(Facebook), id)}, {"user_id", id}};
}

Json Vendors::SignOut(const Request& request) {
  accounts.DropToken(request.ObjectBody().at("access_token"));
  return Json::object();
}

// For tests: the token reads as expired from now on.
Json Vendors::Expire(const Request& request) {
  accounts.ExpireToken(request.ObjectBody().at("access_token"));
  return Json::object();
}

Reply Vendors::Graph(const Request& request, const std::string& edge) {
  bool expired = false;
  const auto me = accounts.IdOfToken(std::string(Facebook), TokenOf(request), expired);
  if (!me) return GraphError(400, "OAuthException", "Invalid OAuth access token.");
  if (expired)
    return GraphError(400, "OAuthException", "Error validating access token: Session has expired.");
  if (edge.empty()) return {.body = ToText(ProfileRecord(request, *me))};

  // Profiles whose own Facebook identity is linked, whichever account holds it: the id comes from
  // the vuid, not from the player column.
  std::set<std::string> linked;
  for (const auto& row : database.Run("SELECT vuid FROM vendors WHERE vendor = 'fb'"))
    linked.insert(IdOf(row[0]));
  Json data = Json::array();
  for (const auto& row : database.Run("SELECT id FROM players ORDER BY rowid")) {
    const std::string id = ProfileOf(row[0]);
    // A linked profile is a friend and an unlinked one can be invited, so each profile but the
    // caller's own falls into exactly one of the two lists. For "invitable_friends" a linked id
    // gives true != false and is skipped.
    if (id == *me || linked.contains(id) != (edge == "friends")) continue;
    data.push_back(ProfileRecord(request, id));
  }
  return {.body = ToText({{"data", std::move(data)}})};
}

Reply Vendors::Picture(const std::string& id) {
  if (!IsDigits(id)) throw Refusal::NotFound("No such profile.");
  // Read at the first call and kept until the program ends, even if it came out empty. Every id
  // gets this same picture.
  static const std::string picture = ReadPicture();
  if (picture.empty()) throw Refusal::NotFound("No picture.");
  return {.body = picture, .contentType = "image/png"};
}

// Silent or not, the stand-in signs in the profile of the account that the device names.
Json Vendors::GoogleAuthenticate(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string id = body.at("id");
  if (!IsDigits(id) || !PlayerOfProfile(id)) throw Refusal::NotFound("No such player.");
  // The code is an ordinary token of this vendor behind a prefix, so GoogleToken only has to cut
  // the prefix off and look the rest up.
  return {{"user_id", id}, {"auth_code", CodePrefix + accounts.IssueToken(std::string(Google), id)}};
}

// Trades a one-time code for a token of the same player.
Json Vendors::GoogleToken(const Request& request) {
  const std::string code = request.Query("code");
  if (!code.starts_with(CodePrefix)) throw Refusal::BadRequest("\"code\" is not a code.");
  const std::string token = code.substr(CodePrefix.size());
  const std::string id = VerifiedId(std::string(Google), token);
  // Dropping the token is what makes the code good for a single trade.
  accounts.DropToken(token);
  return {{"access_token", accounts.IssueToken(std::string(Google), id)}, {"token_type", "Bearer"}};
}

Json Vendors::Link(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string vuid = body.at("uvid");
  const std::string vendor = VendorOf(vuid);
  if (vendor != Facebook && vendor != Google) throw Refusal::BadBody("\"uvid\" names no sign-in vendor.");
  if (VerifiedId(vendor, body.value("token", "")) != IdOf(vuid)) {
    throw Refusal::Forbidden("The token belongs to another identity.");
  }
  // Of the four outcomes only "add" writes anything. An identity that already has an owner is
  // settled first: "same" if that is the caller, otherwise "merge" with the owner's id.
  if (const auto owner = database.One("SELECT player FROM vendors WHERE vuid = ?", {vuid})) {
    return {{"appuid", *owner}, {"action", *owner == request.caller ? "same" : "merge"}};
  }
  if (database.One("SELECT vuid FROM vendors WHERE player = ? AND vendor = ?", {request.caller, vendor})) {
    // The account holds another identity of this vendor: the device may only switch.
    return {{"appuid", request.caller}, {"action", "conflict"}};
  }
  database.Run("INSERT INTO vendors VALUES (?, ?, ?)", {vuid, vendor, request.caller});
  return {{"appuid", request.caller}, {"action", "add"}};
}

// Two accounts that hold different identities of one vendor cannot become one.
void Vendors::RefuseConflict(const std::string& keeper, const std::string& leaver) {
  // Pairs the two accounts' identities by vendor: "1.fb" against "2.fb" clashes, "1.fb" against
  // "3.ggs" does not.
  const auto clash = database.One(
      "SELECT a.vuid FROM vendors a JOIN vendors b ON a.vendor = b.vendor AND a.vuid != b.vuid "
      "WHERE a.player = ? AND b.player = ?",
      {keeper, leaver});
  if (clash) throw Refusal{400, "vendor-conflict", "Both accounts hold an identity of one vendor."};
}

Json Vendors::Merge(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string uvid = body.at("uvid");
  const std::string vendor = VendorOf(uvid);
  std::optional<std::string> leaver;
  if (vendor == Facebook || vendor == Google) {
    if (VerifiedId(vendor, body.value("token", "")) != IdOf(uvid)) {
      throw Refusal::Forbidden("The token belongs to another identity.");
    }
    leaver = database.One("SELECT player FROM vendors WHERE vuid = ?", {uvid});
  } else {
    leaver = accounts.PlayerOfIdentity(uvid);  // knowing a device's identity is what logs it in
  }
  if (!leaver) throw Refusal::NotFound("No account holds this identity.");
  if (*leaver == request.caller) throw Refusal::BadRequest("The identity is in the same userbase already.");

  // Must come before the UPDATE: afterwards the leaver has no vendor rows, the join would find no
  // clash, and the caller would be left with two identities of one vendor.
  RefuseConflict(request.caller, *leaver);
  database.Run("UPDATE vendors SET player = ? WHERE player = ?", {request.caller, *leaver});
  accounts.MoveIdentities(*leaver, request.caller);
  return {{"appuid", request.caller}, {"merged", *leaver}};
}

}  // namespace server
