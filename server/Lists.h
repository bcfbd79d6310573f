#pragma once

#include "server/Request.h"

namespace server {

class Database;

// Each player's lists of other players, such as "friends". Members are added by a vendor's user ids, which
// resolve to the accounts linked to them, or by account ids under "appuid". Adding twice changes nothing.
class Lists {
 public:
  explicit Lists(Database& database) : database(database) {}

  Json Read(const Request& request);        // GET, optionally of one vendor ("vid")
  Json Add(const Request& request);         // POST {"vid", "lst"}
  Json Set(const Request& request);         // PUT {"vid", "lst"}: the vendor's members are these
  Json AddMembers(const Request& request);  // POST .../members {"list": {vendor: ids, "appuid": ids}}
  Json Remove(const Request& request);      // DELETE ?appuids=

  // Whether either of the two has the other in a friends list.
  bool AreFriends(const std::string& one, const std::string& other);

 private:
  Json AddAll(const Request& request, const std::string& vendor, const Json& ids);
  std::optional<std::string> Resolve(const std::string& vendor, const std::string& id);

  Database& database;
};

}  // namespace server
