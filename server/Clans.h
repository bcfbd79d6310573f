#pragma once

#include <set>
#include <string>

#include "server/Request.h"

namespace server {

class Accounts;
class Database;
class Mailboxes;
class SavedData;
class Settings;

// Clubs: their members and roles, requests to join, the message board, counters and searches. The caller is
// always the session's player; a body names only whom it acts on. An owner (type 1) does everything, a
// moderator (type 3, at most two) answers requests, a member (type 2) chats and helps.
//
// The backend keeps a few clubs of its own, with members whose lines make the board look lived in, so that a
// lone player finds one to join; the owner of its club that admits by request accepts an application after a
// short while.
class Clans {
 public:
  Clans(Database& database, const Settings& settings, Accounts& accounts, SavedData& savedData,
        Mailboxes& mailboxes);

  Json Create(const Request& request);       // POST /apps/{app}/clans
  Json Search(const Request& request);       // GET /apps/{app}/clans
  Json MultiSearch(const Request& request);  // GET /apps/{app}/clans/multisearch
  Json Read(const Request& request);         // GET /apps/{app}/clans/{clan}
  Json Update(const Request& request);       // PUT /apps/{app}/clans/{clan}
  Json Touch(const Request& request);        // POST /apps/{app}/clans/{clan}/touch
  Json LeagueHistory(const Request& request);
  Json PlayerClan(const Request& request);      // GET /apps/{app}/users/{player}/clans
  Json PlayerRequests(const Request& request);  // GET /apps/{app}/users/{player}/clans/requests

  Json Members(const Request& request);
  Json Member(const Request& request);
  Json AddMember(const Request& request);     // a join when the body names the caller, else an acceptance
  Json RemoveMember(const Request& request);  // leaving when the path names the caller, else a kick
  Json SetMemberType(const Request& request);
  Json SetMemberPhase(const Request& request);

  Json Requests(const Request& request);
  Json Apply(const Request& request);
  Json AnswerRequest(const Request& request);

  Json Messages(const Request& request);
  Json PostMessage(const Request& request);
  Json MailMembers(const Request& request);

  // The club's counters; with {player}, that member's own; with {label}, those filed under it.
  Json Counters(const Request& request);
  Json CreateCounter(const Request& request);
  Json CreateCounters(const Request& request);  // {"counters": [...]}
  Json ReadCounter(const Request& request);
  Json UpdateCounter(const Request& request);
  Json DeleteCounter(const Request& request);
  Json DeleteCounters(const Request& request);  // ?cids=
  Json ReadTask(const Request& request);
  Json Progress(const Request& request);

  bool ShareAClub(const std::string& one, const std::string& other);
  // Lets the owners of the backend's clubs answer applications that have waited long enough.
  void Settle(double now);

 private:
  struct Membership {
    std::int64_t clan = 0;
    int type = 0;
  };

  Json ClubOf(std::int64_t clan);  // the record as the client reads it
  std::int64_t ClanArgument(const Request& request);
  std::optional<Membership> MembershipOf(const std::string& player);
  Membership RequireMember(const Request& request, std::int64_t clan);
  int MemberCount(std::int64_t clan);
  Json MemberRecord(const std::vector<std::string>& row) const;
  Json CommonOf(const std::string& player);
  int LevelOf(const std::string& player);
  Json RequestRecord(const std::vector<std::string>& row) const;

  void CheckText(const std::string& text) const;
  void CheckClubBody(const Json& body, Json& record) const;
  Json SearchClubs(const Json& filters, const Request& request, const std::set<std::int64_t>& taken,
                   std::size_t limit);

  // Adds the player, closes their other requests and tells the other members to read the list again.
  void Enter(std::int64_t clan, const std::string& player, double now, const std::string& actor);
  void Leave(std::int64_t clan, const std::string& player, double now);
  void MailSystem(std::int64_t clan, const std::string& receiver, const std::string& actor, int subType,
                  double now);
  std::string Post(std::int64_t clan, const std::string& from, const Json& line, double id);
  std::int64_t NextMessageId(double now);

  void CheckCounterScope(const Request& request, std::int64_t clan, std::string& member, std::string& label);
  std::pair<std::int64_t, Json> FindCounter(const Request& request);
  Json NewCounter(const Request& request, std::int64_t clan, const std::string& member,
                  const std::string& label, const Json& body);
  void DropExpired(double now);

  // The backend's clubs appear with the first search or read of a club.
  void SeedOnce(double now);
  void Seed(double now);

  Database& database;
  const Settings& settings;
  Accounts& accounts;
  SavedData& savedData;
  Mailboxes& mailboxes;
  std::vector<std::string> blockedWords;
  double acceptAfter = 20;  // seconds an application to a club of the backend's waits
};

}  // namespace server
