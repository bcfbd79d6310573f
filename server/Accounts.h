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

  // A device logs in by its identity. A vendor identity ("<id>.fb") logs in to the account that it is linked
  // to, with a token of that vendor's stand-in for that id.
  Reply Login(const Request& request);
  Session SessionOf(const Request& request);  // refuses a caller who is not logged in
  // Lists the linked vendor identities, and a fresh key of the account under "anon", with which a device
  // that has read it may log in to this account, then and at every later start.
  Json Details(const Request& request);

  bool IsStaff(const std::string& player) const;
  void RequireKnown(const std::string& player);
  // The account that a device identity logs in to, if it has logged in before.
  std::optional<std::string> PlayerOfIdentity(const std::string& uvid);
  // Every device identity of `from` logs in to `to` from now on.
  void MoveIdentities(const std::string& from, const std::string& to);

  // The tokens of the sign-in vendors' stand-ins. Only their digests are kept.
  std::string IssueToken(const std::string& vendor, const std::string& id);
  std::optional<std::string> IdOfToken(const std::string& vendor, const std::string& token, bool& expired);
  void DropToken(const std::string& token);
  void ExpireToken(const std::string& token);

  static void RequireCaller(const Request& request, const std::string& player);
  static std::string Digest(const std::string& text);
  static std::string NewToken();

 private:
  std::string FindOrRegister(const std::string& uvid);
  std::string LoginByVendor(const Json& body, const std::string& uvid);

  Database& database;
  const Settings& settings;
};

}  // namespace server
