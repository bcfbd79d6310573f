#pragma once

#include "server/Request.h"

namespace server {

class Accounts;
class Database;
class SavedData;

// The sign-in vendors, as stand-ins that never leave the machine, and the links between their identities and
// the players' accounts.
//
// Every account is also a profile at the "fb" stand-in, under the digits of its id. A device chooses one of
// the profiles, gets a token for it and reads the stand-in's graph with that token: the profile's own record,
// its friends (the other profiles that are linked to an account) and the profiles that it could invite.
class Vendors {
 public:
  Vendors(Database& database, Accounts& accounts, SavedData& savedData)
      : database(database), accounts(accounts), savedData(savedData) {}

  // Served without a session, as a vendor's own service would be.
  std::optional<Reply> Answer(const Request& request);

  // PUT .../vendorusers: links an identity that the caller holds a token for.
  Json Link(const Request& request);
  // POST .../vendorusers/merge: the account of the identity joins the caller's.
  Json Merge(const Request& request);

 private:
  Json Profiles(const Request& request);
  Json SignIn(const Request& request);
  Json Refresh(const Request& request);
  Json SignOut(const Request& request);
  Json Expire(const Request& request);
  Reply Graph(const Request& request, const std::string& edge);
  Reply Picture(const std::string& id);
  Json GoogleAuthenticate(const Request& request);
  Json GoogleToken(const Request& request);

  std::string ProfileOf(const std::string& player) const;  // the digits of the id
  std::optional<std::string> PlayerOfProfile(const std::string& id);
  Json ProfileRecord(const Request& request, const std::string& id);
  std::string VerifiedId(const std::string& vendor, const std::string& token);
  void RefuseConflict(const std::string& keeper, const std::string& leaver);

  Database& database;
  Accounts& accounts;
  SavedData& savedData;
};

}  // namespace server
