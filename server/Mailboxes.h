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

 private:
  std::int64_t NextId(double now);

  Database& database;
  Accounts& accounts;
};

}  // namespace server
