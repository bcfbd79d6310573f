#pragma once

#include <optional>

#include "server/Database.h"
#include "server/Request.h"

namespace server {

// The content server for the level editor and the cutscene tools: working copies of levels and cutscenes,
// kept apart from the players' data, and the raw catalogues. Its answers are wrapped as
// {"error", "message", "data"} and carry no server time.
class EditorContent {
 public:
  EditorContent(Database& database, std::filesystem::path catalogueFolder);

  static bool Serves(const Request& request);
  // Empty when the request is not for this part of the server.
  std::optional<Reply> Answer(Request& request);

 private:
  Json ListLevels(const Request& request);
  Json ReadLevel(const Request& request);
  Json CreateLevel(const Request& request);
  Json ReplaceLevel(const Request& request);
  Json DeleteLevel(const Request& request);

  Json ListCutscenes(const Request& request);
  Json CreateCutscene(const Request& request);
  Json ReplaceCutscene(const Request& request);
  Json DeleteCutscene(const Request& request);

  std::optional<Reply> Catalogue(const Request& request) const;

  Database& database;
  std::filesystem::path catalogueFolder;
};

}  // namespace server
