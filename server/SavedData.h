#pragma once

#include <string>

#include "server/Request.h"

namespace server {

class Accounts;
class Database;
class Settings;

// Each player's saved sections. One that was never written reads as its starter section.
class SavedData {
 public:
  SavedData(Database& database, const Settings& settings, Accounts& accounts)
      : database(database), settings(settings), accounts(accounts) {}

  Json ReadAll(const Request& request);
  Json Read(const Request& request);
  Json Replace(const Request& request);
  Json Patch(const Request& request);

 private:
  Json Load(const std::string& player, const std::string& name);
  Json Store(const Request& request, Json section);

  Database& database;
  const Settings& settings;
  Accounts& accounts;
};

}  // namespace server
