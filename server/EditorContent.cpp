/*
 * Answers requests under /editor, which store levels and cutscenes as JSON text in the database,
 * and under /data, which read catalogue files from a folder. Answer matches the request to a route
 * and runs its handler inside a transaction, then wraps the result in an envelope of error,
 * message and data; a Refusal or a JSON error thrown on the way undoes the writes and becomes a
 * failed envelope. Creating a record takes two steps, because the record contains its own id: a
 * placeholder row is inserted to obtain the id, then overwritten with the full record. Level
 * writes may also carry a key that makes repeating them harmless.
 */
#include "server/EditorContent.h"

#include <fstream>

namespace server {
namespace {

// The keys of a level record, in the order in which they are written.
Json LevelRecord(const Json& body, std::int64_t id, std::int64_t updatedAt) {
  // Only the keys listed below are stored; others in the body are dropped and missing ones get
  // their defaults. A key whose value can't be converted to its default's type, such as a text for
  // levelNo, makes value() throw, and Answer reports that as a bad body.
  if (!body.is_object()) throw Refusal::BadBody("A level is an object.");
  const Json data = body.value("data", Json::object());
  if (!data.is_object()) throw Refusal::BadBody("A level's data is an object.");
  return {
      {"id", id},
      {"levelNo", body.value("levelNo", 0)},
      {"loadingHintId", body.value("loadingHintId", 0)},
      {"owner", body.value("owner", "")},
      {"name", body.value("name", "")},
      {"type", body.value("type", "")},
      {"group", body.value("group", "")},
      {"status", body.value("status", 0)},
      {"difficulty", body.value("difficulty", "")},
      {"updatedAt", updatedAt},
      {"data", data},
  };
}

// Unlike a level, a cutscene has an array as its data and a text as its status, and it carries no
// time of change. The id comes from the caller and not from the body.
Json CutsceneRecord(const Json& body, std::int64_t id) {
  if (!body.is_object()) throw Refusal::BadBody("A cutscene is an object.");
  const Json data = body.value("data", Json::array());
  if (!data.is_array()) throw Refusal::BadBody("A cutscene's data is an array.");
  return {
      {"id", id},
      {"name", body.value("name", "")},
      {"owner", body.value("owner", "")},
      {"type", body.value("type", "master")},
      {"episode", body.value("episode", "")},
      {"items", body.value("items", "")},
      {"task", body.value("task", "")},
      {"comment", body.value("comment", "")},
      {"note", body.value("note", "")},
      {"status", body.value("status", "1")},
      {"data", data},
  };
}

Reply Enveloped(Json data, std::string message = "") {
  return {.body = ToText({{"error", false}, {"message", std::move(message)}, {"data", std::move(data)}})};
}

// Uses the same envelope as a success, with the refusal's status and null data, so a client can
// read both alike.
Reply Failed(const Refusal& refusal) {
  return {.status = refusal.status,
          .body = ToText({{"error", true}, {"message", refusal.message}, {"data", nullptr}})};
}

std::int64_t IdOf(const Request& request) {
  const std::string& text = request.Argument("id");
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The end is compared so that trailing characters are refused: for "12x" the parse stops after
  // 12, short of the text's end. A number too large for 64 bits sets the error, and "-3" parses
  // but fails the last test.
  if (error != std::errc() || end != text.data() + text.size() || id < 1) {
    throw Refusal::BadRequest("An id is a whole number from 1.");
  }
  return id;
}

// A filter that is given must match the field's text exactly; a number is compared as its decimal text.
bool Matches(const Json& record, const Request& request, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const std::string wanted = request.Query(key);
    // An empty filter counts as not given, so records with an empty field can't be searched for.
    if (wanted.empty()) continue;
    const Json& field = record.at(key);
    // A levelNo of 12 is turned into "12", so the filter "12" matches and "012" doesn't.
    const std::string have = field.is_string() ? field.get<std::string>() : ToText(field);
    if (have != wanted) return false;
  }
  return true;
}

}  // namespace

EditorContent::EditorContent(Database& database, std::filesystem::path catalogueFolder)
    : database(database), catalogueFolder(std::move(catalogueFolder)) {}

bool EditorContent::Serves(const Request& request) {
  return !request.segments.empty() && (request.segments[0] == "editor" || request.segments[0] == "data");
}

// Returns nullopt for a path that is not served here, which leaves the request to the caller.
// Errors other than a Refusal or a JSON error, such as those of the database, pass through to the
// caller too.
std::optional<Reply> EditorContent::Answer(Request& request) {
  if (!Serves(request)) return std::nullopt;
  // Handled ahead of the table because a catalogue needs no transaction and its file is sent as it
  // is, without the envelope. Only a failure is enveloped.
  if (request.Match("GET /data/{key}")) {
    if (std::optional<Reply> file = Catalogue(request)) return file;
    return Failed(Refusal::NotFound("No such catalogue."));
  }
  using Handler = Json (EditorContent::*)(const Request&);
  static constexpr std::pair<std::string_view, Handler> routes[] = {
      {"GET /editor/levels", &EditorContent::ListLevels},
      {"GET /editor/levels/{id}", &EditorContent::ReadLevel},
      {"POST /editor/levels", &EditorContent::CreateLevel},
      {"PUT /editor/levels/{id}", &EditorContent::ReplaceLevel},
      {"DELETE /editor/levels/{id}", &EditorContent::DeleteLevel},
      {"GET /editor/cutscenes", &EditorContent::ListCutscenes},
      {"POST /editor/cutscenes", &EditorContent::CreateCutscene},
      {"PUT /editor/cutscenes/{id}", &EditorContent::ReplaceCutscene},
      {"DELETE /editor/cutscenes/{id}", &EditorContent::DeleteCutscene},
  };
  try {
    for (const auto& [route, handler] : routes) {
      if (!request.Match(route)) continue;
      // Opened for each handler, reading ones included. When the handler throws, this is destroyed
      // before the catch blocks below run, so a placeholder row or a stored key is already rolled
      // back when the failure is answered.
      Database::Transaction transaction(database);
      Json data = (this->*handler)(request);
      transaction.Commit();
      // Deleting a level answers with null data and a message, though the handler returns the
      // record; deleting a cutscene falls through and answers with the deleted record.
      if (request.method == "DELETE" && route.find("levels") != route.npos)
        return Enveloped(nullptr, "Deleted.");
      return Enveloped(std::move(data));
    }
    // Reached by an unknown path or method under /editor, and under /data by anything the pattern
    // above doesn't match, such as a POST.
    return Failed(Refusal{404, "route-not-found", "No such route."});
  } catch (const Refusal& refusal) {
    return Failed(refusal);
  } catch (const Json::exception& error) {
    return Failed(Refusal::BadBody(error.what()));
  }
}

// The fields sit inside the JSON text, so SQL can't filter on them as columns: every record is
// parsed and compared here. Rewriting a level keeps its id and so its place in the list.
Json EditorContent::ListLevels(const Request& request) {
  Json levels = Json::array();
  for (const auto& row : database.Run("SELECT record FROM editor_levels ORDER BY id")) {
    Json record = Json::parse(row[0]);
    if (Matches(record, request, {"levelNo", "owner", "type", "group"})) levels.push_back(std::move(record));
  }
  return levels;
}

// ReplaceLevel and DeleteLevel call this as well, to refuse an id that has no level.
Json EditorContent::ReadLevel(const Request& request) {
  const auto record = database.One("SELECT record FROM editor_levels WHERE id = ?", {IdOf(request)});
  if (!record) throw Refusal::NotFound("No such level.");
  return Json::parse(*record);
}

// A write may carry the key "NAME.ATTEMPT": a create sent again under the same name, because its answer was
// lost or late, replaces what the first one stored instead of storing the level twice, and an attempt older
// than one already stored under its name (a re-sent request overtaken by a newer one) changes nothing.
namespace {

// The name identifies one logical write and the attempt orders its repetitions. A key without a
// dot counts as attempt 0.
struct WriteKey {
  std::string name;
  std::int64_t attempt = 0;
};

// The last dot separates the attempt, so a name may contain dots itself: "a.b.3" gives the name
// "a.b" and attempt 3. "abc." is refused because no number follows the dot. Without the header the
// write is not keyed.
std::optional<WriteKey> KeyOf(const Request& request) {
  const std::string key = request.Header("idempotency-key");
  const std::size_t dot = key.rfind('.');
  if (key.empty()) return std::nullopt;
  WriteKey parsed{.name = key.substr(0, dot)};
  if (dot != std::string::npos) {
    const char* first = key.data() + dot + 1;
    const auto [end, error] = std::from_chars(first, key.data() + key.size(), parsed.attempt);
    if (error != std::errc() || end != key.data() + key.size())
      throw Refusal::BadRequest("A key ends in its attempt.");
  }
  return parsed;
}

// What a keyed write stores: nothing when an attempt at least as new was stored under its name.
Json Rewrite(Database& database, const Request& request, const Json& body, std::int64_t id,
             std::int64_t storedAttempt, const WriteKey& key) {
  // With attempt 2 stored, an incoming 2 or 1 gets the stored record back unchanged and a 3
  // overwrites it. The level must exist, which both callers make sure of first, as value() would
  // throw on a missing row.
  if (key.attempt <= storedAttempt) {
    return Json::parse(database.One("SELECT record FROM editor_levels WHERE id = ?", {id}).value());
  }
  // The name is the primary key, so a name filed under another level is moved to this one.
  database.Run("INSERT OR REPLACE INTO editor_level_keys (key, id, attempt) VALUES (?, ?, ?)",
               {key.name, id, key.attempt});
  Json record = LevelRecord(body, id, static_cast<std::int64_t>(request.now));
  database.Run("UPDATE editor_levels SET record = ? WHERE id = ?", {ToText(record), id});
  return record;
}
}  // namespace

Json EditorContent::CreateLevel(const Request& request) {
  const Json body = request.ObjectBody();
  const std::optional<WriteKey> key = KeyOf(request);
  if (key) {
    // The join skips a key whose level has been deleted, since DeleteLevel leaves the keys in
    // place. Such a create makes a new level, and the insert below points the key to it.
    const auto rows = database.Run(
        "SELECT k.id, k.attempt FROM editor_level_keys k JOIN editor_levels l ON l.id = k.id WHERE k.key = ?",
        {key->name});
    if (!rows.empty())
      return Rewrite(database, request, body, std::stoll(rows[0][0]), std::stoll(rows[0][1]), *key);
  }
  database.Run("INSERT INTO editor_levels (record) VALUES ('{}')");
  // Must be read before the key is inserted, because that insert changes last_insert_rowid as
  // well.
  const std::int64_t id = std::stoll(database.One("SELECT last_insert_rowid()").value());
  if (key) {
    database.Run("INSERT OR REPLACE INTO editor_level_keys (key, id, attempt) VALUES (?, ?, ?)",
                 {key->name, id, key->attempt});
  }
  Json record = LevelRecord(body, id, static_cast<std::int64_t>(request.now));
  database.Run("UPDATE editor_levels SET record = ? WHERE id = ?", {ToText(record), id});
  return record;
}

Json EditorContent::ReplaceLevel(const Request& request) {
  const std::int64_t id = IdOf(request);
  // Called only for its refusal when the level doesn't exist; the UPDATE would otherwise match no
  // row and pass without an error.
  ReadLevel(request);
  if (const std::optional<WriteKey> key = KeyOf(request)) {
    const auto attempt =
        database.One("SELECT attempt FROM editor_level_keys WHERE key = ? AND id = ?", {key->name, id});
    // A name not yet stored for this level counts as attempt -1, so any attempt from 0 upwards is
    // written.
    return Rewrite(database, request, request.ObjectBody(), id, attempt ? std::stoll(*attempt) : -1, *key);
  }
  Json record = LevelRecord(request.ObjectBody(), id, static_cast<std::int64_t>(request.now));
  database.Run("UPDATE editor_levels SET record = ? WHERE id = ?", {ToText(record), id});
  return record;
}

// The key rows stay. Level ids are AUTOINCREMENT and are not given out again, so an old key can't
// come to point to a later level.
Json EditorContent::DeleteLevel(const Request& request) {
  Json record = ReadLevel(request);
  database.Run("DELETE FROM editor_levels WHERE id = ?", {IdOf(request)});
  return record;
}

// No route reads a single cutscene; filtering by id gives a list with that one or an empty list.
Json EditorContent::ListCutscenes(const Request& request) {
  Json cutscenes = Json::array();
  for (const auto& row : database.Run("SELECT record FROM editor_cutscenes ORDER BY id")) {
    Json record = Json::parse(row[0]);
    if (Matches(record, request, {"id", "name"})) cutscenes.push_back(std::move(record));
  }
  return cutscenes;
}

// A cutscene of the catalogue comes with its own id: it keeps it while no record has it, so that the record
// is later updated and deleted under the id the catalogue knows. Any other gets the next free one.
Json EditorContent::CreateCutscene(const Request& request) {
  const Json body = request.ObjectBody();
  // The test with contains is needed because operator[] on a constant object must not be asked for
  // a missing key.
  const Json& given = body.contains("id") ? body["id"] : Json();
  // Only a positive JSON integer qualifies, so the text "7" is ignored. With 7 free the record
  // becomes 7; with 7 taken it gets an automatic id, which is above the highest used so far.
  // Keeping 500 therefore makes 501 the next automatic one.
  const bool isKept =
      given.is_number_integer() && given.get<std::int64_t>() > 0 &&
      !database.One("SELECT id FROM editor_cutscenes WHERE id = ?", {given.get<std::int64_t>()});
  if (isKept) {
    database.Run("INSERT INTO editor_cutscenes (id, record) VALUES (?, '{}')", {given.get<std::int64_t>()});
  } else {
    database.Run("INSERT INTO editor_cutscenes (record) VALUES ('{}')");
  }
  // Gives the id in both cases, as an explicitly inserted id counts as the last one too.
  const std::int64_t id = std::stoll(database.One("SELECT last_insert_rowid()").value());
  Json record = CutsceneRecord(body, id);
  database.Run("UPDATE editor_cutscenes SET record = ? WHERE id = ?", {ToText(record), id});
  return record;
}

Json EditorContent::ReplaceCutscene(const Request& request) {
  const std::int64_t id = IdOf(request);
  if (!database.One("SELECT id FROM editor_cutscenes WHERE id = ?", {id})) {
    throw Refusal::NotFound("No such cutscene.");
  }
  // The id from the path is written into the record; one in the body is ignored.
  Json record = CutsceneRecord(request.ObjectBody(), id);
  database.Run("UPDATE editor_cutscenes SET record = ? WHERE id = ?", {ToText(record), id});
  return record;
}

Json EditorContent::DeleteCutscene(const Request& request) {
  const std::int64_t id = IdOf(request);
  // Read before the row is deleted, because the record is the answer.
  const auto record = database.One("SELECT record FROM editor_cutscenes WHERE id = ?", {id});
  if (!record) throw Refusal::NotFound("No such cutscene.");
  database.Run("DELETE FROM editor_cutscenes WHERE id = ?", {id});
  return Json::parse(*record);
}

// The catalogues as JSON files named by key, "Translation-en" under Translation/en.json.
std::optional<Reply> EditorContent::Catalogue(const Request& request) const {
  std::string key = request.Argument("key");
  // The check runs before the hyphens are replaced, since a slash is not among the allowed
  // characters. Digits, dots and underscores are refused too, and Answer reports such a key like a
  // missing file.
  if (key.empty() ||
      key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-") != key.npos) {
    return std::nullopt;
  }
  // Every hyphen becomes a folder level, so "A-b-c" is looked up as A/b/c.json.
  std::ranges::replace(key, '-', '/');
  const std::filesystem::path file = catalogueFolder / (key + ".json");
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The file is read anew on each call and is not parsed, so its bytes go out exactly as they are
  // stored.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Reply{.body = std::move(text)};
}

}  // namespace server
