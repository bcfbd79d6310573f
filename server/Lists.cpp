/*
 * Keeps the lists as rows of owner, list, member, vendor and vuid. Add, Set and AddMembers all end
 * in AddAll, which checks the vendor, turns ids into accounts through Resolve and sorts them into
 * "valid" and "invalid". Remove goes through Resolve too, while Read and AreFriends only query the
 * rows.
 */
#include "server/Lists.h"

#include "server/Database.h"

namespace server {
namespace {

constexpr std::size_t MaxIdsAtOnce = 1000;
constexpr std::string_view ById = "appuid";
constexpr std::string_view Anonymous = "anon";

bool IsVendorCode(const std::string& vendor) {
  return !vendor.empty() && vendor.size() <= 8 &&
         std::ranges::all_of(vendor, [](char c) { return c >= 'a' && c <= 'z'; });
}

// The limit holds for one vendor's ids, so AddMembers may take more in total. The result refers
// into the argument, which has to outlive it.
const Json::array_t& IdsOf(const Json& ids) {
  const auto& list = ids.get_ref<const Json::array_t&>();
  if (list.size() > MaxIdsAtOnce) throw Refusal::BadBody("Too many ids at once.");
  return list;
}

std::string Bare(const std::string& player) { return player.substr(0, player.find('.')); }

}  // namespace

std::optional<std::string> Lists::Resolve(const std::string& vendor, const std::string& id) {
  if (vendor == ById) {
    if (id.find('.') != id.npos) return database.One("SELECT id FROM players WHERE id = ?", {id});
    // A bare number names the account whose id begins with it.
    if (!std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // The digits test keeps LIKE's wildcards out of the pattern, and the dot ends the number: "12"
    // finds "12.abc" but not "123.abc".
    return database.One("SELECT id FROM players WHERE id LIKE ? || '.%'", {id});
  }
  return database.One("SELECT player FROM vendors WHERE vuid = ?", {id + "." + vendor});
}

Json Lists::AddAll(const Request& request, const std::string& vendor, const Json& ids) {
  if (!IsVendorCode(vendor) && vendor != ById) throw Refusal::BadBody("Unknown vendor.");
  Json valid = Json::array();
  Json invalid = Json::array();
  for (const Json& each : IdsOf(ids)) {
    const std::string id = each.get<std::string>();
    // An empty id is kept from Resolve, where it would pass the digits test and leave ".%" as the
    // whole pattern.
    const std::optional<std::string> member = id.empty() ? std::nullopt : Resolve(vendor, id);
    if (!member || *member == request.caller) {
      invalid.push_back(id);
      continue;
    }
    // Members added by account are read back under "anon", by the number alone: never by a device's identity.
    const bool byAccount = vendor == ById;
    const std::string listed = byAccount ? std::string(Anonymous) : vendor;
    // Account "123.abc" gets the vuid "123.anon", while id "77" of a vendor "xyz" gets "77.xyz".
    const std::string vuid = byAccount ? Bare(*member) + ".anon" : id + "." + vendor;
    database.Run("INSERT OR IGNORE INTO lists VALUES (?, ?, ?, ?, ?)",
                 {request.caller, request.Argument("list"), *member, listed, vuid});
    // An id whose row was already there counts as valid too.
    valid.push_back(id);
  }
  return {{"valid", std::move(valid)}, {"invalid", std::move(invalid)}};
}

Json Lists::Read(const Request& request) {
  const std::string vendor = request.Query("vid");
  const auto rows =
      database.Run("SELECT member, vendor, vuid FROM lists WHERE owner = ? AND list = ? ORDER BY rowid",
                   {request.caller, request.Argument("list")});
  if (rows.empty()) throw Refusal::NotFound("No such list.");
  Json list = Json::array();
  for (const auto& row : rows) {
    // The vendor is filtered here and not in the query, so a list without members of that vendor
    // gives an empty answer; only a list with no members at all is not found.
    if (!vendor.empty() && row[1] != vendor) continue;
    list.push_back({{"appuid", row[0]}, {"uvid", row[2]}});
  }
  return {{"list", std::move(list)}};
}

Json Lists::Add(const Request& request) {
  const Json body = request.ObjectBody();
  return AddAll(request, body.at("vid"), body.at("lst"));
}

Json Lists::Set(const Request& request) {
  const Json body = request.ObjectBody();
  const std::string vendor = body.at("vid");
  // Only this vendor's rows go, so members added through others stay, and an empty "lst" just
  // clears the vendor. If AddAll then refuses, the deletion is undone with the request.
  database.Run("DELETE FROM lists WHERE owner = ? AND list = ? AND vendor = ?",
               {request.caller, request.Argument("list"), vendor == ById ? std::string(Anonymous) : vendor});
  return AddAll(request, vendor, body.at("lst"));
}

Json Lists::AddMembers(const Request& request) {
  const Json body = request.ObjectBody();
  Json valid = Json::array();
  Json invalid = Json::array();
  for (const auto& [vendor, ids] : body.at("list").items()) {
    Json answer = AddAll(request, vendor, ids);
    for (Json& id : answer["valid"]) valid.push_back(std::move(id));
    for (Json& id : answer["invalid"]) invalid.push_back(std::move(id));
  }
  return {{"valid", std::move(valid)}, {"invalid", std::move(invalid)}};
}

Json Lists::Remove(const Request& request) {
  const std::vector<std::string> ids = request.QueryList("appuids");
  if (ids.empty()) throw Refusal::BadRequest("\"appuids\" names nobody.");
  for (const std::string& id : ids) {
    const auto member = Resolve(std::string(ById), id);
    if (!member) continue;
    // The condition names no vendor, so a member added through several loses all those rows.
    database.Run("DELETE FROM lists WHERE owner = ? AND list = ? AND member = ?",
                 {request.caller, request.Argument("list"), *member});
  }
  return Json::object();
}

bool Lists::AreFriends(const std::string& one, const std::string& other) {
  return database
      .One(
          "SELECT owner FROM lists WHERE list = 'friends' AND ((owner = ?1 AND member = ?2) OR (owner = ?2 "
          "AND member = ?1))",
          {one, other})
      .has_value();
}

}  // namespace server
