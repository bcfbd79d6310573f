/*
 * Derives the tournaments from the clock and a fixed schedule, and stores only the members of each
 * group. EventAt turns a time into an event's id and EventNumber an id into its bounds; Join has
 * PlaceInGroup write the member rows, and EventOfGroup leads from a group's name back to its
 * event. Vote adds to a player's stored score, while a rival's row holds a pace from which Score
 * works out the points at each reading. Steps that check and then write rely on the listener
 * answering one request at a time.
 */
#include "server/Tournaments.h"

#include <cmath>

#include "server/Accounts.h"
#include "server/Database.h"

namespace server {
namespace {

constexpr std::string_view RivalPrefix = "rival-";

// The backend's own players. Their names are the same in every language.
constexpr std::string_view RivalNames[] = {"Mirela", "Tobin", "Anouk", "Casimir", "Yuna",
                                           "Hollis", "Petra", "Ilya",  "Sunniva", "Bao"};

// Numbers start at 1: index 0 is "rival-1". RivalCommon takes the 1 off again.
std::string RivalId(std::size_t index) { return fmt::format("{}{}", RivalPrefix, index + 1); }

// Points an hour, from 0.05 to 0.65, the same for a rival in a group whenever it is asked.
double Pace(const std::string& leaderboard, std::size_t index) {
  // std::hash need not give the same value in another run of the program; the pace is therefore
  // worked out once, stored in the rival's row, and read from there by Score. A remainder of 500
  // gives 0.05 + 0.5 * 0.6 = 0.35.
  const std::size_t mix = std::hash<std::string>{}(fmt::format("{}/{}", leaderboard, index));
  return 0.05 + static_cast<double>(mix % 1000) / 1000 * 0.6;
}

std::string Number(double seconds) { return std::to_string(static_cast<std::int64_t>(seconds)); }

}  // namespace

Tournaments::Tournaments(Database& database, const Json& settings) : database(database) {
  schedule.firstStart = settings.value("firstStart", schedule.firstStart);
  schedule.every = settings.value("every", schedule.every);
  // No event outlasts the step to the next, so at most one runs at a time and EventAt need name
  // only one. The step must be read before this line.
  schedule.length = std::min(settings.value("length", schedule.length), schedule.every);
  schedule.capacity = settings.value("capacity", schedule.capacity);
  // At most capacity - 1, which leaves a place for the player who opens the group: a capacity of 4
  // cuts 5 rivals to 3.
  schedule.rivals = std::clamp(settings.value("rivals", schedule.rivals), 0,
                               std::min<int>(std::size(RivalNames), schedule.capacity - 1));
}

Tournaments::Event Tournaments::EventNumber(std::int64_t id) const {
  // Ids count from 1. With the default schedule event 3 starts at 1514764800 + 2 * 302400 =
  // 1515369600 and ends 259200 later, at 1515628800.
  const double start = schedule.firstStart + static_cast<double>(id - 1) * schedule.every;
  return {.id = id, .start = start, .end = start + schedule.length};
}

std::int64_t Tournaments::EventAt(double now) const {
  if (now < schedule.firstStart) return 0;
  // One second before the second start the quotient is just under 1 and the result is 1; at the
  // start it is 2. The event may have ended already, as the default schedule pauses 43200 seconds
  // before each new start, so Current checks the end itself.
  return static_cast<std::int64_t>(std::floor((now - schedule.firstStart) / schedule.every)) + 1;
}

Json Tournaments::Describe(const Event& event) const {
  return {{"id", event.id},
          {"appId", "quimbrell"},
          {"name", fmt::format("Tournament {}", event.id)},
          {"startTime", static_cast<std::int64_t>(event.start)},
          {"endTime", static_cast<std::int64_t>(event.end)}};
}

Json Tournaments::Current(const Request& request) {
  const std::int64_t id = EventAt(request.now);
  if (id < 1 || EventNumber(id).end <= request.now) throw Refusal::NotFound("No tournament is running.");
  return Describe(EventNumber(id));
}

// Before the first start EventAt gives 0, so this describes event 1.
Json Tournaments::Next(const Request& request) { return Describe(EventNumber(EventAt(request.now) + 1)); }

Json Tournaments::Join(const Request& request) {
  const std::int64_t id = static_cast<std::int64_t>(ParseAmount(request.Argument("event"), "eventId"));
  const Event event = EventNumber(id);
  if (id < 1 || request.now < event.start || request.now >= event.end) {
    throw Refusal{403, "event-not-running", "That tournament is not running."};
  }
  const std::string member = request.ObjectBody().at("memberId");
  Accounts::RequireCaller(request, member);
  const std::string leaderboard = PlaceInGroup(event, member, request.now);
  // Read back, as a repeated join must report the time of the first one, not now.
  const auto joined = database.One(
      "SELECT joined FROM tournament_members WHERE leaderboard = ? AND member = ?", {leaderboard, member});
  return {{"eventId", id},
          {"memberType", "users"},
          {"memberId", member},
          {"groupId", std::stoll(leaderboard.substr(leaderboard.find('-') + 1))},
          {"leaderboardId", leaderboard},
          {"joinTime", static_cast<std::int64_t>(std::stod(joined.value_or("0")))}};
}

// A player joins once: a second join finds the first group.
std::string Tournaments::PlaceInGroup(const Event& event, const std::string& player, double now) {
  if (const auto earlier = database.One(
          "SELECT leaderboard FROM tournament_members WHERE event = ? AND member = ?", {event.id, player})) {
    return *earlier;
  }
  // Groups fill one after another, so the one with the latest row is the newest. The count takes
  // in rivals: with 10 places and 5 rivals, the sixth player opens a second group.
  const auto last = database.Run(
      "SELECT leaderboard, count(*) FROM tournament_members WHERE event = ? GROUP BY leaderboard "
      "ORDER BY max(rowid) DESC LIMIT 1",
      {event.id});
  std::string leaderboard;
  if (!last.empty() && std::stoi(last[0][1]) < schedule.capacity) {
    leaderboard = last[0][0];
  } else {
    const auto groups = database.One(
        "SELECT count(DISTINCT leaderboard) FROM tournament_members WHERE event = ?", {event.id});
    // Join reads the group's number from behind the dash: "t12-3" is the third group of event 12.
    leaderboard = fmt::format("t{}-{}", event.id, std::stoll(groups.value_or("0")) + 1);
    for (std::size_t index = 0; index < static_cast<std::size_t>(schedule.rivals); ++index) {
      database.Run("INSERT INTO tournament_members VALUES (?, ?, ?, 0, ?, ?)",
                   {leaderboard, event.id, RivalId(index), now, Pace(leaderboard, index)});
    }
  }
  // The last 0 is the pace, by which Score knows a player and returns the stored points as they
  // are.
  database.Run("INSERT INTO tournament_members VALUES (?, ?, ?, 0, ?, 0)",
               {leaderboard, event.id, player, now});
  return leaderboard;
}

// A rival's score is what its pace has earned from its joining to now, or to the end.
std::int64_t Tournaments::Score(const std::vector<std::string>& row, const Event& event, double now) const {
  // The row must hold member, score, joined and pace in this order, as Members selects them.
  const std::int64_t stored = std::stoll(row[1]);
  const double pace = std::stod(row[3]);
  if (pace <= 0) return stored;
  // Capped at the event's end, so that the final standing no longer moves, and held at 0 should
  // now lie before the joining. A pace of 0.5 gives floor(2.5) = 2 points after five hours.
  const double hours = std::max(0.0, std::min(now, event.end) - std::stod(row[2])) / 3600;
  return stored + static_cast<std::int64_t>(std::floor(pace * hours));
}

Tournaments::Event Tournaments::EventOfGroup(const std::string& leaderboard) {
  const auto id =
      database.One("SELECT event FROM tournament_members WHERE leaderboard = ? LIMIT 1", {leaderboard});
  if (!id) throw Refusal{404, "leaderboard-not-exist", "No such leaderboard."};
  return EventNumber(std::stoll(*id));
}

Json Tournaments::Members(const Request& request) {
  const std::string& leaderboard = request.Argument("leaderboard");
  const Event event = EventOfGroup(leaderboard);
  if (!database.One("SELECT member FROM tournament_members WHERE leaderboard = ? AND member = ?",
                    {leaderboard, request.caller})) {
    throw Refusal::Forbidden("Only its members read a leaderboard.");
  }
  Json members = Json::array();
  for (const auto& row : database.Run(
           "SELECT member, score, joined, pace FROM tournament_members WHERE leaderboard = ? ORDER BY rowid",
           {leaderboard})) {
    members.push_back({{"appuid", row[0]},
                       {"lbid", leaderboard},
                       {"join", Number(std::stod(row[2]))},
                       {"scr", std::to_string(Score(row, event, request.now))},
                       {"sta", request.now < event.end ? "active" : "ended"}});
  }
  return members;
}

Json Tournaments::Vote(const Request& request) {
  const std::string& leaderboard = request.Argument("leaderboard");
  const std::string& member = request.Argument("member");
  if (member != request.caller) throw Refusal::Forbidden("Players add only to their own score.");
  const Event event = EventOfGroup(leaderboard);
  if (request.now >= event.end) throw Refusal{403, "leaderboard-ended", "That tournament has ended."};
  // Read as a whole number only: a fraction would lose its part, and a float beyond range has no conversion.
  const Json points = request.ObjectBody().at("points");
  if (!points.is_number_integer() || points < 0 || points > 1000) {
    throw Refusal::BadBody("\"points\" must be a whole number from 0 to 1000.");
  }
  // Without this check the UPDATE would match no row and the vote would be lost without an error.
  if (!database.One("SELECT member FROM tournament_members WHERE leaderboard = ? AND member = ?",
                    {leaderboard, member})) {
    throw Refusal{404, "member-not-exist", "Join the tournament first."};
  }
  database.Run("UPDATE tournament_members SET score = score + ? WHERE leaderboard = ? AND member = ?",
               {points.get<std::int64_t>(), leaderboard, member});
  const auto row = database.Run(
      "SELECT member, score, joined FROM tournament_members WHERE leaderboard = ? AND member = ?",
      {leaderboard, member});
  return {{"appuid", member},
          {"lbid", leaderboard},
          {"join", Number(std::stod(row[0][2]))},
          {"scr", row[0][1]},
          {"sta", "active"}};
}

bool Tournaments::ShareAGroup(const std::string& reader, const std::string& player) {
  // The event is not asked for, so a group of a past event counts as well.
  return !database
              .Run(
                  "SELECT 1 FROM tournament_members a JOIN tournament_members b ON a.leaderboard = "
                  "b.leaderboard WHERE a.member = ? AND b.member = ? LIMIT 1",
                  {reader, player})
              .empty();
}

bool Tournaments::IsRival(const std::string& player) const {
  if (!player.starts_with(RivalPrefix)) return false;
  const std::string number = player.substr(RivalPrefix.size());
  // The length and digit checks come first because stoul throws on a text without digits or out of
  // range. "rival-10" passes; "rival-0" and "rival-11" do not.
  return !number.empty() && number.size() <= 2 && std::ranges::all_of(number, ::isdigit) &&
         std::stoul(number) >= 1 && std::stoul(number) <= std::size(RivalNames);
}

Json Tournaments::RivalCommon(const std::string& player) const {
  // Call only after IsRival, which ensures an index within the names: "rival-3" gives index 2,
  // level 34 and "Anouk".
  const std::size_t index = std::stoul(player.substr(RivalPrefix.size())) - 1;
  return {{"l", 20 + static_cast<int>(index) * 7}, {"na", RivalNames[index]}};
}

}  // namespace server
