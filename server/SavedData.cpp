/*
 * Keeps each player's progress as named JSON sections, with the starter sections standing in for
 * those not yet stored. Replace and Patch both write through Store, always under the caller's own
 * id. Read can also show another player's public section, to friends and members of a shared
 * tournament group.
 */
#include "server/SavedData.h"

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/Lists.h"
#include "server/Settings.h"
#include "server/Tournaments.h"

namespace server {
namespace {

// The name and level that friends and clubs show.
constexpr std::string_view PublicSection = "Common";

// Values land at most this many keys below the section's root, so repeated patches cannot nest it
// ever deeper.
constexpr std::size_t MaxPatchDepth = 8;

// Looser than JSON Patch, as the game needs: keys are not escaped, "replace" creates what is missing, and
// removing what is not there succeeds.
void Apply(const Json& change, Json& section) {
  const std::string op = change.at("op");
  const std::vector<std::string> keys = Split(change.at("path").get<std::string>(), '/');
  if (keys.empty() || keys.size() > MaxPatchDepth) throw Refusal::BadBody("\"path\" names no field.");
  if (op != "add" && op != "replace" && op != "remove") throw Refusal::BadBody("Unknown \"op\".");

  Json* parent = &section;
  for (const std::string& key : std::span(keys).first(keys.size() - 1)) {
    // The operator[] below creates missing keys, so a removal has to stop here or it would leave
    // empty entries behind. Adding 1 at "/a/b" to {} relies on just that and gives {"a":{"b":1}}.
    if (op == "remove" && !parent->contains(key)) return;
    parent = &(*parent)[key];
  }
  if (op == "remove") {
    parent->erase(keys.back());
  } else {
    (*parent)[keys.back()] = change.at("value");
  }
}

}  // namespace

Json SavedData::ReadAll(const Request& request) {
  Accounts::RequireCaller(request, request.Header("uid"));
  Json sections = settings.starterSections;
  for (const auto& row : database.Run("SELECT name, data FROM sections WHERE player = ?", {request.caller})) {
    // A stored section replaces the starter one whole; their fields are not merged.
    sections[row[0]] = Json::parse(row[1]);
  }
  return sections;
}

Json SavedData::Read(const Request& request) {
  const std::string& player = request.Argument("player");
  const bool isPublic = request.Argument("section") == PublicSection;
  if (!isPublic ||
      (!lists.AreFriends(request.caller, player) && !tournaments.ShareAGroup(request.caller, player))) {
    Accounts::RequireCaller(request, player);
  }
  const bool isRival = tournaments.IsRival(player);
  // Rivals skip this check and get their section from the tournaments, not from Load.
  if (!isRival) accounts.RequireKnown(player);

  Json section = isRival ? tournaments.RivalCommon(player) : Load(player, request.Argument("section"));
  const std::vector<std::string> fields = request.QueryList("fields");
  if (fields.empty()) return section;
  Json chosen = Json::object();
  for (const std::string& field : fields) {
    // Unknown fields are left out, not answered with null.
    if (section.contains(field)) chosen[field] = section[field];
  }
  return chosen;
}

Json SavedData::Replace(const Request& request) { return Store(request, request.ObjectBody()); }

Json SavedData::Patch(const Request& request) {
  Json section = Load(request.caller, request.Argument("section"));
  // The changes apply in order to a copy in memory, so a refused one means nothing is written. A
  // first patch starts from the starter section and stores the whole result.
  for (const Json& change : request.ArrayBody()) Apply(change, section);
  return Store(request, std::move(section));
}

Json SavedData::Load(const std::string& player, const std::string& name) {
  const auto stored = database.One("SELECT data FROM sections WHERE player = ? AND name = ?", {player, name});
  return stored ? Json::parse(*stored) : settings.starterSections.value(name, Json::object());
}

Json SavedData::Store(const Request& request, Json section) {
  database.Run("REPLACE INTO sections VALUES (?, ?, ?)",
               {request.caller, request.Argument("section"), ToText(section)});
  return section;
}

}  // namespace server
