#pragma once

#include "server/Request.h"

namespace server {

class Database;

// Each player's named slots: a text that is gone when its time to live has passed.
class TemporaryData {
 public:
  explicit TemporaryData(Database& database) : database(database) {}

  Json Read(const Request& request);
  Json Write(const Request& request);
  Json Delete(const Request& request);

 private:
  Database& database;
};

}  // namespace server
