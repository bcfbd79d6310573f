#pragma once

#include <optional>
#include <string>

#include "server/Request.h"

namespace server {

class Database;
class Settings;

// Players and their sessions. Device identities and session tokens are kept only as digests.
class Accounts {
 public:
  struct Session {
    std::string key;
    std::string player;
  };

  Accounts(Database& database, const Settings& settings) : database(database), settings(settings) {}

  Reply Login(const Request& request);
  Session SessionOf(const Request& request);  // refuses a caller who is not logged in
  Json Details(const Request& request) const;

  bool IsStaff(const std::string& player) const;
  void RequireKnown(const std::string& player);

  static void RequireCaller(const Request& request, const std::string& player);

 private:
  std::string FindOrRegister(const std::string& uvid);

  Database& database;
  const Settings& settings;
};

}  // namespace server
