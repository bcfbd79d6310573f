#pragma once

#include <string>

#include "server/Request.h"

namespace server {

class Database;

// Tournaments: events on a fixed schedule, each split into leaderboard groups. A player who joins is placed
// in the newest group with room, which the backend fills with rivals of its own whose scores rise with the
// event's time, so that a lone player still has a race. A group stays readable after its event has ended.
class Tournaments {
 public:
  struct Schedule {
    double firstStart = 1514764800;  // Monday 2018-01-01 00:00 UTC
    double every = 302400;           // seconds from one start to the next
    double length = 259200;          // seconds an event runs
    int capacity = 10;               // members of a group, rivals included
    int rivals = 5;                  // of the backend's own in each group
  };

  Tournaments(Database& database, const Json& settings);

  Json Current(const Request& request);
  Json Next(const Request& request);
  Json Join(const Request& request);
  Json Members(const Request& request);
  Json Vote(const Request& request);

  // Members of one group may read each other's "Common".
  bool ShareAGroup(const std::string& reader, const std::string& player);
  bool IsRival(const std::string& player) const;
  Json RivalCommon(const std::string& player) const;

 private:
  struct Event {
    std::int64_t id = 0;
    double start = 0;
    double end = 0;
  };

  Event EventNumber(std::int64_t id) const;
  std::int64_t EventAt(double now) const;  // the last event to have started, 0 before the first
  Json Describe(const Event& event) const;
  std::string PlaceInGroup(const Event& event, const std::string& player, double now);
  std::int64_t Score(const std::vector<std::string>& row, const Event& event, double now) const;
  Event EventOfGroup(const std::string& leaderboard);

  Database& database;
  Schedule schedule;
};

}  // namespace server
