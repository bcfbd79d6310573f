#pragma once

#include "server/Request.h"

namespace server {

class Accounts;
class Database;

// Each player's mail. A message's id is the time it was posted, in seconds with three decimals, and always
// higher than every id before it: clients ask for whatever follows the last id they saw.
class Mailboxes {
 public:
  Mailboxes(Database& database, Accounts& accounts) : database(database), accounts(accounts) {}

  Json Read(const Request& request);
  Json Post(const Request& request);
  Json Delete(const Request& request);

  // Puts a message in the receiver's mailbox as if `from` had posted it, and gives its id.
  std::string Deliver(const std::string& receiver, const std::string& from, const std::string& type,
                      const Json& message, double now);

 private:
  std::string Store(const std::string& receiver, const std::string& from, const std::string& type,
                    const Json& payload, double now, double expiry);
  std::int64_t NextId(double now);

  Database& database;
  Accounts& accounts;
};

}  // namespace server
