#pragma once

#include <string>

#include "server/Request.h"

namespace server {

class Accounts;
class Database;
class Lists;
class Settings;
class Tournaments;

// Each player's saved sections. One that was never written reads as its starter section. A player's friends
// and the members of their tournament groups may read the section "Common", which holds the name and level;
// nobody else reads another's sections.
class SavedData {
 public:
  SavedData(Database& database, const Settings& settings, Accounts& accounts, Lists& lists,
            Tournaments& tournaments)
      : database(database), settings(settings), accounts(accounts), lists(lists), tournaments(tournaments) {}

  Json ReadAll(const Request& request);
  Json Read(const Request& request);
  Json Replace(const Request& request);
  Json Patch(const Request& request);

  Json Load(const std::string& player, const std::string& name);

 private:
  Json Store(const Request& request, Json section);

  Database& database;
  const Settings& settings;
  Accounts& accounts;
  Lists& lists;
  Tournaments& tournaments;
};

}  // namespace server
