/*
 * Runs the clubs: founding, searching, joining, the message board and counters with tasks. A
 * handler for one club first turns the path into an id with ClanArgument, which also creates the
 * built-in clubs if there are none, then where needed checks the caller's rank with RequireMember,
 * and then reads or writes the database. Joining and being accepted both end in Enter, and
 * departure goes through Leave; these two keep members, requests and owner consistent. Refused
 * input is thrown as a Refusal. The clubs' state lives in the database, and a player has at most
 * one row in clan_members.
 */
#include "server/Clans.h"

#include <random>

#include "server/Accounts.h"
#include "server/Database.h"
#include "server/Mailboxes.h"
#include "server/SavedData.h"
#include "server/Settings.h"

namespace server {
namespace {

// The rank as stored in clan_members.type. Some statements below spell out 1 and 3, so a changed
// value must be changed there too.
constexpr int Owner = 1;
constexpr int User = 2;
constexpr int Moderator = 3;
constexpr int MaxMembers = 30;
constexpr int MaxModerators = 2;
constexpr int DefaultLevel = 39;  // the requirement of a club that names none
constexpr std::size_t MaxSearchResults = 50;
// This limit and the next three count bytes of UTF-8, not characters: 90 bytes hold 30 Chinese
// characters of three bytes.
constexpr std::size_t MaxNameBytes = 90;
constexpr std::size_t MaxDescriptionBytes = 600;
constexpr std::size_t MaxLineBytes = 600;
constexpr std::size_t MaxShortBytes = 16;
constexpr std::size_t MaxTasks = 10;
constexpr double LeaveLineGrace = 120;  // seconds after leaving in which the Leave line may still be posted
constexpr double MaxBoardPage = 500;

const std::set<std::string> JoinMethods = {"open", "by_request", "by_invite"};
const std::set<std::string> Statuses = {"cancelled", "accepted", "rejected", "pending"};
// The fields that a search may filter or sort by. ClubOf must supply each of them, as SearchClubs
// reads them from its result by name.
const std::set<std::string> SearchFields = {"country",   "name",        "score",           "language",
                                            "howToJoin", "memberCount", "lastActivityTime"};
const std::set<std::string> NumericFields = {"score", "memberCount", "lastActivityTime"};
// What members mail to every member's own mailbox; a help notification goes to one member only.
const std::set<std::string> MailToAllTypes = {"ClanSystemMessage", "ClanChatMessage", "ClanRewardMessage"};

// Marks a player id as one of the backend's own. SeedId and SeedIndex translate between such ids
// and positions in SeedMembers.
constexpr std::string_view SeedPrefix = "clubber-";

// The backend's own players and clubs. Names and lines are their own words, the same in every language.
struct SeedMember {
  const char* name;
  int level;
};

// The position is the identity: the first entry is clubber-1. SeedClubs refers to positions and
// the database keeps the ids, so new entries belong at the end; more than 99 would not fit the two
// digits that SeedIndex accepts.
constexpr SeedMember SeedMembers[] = {
    {"Odile", 212}, {"Ferran", 150}, {"Kiri", 96},     {"Matteo", 131},  {"Linnea", 77},     {"Ravi", 64},
    {"小雨", 86},   {"阿杰", 132},   {"Saoirse", 180}, {"Emeka", 88},    {"Hana", 143},      {"Jonas", 55},
    {"晓晓", 104},  {"Hugo", 263},   {"Mei", 240},     {"Lucía", 201},   {"Zhao Lei", 144},  {"Priya", 158},
    {"Lin", 176},   {"Wen", 120},    {"Tomasz", 47},   {"Aiko", 99},     {"Nadia", 61},      {"Oskar", 73},
    {"Basile", 84}, {"Idris", 52},   {"Greta", 66},    {"Teo", 109},     {"Yara", 91},       {"Ansel", 58},
    {"Noor", 127},  {"Felix", 70},   {"Rosa", 45},     {"Daan", 83},     {"Ines", 49},       {"Kofi", 112},
    {"Vera", 68},   {"Sami", 137},   {"Elin", 101},    {"Chen Yu", 118}, {"Marguerite", 74}, {"Bram", 93},
    {"Suvi", 57},   {"Dario", 121},  {"Amara", 80},    {"Keanu", 62},    {"Olga", 140},      {"Pim", 48},
    {"Rania", 95},
};

struct SeedLine {
  int member;  // index into the club's members
  const char* text;
};

struct SeedClub {
  const char* name;
  const char* description;
  const char* howToJoin;
  const char* language;
  int level;
  const char* emblem;
  std::vector<int> members;  // indexes of SeedMembers; the first is the owner, the next two moderators
  std::vector<SeedLine> lines;
};

const std::vector<SeedClub>& SeedClubs() {
  static const std::vector<SeedClub> clubs = [] {
    std::vector<int> everyone;
    // Positions 19 to 48 make 30 members, which is MaxMembers, so this club refuses newcomers as
    // full.
    for (int i = 19; i < 49; ++i) everyone.push_back(i);
    return std::vector<SeedClub>{
        {"Morning Crumbs",
         "Friendly bakers, daily lives. 每天互送体力，欢迎加入！",
         "open",
         "zh",
         DefaultLevel,
         R"({"0":"3","1":"2","2":"5"})",
         {0, 1, 2, 3, 4, 5, 6, 7},
         {{0, "Welcome, everyone! Ask for lives whenever you run out."},
          {2, "早上好！谁需要体力？"},
          {3, "Level 212 took me nine tries 😅"},
          {4, "试试把彩虹和炸弹换在一起，超好用"},
          {1, "Thanks for the lives, all of you!"},
          {6, "新来的朋友欢迎～"},
          {5, "The new café area looks lovely"}}},
        {"Teapot Society",
         "Tea, cake and patience. Apply and we let you in. 申请即可加入。",
         "by_request",
         "zh",
         DefaultLevel,
         R"({"0":"7","1":"4","2":"9"})",
         {8, 9, 10, 11, 12},
         {{0, "We read every application, promise 🍵"},
          {1, "Who is stuck on the ice levels?"},
          {4, "我！冰块太难了"},
          {2, "Save your hammers for the last ice block"}}},
        {"Full House",
         "Every seat taken. Try again another day!",
         "open",
         "en",
         DefaultLevel,
         R"({"0":"12","1":"9","2":"12"})",
         everyone,
         {{0, "We are full again, thanks everyone!"}, {3, "GG on the weekly event"}, {7, "Lives sent 💖"}}},
        {"Star Chefs",
         "Only for level 100 and above. 仅限100级以上。",
         "open",
         "en",
         100,
         R"({"0":"1","1":"8","2":"2"})",
         {13, 14, 15, 16, 17, 18},
         {{0, "Level 263 cleared!"}, {1, "恭喜！"}, {2, "Anyone need a life before the event ends?"}}},
    };
  }();
  return clubs;
}

std::string SeedId(std::size_t index) { return fmt::format("{}{}", SeedPrefix, index + 1); }

// The inverse of SeedId: clubber-1 gives 0 and clubber-49 gives 48, while clubber-0 and clubber-50
// give nothing. A player id without the prefix gives nothing either.
std::optional<std::size_t> SeedIndex(const std::string& player) {
  if (!player.starts_with(SeedPrefix)) return std::nullopt;
  const std::string number = player.substr(SeedPrefix.size());
  // One or two digits reach std::stoul, so it can neither throw nor overflow.
  if (number.empty() || number.size() > 2 || !std::ranges::all_of(number, ::isdigit)) return std::nullopt;
  const std::size_t index = std::stoul(number);
  if (index < 1 || index > std::size(SeedMembers)) return std::nullopt;
  return index - 1;
}

bool IsSeed(const std::string& player) { return SeedIndex(player).has_value(); }

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Seconds, a dot and three digits of milliseconds: 1700000000007 becomes 1700000000.007. Without
// the padding it would end in .7, and as a cursor in Messages it would mean another line.
std::string MessageId(std::int64_t milliseconds) {
  return fmt::format("{}.{:03}", milliseconds / 1000, milliseconds % 1000);
}

std::int64_t Whole(double seconds) { return static_cast<std::int64_t>(std::floor(seconds)); }

// Returns a reference into `body`, so the body must outlive it. The type must match exactly:
// nlohmann::json keeps signed and unsigned integers as different types, which is why whole numbers
// go through IntMember.
const Json& Field(const Json& body, const char* key, Json::value_t type) {
  if (!body.contains(key) || body[key].type() != type) {
    throw Refusal::BadBody(fmt::format("\"{}\" is missing or of the wrong kind.", key));
  }
  return body[key];
}

std::string TextMember(const Json& body, const char* key, std::size_t maxBytes) {
  const std::string text = Field(body, key, Json::value_t::string);
  if (text.size() > maxBytes) throw Refusal::BadBody(fmt::format("\"{}\" is too long.", key));
  return text;
}

// Accepts signed and unsigned integers but no 2.0, and compares with the bounds of int before
// narrowing: 3000000000 is refused.
int IntMember(const Json& body, const char* key) {
  if (!body.contains(key) || !body[key].is_number_integer()) {
    throw Refusal::BadBody(fmt::format("\"{}\" must be a whole number.", key));
  }
  const auto value = body[key].get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw Refusal::BadBody(fmt::format("\"{}\" is out of range.", key));
  }
  return static_cast<int>(value);
}

// The level needed to join; a record without a usable one counts as level 39. CheckClubBody stores
// an empty object when the owner names no level, so that case is ordinary.
int ClanLevel(const Json& record) {
  if (record.contains("requirements") && record["requirements"].is_object() &&
      record["requirements"].contains("level") && record["requirements"]["level"].is_number_integer()) {
    return record["requirements"]["level"];
  }
  return DefaultLevel;
}

// An emblem is a flat object from part ("0" background, "1" frame, "2" icon) to a picture number.
void CheckEmblem(const std::string& text) {
  if (text.empty()) return;
  // The false turns parse errors into a discarded value, which is no object, so the next line
  // refuses broken text too.
  const Json emblem = Json::parse(text, nullptr, false);
  if (!emblem.is_object() || emblem.size() > 3) throw Refusal::BadRequest("The emblem is no emblem.");
  // The number of pictures for each part, by its key: {"1":"9"} passes and {"1":"10"} is refused,
  // as part 1 has nine.
  constexpr int counts[] = {12, 9, 12};
  for (const auto& [key, value] : emblem.items()) {
    if (key != "0" && key != "1" && key != "2") throw Refusal::BadRequest("The emblem has an unknown part.");
    const std::string number = value.is_string() ? value.get<std::string>() : "";
    if (number.empty() || number.size() > 2 || !std::ranges::all_of(number, ::isdigit) ||
        std::stoi(number) < 1 || std::stoi(number) > counts[key[0] - '0']) {
      throw Refusal::BadRequest("The emblem names no picture.");
    }
  }
}

Refusal NotMember() { return {403, "not-member", "The player is not a member of that club."}; }
Refusal NoClub() { return {404, "invalid-clan-id", "No such club."}; }

}  // namespace

Clans::Clans(Database& database, const Settings& settings, Accounts& accounts, SavedData& savedData,
             Mailboxes& mailboxes)
    : database(database), settings(settings), accounts(accounts), savedData(savedData), mailboxes(mailboxes) {
  const Json& clubs = settings.clubs;
  // Lowered once here because CheckText compares them with lowered text.
  for (const Json& word : clubs.value("blockedWords", Json::array())) blockedWords.push_back(Lower(word));
  acceptAfter = clubs.value("acceptAfter", acceptAfter);
}

// Reading the state.

std::int64_t Clans::ClanArgument(const Request& request) {
  // Comes first so that a fresh database has clubs by the time one is looked up.
  SeedOnce(request.now);
  const std::string& text = request.Argument("clan");
  // Twelve digits fit std::int64_t, so std::stoll cannot overflow. Malformed ids get the same
  // refusal as unknown ones.
  if (text.empty() || text.size() > 12 || !std::ranges::all_of(text, ::isdigit)) throw NoClub();
  const std::int64_t clan = std::stoll(text);
  if (!database.One("SELECT id FROM clans WHERE id = ?", {clan})) throw NoClub();
  return clan;
}

// Reads a single row, relying on the rule that a player has one club at most. Create, AddMember,
// AnswerRequest and Settle ask here before a player is added, and the statements that name only
// the player depend on the rule too.
std::optional<Clans::Membership> Clans::MembershipOf(const std::string& player) {
  const auto rows = database.Run("SELECT clan, type FROM clan_members WHERE player = ?", {player});
  if (rows.empty()) return std::nullopt;
  return Membership{std::stoll(rows[0][0]), std::stoi(rows[0][1])};
}

Clans::Membership Clans::RequireMember(const Request& request, std::int64_t clan) {
  const auto membership = MembershipOf(request.caller);
  if (!membership || membership->clan != clan) throw NotMember();
  return *membership;
}

int Clans::MemberCount(std::int64_t clan) {
  return std::stoi(database.One("SELECT count(*) FROM clan_members WHERE clan = ?", {clan}).value_or("0"));
}

bool Clans::ShareAClub(const std::string& one, const std::string& other) {
  const auto first = MembershipOf(one);
  const auto second = MembershipOf(other);
  return first && second && first->clan == second->clan;
}

// Joins the stored record with what is worked out on reading: the id, the number of members and
// the time of last activity. Those three need no upkeep in the record. The same object serves as
// the answer and as what searches filter.
Json Clans::ClubOf(std::int64_t clan) {
  const auto rows = database.Run("SELECT record, active FROM clans WHERE id = ?", {clan});
  if (rows.empty()) throw NoClub();
  Json club = {{"id", clan}};
  club.update(Json::parse(rows[0][0]));
  club["memberCount"] = MemberCount(clan);
  club["lastActivityTime"] = static_cast<std::int64_t>(std::stod(rows[0][1]));
  return club;
}

Json Clans::CommonOf(const std::string& player) {
  if (const auto seed = SeedIndex(player)) {
    return {{"na", SeedMembers[*seed].name}, {"l", SeedMembers[*seed].level}};
  }
  // Only what a club shows of its members: no devices, tokens or payments. Any client may save its Common, so
  // a name that is not text or a level that is not a whole number is left out rather than passed on.
  const Json common = savedData.Load(player, "Common");
  Json shown = Json::object();
  if (common.contains("na") && common["na"].is_string()) shown["na"] = common["na"];
  for (const char* key : {"l", "tl"}) {
    if (common.contains(key) && common[key].is_number_integer()) shown[key] = common[key];
  }
  return shown;
}

int Clans::LevelOf(const std::string& player) {
  const Json common = CommonOf(player);
  return common.contains("l") && common["l"].is_number_integer() ? common["l"].get<int>() : 0;
}

// Expects the columns player, clan, type, joined, score, phase in this order; each SELECT that
// feeds it must list them so.
Json Clans::MemberRecord(const std::vector<std::string>& row) const {
  return {{"clanId", std::stoll(row[1])},   {"userId", row[0]},           {"type", std::stoi(row[2])},
          {"joinTime", std::stoll(row[3])}, {"score", std::stoi(row[4])}, {"phase", std::stoi(row[5])}};
}

// Expects the columns id, clan, player, created, status in this order, with the club before the
// player, the reverse of MemberRecord.
Json Clans::RequestRecord(const std::vector<std::string>& row) const {
  return {{"id", std::stoll(row[0])},
          {"clanId", std::stoll(row[1])},
          {"userId", row[2]},
          {"createTime", std::stoll(row[3])},
          {"status", row[4]}};
}

// The match is by substring, so a blocked word is found inside a longer one as well.
void Clans::CheckText(const std::string& text) const {
  const std::string lower = Lower(text);
  for (const std::string& word : blockedWords) {
    // An empty word would be found in any text and block everything, so it is skipped.
    if (!word.empty() && lower.find(word) != std::string::npos)
      throw Refusal{400, "bad-words", "Mind the words."};
  }
}

// The fields of a club that its owner chooses, read into `record`.
void Clans::CheckClubBody(const Json& body, Json& record) const {
  const std::string name = TextMember(body, "name", MaxNameBytes);
  if (name.find_first_not_of(" \t\r\n") == std::string::npos) throw Refusal::BadBody("A club needs a name.");
  const std::string description =
      body.contains("description") ? TextMember(body, "description", MaxDescriptionBytes) : "";
  const std::string howToJoin = TextMember(body, "howToJoin", MaxShortBytes);
  if (!JoinMethods.contains(howToJoin)) throw Refusal::BadBody("Unknown \"howToJoin\".");
  const std::string emblem = body.contains("emblem") ? TextMember(body, "emblem", MaxLineBytes) : "";
  CheckEmblem(emblem);
  Json requirements = Json::object();
  if (body.contains("requirements")) {
    const Json& given = Field(body, "requirements", Json::value_t::object);
    for (const auto& [key, value] : given.items()) {
      if (key != "level") throw Refusal::BadBody("Unknown requirement.");
      const int level = IntMember(given, "level");
      if (level < 0 || level > 10000) throw Refusal::BadBody("That level is out of range.");
      requirements["level"] = level;
    }
  }
  CheckText(name);
  CheckText(description);
  // Overwrites these fields and leaves others, such as the score, as they are. An optional field
  // that the body leaves out goes back to its default even on an update: no description means an
  // empty one.
  record["name"] = name;
  record["description"] = description;
  record["emblem"] = emblem;
  record["country"] =
      body.contains("country") ? TextMember(body, "country", MaxShortBytes) : settings.country;
  record["language"] = body.contains("language") ? TextMember(body, "language", MaxShortBytes) : "";
  record["howToJoin"] = howToJoin;
  record["requirements"] = requirements;
}

// Clubs.

Json Clans::Create(const Request& request) {
  if (MembershipOf(request.caller))
    throw Refusal{403, "already-have-clan", "The player is in a club already."};
  // Set here since the owner's body does not decide them: CheckClubBody ignores a score that a
  // client sends.
  Json record = {{"score", 0}, {"totalScore", 0}};
  CheckClubBody(request.ObjectBody(), record);
  database.Run("INSERT INTO clans (record, seeded, active) VALUES (?, 0, ?)", {ToText(record), request.now});
  // Must follow the insert directly: last_insert_rowid() names the latest insert of the
  // connection, and the next statement makes another.
  const std::int64_t clan = std::stoll(database.One("SELECT last_insert_rowid()").value_or("0"));
  database.Run("INSERT INTO clan_members VALUES (?, ?, ?, ?, 0, 0)",
               {request.caller, clan, std::int64_t{Owner}, Whole(request.now)});
  // A founder has a club, so open applications elsewhere are withdrawn; otherwise they would stay
  // in the lists of clubs that can no longer accept them.
  database.Run("UPDATE clan_requests SET status = 'cancelled' WHERE player = ? AND status = 'pending'",
               {request.caller});
  return ClubOf(clan);
}

Json Clans::Read(const Request& request) { return ClubOf(ClanArgument(request)); }

// The stored record is read first and passed through CheckClubBody, so that the scores survive the
// edit.
Json Clans::Update(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  if (RequireMember(request, clan).type != Owner) throw Refusal::Forbidden("Only the owner edits the club.");
  Json record = Json::parse(database.One("SELECT record FROM clans WHERE id = ?", {clan}).value());
  CheckClubBody(request.ObjectBody(), record);
  database.Run("UPDATE clans SET record = ?, active = ? WHERE id = ?", {ToText(record), request.now, clan});
  return ClubOf(clan);
}

Json Clans::Touch(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  RequireMember(request, clan);
  database.Run("UPDATE clans SET active = ? WHERE id = ?", {request.now, clan});
  return Json::object();
}

Json Clans::LeagueHistory(const Request& request) {
  ClanArgument(request);
  return {{"items", Json::array()}};
}

// Without a club the answer is empty but successful: a refusal would look like a failed read, and a player
// who was removed would never learn it.
Json Clans::PlayerClan(const Request& request) {
  const auto membership = MembershipOf(request.caller);
  return membership ? ClubOf(membership->clan) : Json::object();
}

// Lists the caller's open applications, with the club of each if asked. ClubOf refuses when a club
// is gone, which Leave prevents by cancelling the open applications to a club that it deletes.
Json Clans::PlayerRequests(const Request& request) {
  const bool extend = request.Query("extend") == "1";
  Json items = Json::array();
  for (const auto& row : database.Run("SELECT id, clan, player, created, status FROM clan_requests "
                                      "WHERE player = ? AND status = 'pending' ORDER BY id",
                                      {request.caller})) {
    Json item = {{"request", RequestRecord(row)}};
    if (extend) item["data"] = ClubOf(std::stoll(row[1]));
    items.push_back(std::move(item));
  }
  return {{"items", std::move(items)}};
}

// Searches.

// The clubs that meet every condition and whose level the player has, in the order asked for.
Json Clans::SearchClubs(const Json& filters, const Request& request, const std::set<std::int64_t>& taken,
                        std::size_t limit) {
  // Search passes on a discarded value when its text is no JSON; that is no array and so is
  // refused here.
  if (!filters.is_array()) throw Refusal::BadRequest("\"filter\" must be a list.");
  struct Condition {
    std::string field, op, value;
  };
  // Conditions are checked in full before the first club is read, so a bad one is refused even
  // where no club would be tested.
  std::vector<Condition> conditions;
  for (const Json& filter : filters) {
    if (!filter.is_object()) throw Refusal::BadRequest("A condition must be an object.");
    Condition condition{TextMember(filter, "name", 32), TextMember(filter, "op", 16),
                        TextMember(filter, "value", 200)};
    if (!SearchFields.contains(condition.field)) throw Refusal::BadRequest("Unknown field.");
    if (condition.op != "eq" && condition.op != "ne" && condition.op != "lt" && condition.op != "gt" &&
        condition.op != "contains") {
      throw Refusal::BadRequest("Unknown operator.");
    }
    // Called for its check of the text, which std::stod converts below; the result is not kept.
    if (NumericFields.contains(condition.field)) ParseAmount(condition.value, condition.field);
    conditions.push_back(std::move(condition));
  }

  std::optional<int> level;
  // `info` is a JSON object, such as {"level":50}. With a level, clubs that require more are left
  // out; without one, the level plays no part.
  if (const std::string info = request.Query("info"); !info.empty()) {
    const Json parsed = Json::parse(info, nullptr, false);
    if (!parsed.is_object()) throw Refusal::BadRequest("\"info\" must be an object.");
    if (parsed.contains("level")) level = IntMember(parsed, "level");
  }

  std::string orderField = "name";
  bool descending = false;
  // The form is field:direction, such as score:DESC; a bare field sorts ascending, and without the
  // parameter the order is by name.
  if (const std::string order = request.Query("_orderBy"); !order.empty()) {
    const std::size_t colon = order.find(':');
    orderField = order.substr(0, colon);
    const std::string direction = colon == std::string::npos ? "ASC" : order.substr(colon + 1);
    if (!SearchFields.contains(orderField) || (direction != "ASC" && direction != "DESC")) {
      throw Refusal::BadRequest("Unknown order.");
    }
    descending = direction == "DESC";
  }

  std::vector<Json> found;
  for (const auto& row : database.Run("SELECT id FROM clans ORDER BY id")) {
    const std::int64_t id = std::stoll(row[0]);
    if (taken.contains(id)) continue;
    Json club = ClubOf(id);
    if (level && ClanLevel(club) > *level) continue;
    const bool meets = std::ranges::all_of(conditions, [&](const Condition& condition) {
      const Json& value = club[condition.field];
      if (NumericFields.contains(condition.field)) {
        const double have = value.get<double>();
        const double want = std::stod(condition.value);
        if (condition.op == "eq") return have == want;
        if (condition.op == "ne") return have != want;
        if (condition.op == "lt") return have < want;
        if (condition.op == "gt") return have > want;
        // `contains` on a number looks at its decimal digits: 12 is found in 3125.
        return std::to_string(static_cast<std::int64_t>(have)).find(condition.value) != std::string::npos;
      }
      const std::string have = value.is_string() ? value.get<std::string>() : "";
      // Text is compared byte by byte and with regard to case; `contains` alone lowers both sides
      // first.
      if (condition.op == "eq") return have == condition.value;
      if (condition.op == "ne") return have != condition.value;
      if (condition.op == "lt") return have < condition.value;
      if (condition.op == "gt") return have > condition.value;
      return Lower(have).find(Lower(condition.value)) != std::string::npos;
    });
    if (meets) found.push_back(std::move(club));
  }
  // Stable, so clubs with equal keys stay in the order of their ids in both directions.
  std::ranges::stable_sort(found, [&](const Json& a, const Json& b) {
    return descending ? b[orderField] < a[orderField] : a[orderField] < b[orderField];
  });
  // Shuffling follows the sort and replaces its order, and precedes the cut, so that any club
  // found may be among the first `limit`. The seed is the time in whole seconds, so calls within
  // one second get the same order of the same clubs.
  if (request.Query("random") == "1") {
    std::mt19937 shuffle(static_cast<std::uint32_t>(Whole(request.now)));
    std::ranges::shuffle(found, shuffle);
  }
  if (found.size() > limit) found.resize(limit);
  return Json(found);
}

Json Clans::Search(const Request& request) {
  SeedOnce(request.now);
  const std::string filter = request.Query("filter");
  Json filters = filter.empty() ? Json::array() : Json::parse(filter, nullptr, false);
  if (!request.Query("groupid").empty()) filters = Json::array();  // league groups are not kept here
  return {{"items", SearchClubs(filters, request, {}, MaxSearchResults)}};
}

// Each group takes up to its count of clubs that no group before it took; a filler group then tops the answer
// up to the total that all groups asked for.
Json Clans::MultiSearch(const Request& request) {
  SeedOnce(request.now);
  const Json groups = Json::parse(request.Query("filterlist"), nullptr, false);
  if (!groups.is_array() || groups.size() > 20) throw Refusal::BadRequest("\"filterlist\" must be a list.");
  std::set<std::int64_t> taken;
  Json items = Json::array();
  std::size_t wanted = 0;
  // Appends clubs to the answer and notes their ids at once, so that later calls pass them over.
  const auto take = [&](const Json& group, std::size_t count) {
    for (Json& club : SearchClubs(group.value("filter", Json::array()), request, taken, count)) {
      taken.insert(club["id"].get<std::int64_t>());
      items.push_back(std::move(club));
    }
  };
  for (const Json& group : groups) {
    if (!group.is_object()) throw Refusal::BadRequest("A group must be an object.");
    // The game leaves out a count of 0, as it does every member that holds 0.
    const int count = group.contains("count") ? IntMember(group, "count") : 0;
    if (count < 0 || count > static_cast<int>(MaxSearchResults)) throw Refusal::BadRequest("Bad count.");
    // Counts what was asked for, not what was found: groups of 5 and 3 that yield 5 and 1 leave
    // room for 2, which a filler may take.
    wanted += count;
    take(group, count);
  }
  // A second pass, because the shortfall is known only after each group has had its turn. A filler
  // group with a count of 0 takes nothing until here.
  for (const Json& group : groups) {
    if (items.size() >= wanted) break;
    if (group.contains("filler") && IntMember(group, "filler") == 1) take(group, wanted - items.size());
  }
  return {{"items", std::move(items)}};
}

// Members.

Json Clans::Members(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const bool withCommon = request.Query("schema") == "Common";
  Json items = Json::array();
  for (const auto& row : database.Run("SELECT player, clan, type, joined, score, phase FROM clan_members "
                                      "WHERE clan = ? ORDER BY joined, rowid",
                                      {clan})) {
    Json item = {{"member", MemberRecord(row)}};
    if (withCommon) item["data"] = CommonOf(row[0]);
    items.push_back(std::move(item));
  }
  return {{"items", std::move(items)}};
}

Json Clans::Member(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const auto rows = database.Run(
      "SELECT player, clan, type, joined, score, phase FROM clan_members WHERE clan = ? AND player = ?",
      {clan, request.Argument("member")});
  if (rows.empty()) throw Refusal{404, "invalid-user-id", "No such member."};
  return MemberRecord(rows[0]);
}

// Sends a notice to one player's mailbox and skips built-in members. Enter passes 0 as `subType`
// to those who were in the club already, and Settle passes 3 to the newcomer.
void Clans::MailSystem(std::int64_t clan, const std::string& receiver, const std::string& actor, int subType,
                       double now) {
  if (IsSeed(receiver)) return;
  const Json payload = {{"aId", actor}, {"cid", clan}, {"mes", ""}, {"st", subType}};
  mailboxes.Deliver(receiver, actor, "ClanSystemMessage", ToText(payload), now);
}

// Makes the player a member and brings the rest into line. It checks nothing itself: callers make
// sure first that the player has no club and that there is room. `actor` is whoever let the player
// in, or the player on a plain join.
void Clans::Enter(std::int64_t clan, const std::string& player, double now, const std::string& actor) {
  database.Run("INSERT INTO clan_members VALUES (?, ?, ?, ?, 0, 0)",
               {player, clan, std::int64_t{User}, Whole(now)});
  // Must run before the next statement, which would cancel this application along with the others
  // and leave none to accept.
  database.Run(
      "UPDATE clan_requests SET status = 'accepted' WHERE player = ? AND clan = ? AND status = 'pending'",
      {player, clan});
  database.Run("UPDATE clan_requests SET status = 'cancelled' WHERE player = ? AND status = 'pending'",
               {player});
  database.Run("DELETE FROM clan_departures WHERE clan = ? AND player = ?", {clan, player});
  database.Run("UPDATE clans SET active = ? WHERE id = ?", {now, clan});
  for (const auto& row :
       database.Run("SELECT player FROM clan_members WHERE clan = ? ORDER BY joined", {clan})) {
    // The newcomer and the actor know already. On a plain join both are the same player.
    if (row[0] != player && row[0] != actor) MailSystem(clan, row[0], actor, 0, now);
  }
}

// Serves two cases, told apart by who is named: the caller joins an open club, or the owner or a
// moderator accepts an applicant. The rules on how to join and on the level apply to the first; in
// the second the pending application takes their place, and Apply has checked the level.
Json Clans::AddMember(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const std::string player = TextMember(request.ObjectBody(), "userId", 64);
  const Json club = ClubOf(clan);
  const bool isJoin = player == request.caller;
  // Seed adds no rows to players, so built-in members would fail this check.
  if (!isJoin && !IsSeed(player)) accounts.RequireKnown(player);
  if (!isJoin) {
    const Membership actor = RequireMember(request, clan);
    if (actor.type != Owner && actor.type != Moderator)
      throw Refusal::Forbidden("Only the owner and moderators accept.");
    if (!database.One("SELECT id FROM clan_requests WHERE clan = ? AND player = ? AND status = 'pending'",
                      {clan, player})) {
      throw Refusal{404, "no-request-found", "That player has not applied."};
    }
  }
  if (MembershipOf(player)) throw Refusal{403, "already-have-clan", "The player is in a club already."};
  if (MemberCount(clan) >= MaxMembers) throw Refusal{403, "clan-is-full", "The club is full."};
  if (isJoin) {
    if (club["howToJoin"] != "open") throw Refusal{403, "must-send-request", "This club admits by request."};
    if (LevelOf(player) < ClanLevel(club))
      throw Refusal{403, "not-meet-requirements", "The level is too low."};
  }
  Enter(clan, player, request.now, request.caller);
  return MemberRecord(database.Run(
      "SELECT player, clan, type, joined, score, phase FROM clan_members WHERE player = ?", {player})[0]);
}

// Takes a player out of the club and settles what follows: the departure is noted, an empty club
// is deleted, and an owner is replaced. Does nothing for a player who is not in that club.
void Clans::Leave(std::int64_t clan, const std::string& player, double now) {
  // The rank is read before the row is deleted, as the question of a new owner depends on it.
  const auto rows =
      database.Run("SELECT type FROM clan_members WHERE player = ? AND clan = ?", {player, clan});
  if (rows.empty()) return;
  database.Run("DELETE FROM clan_members WHERE player = ?", {player});
  // Lets PostMessage accept the player's Leave line for LeaveLineGrace seconds after this moment.
  database.Run("REPLACE INTO clan_departures VALUES (?, ?, ?)", {clan, player, now});
  if (MemberCount(clan) == 0) {
    database.Run("DELETE FROM clans WHERE id = ?", {clan});
    database.Run("UPDATE clan_requests SET status = 'cancelled' WHERE clan = ? AND status = 'pending'",
                 {clan});
    database.Run("DELETE FROM clan_counters WHERE clan = ?", {clan});
    database.Run("DELETE FROM clan_messages WHERE clan = ?", {clan});
    database.Run("DELETE FROM clan_departures WHERE clan = ?", {clan});
    return;
  }
  if (std::stoi(rows[0][0]) != Owner) return;
  // The senior moderator takes over, else the senior member.
  const auto heir = database.One(
      "SELECT player FROM clan_members WHERE clan = ? ORDER BY type = 3 DESC, joined, rowid LIMIT 1", {clan});
  // There is an heir, as the count above was not 0. The comparison `type = 3` yields 1 for
  // moderators, so they sort first, and then whoever joined earliest.
  database.Run("UPDATE clan_members SET type = 1 WHERE player = ?", {heir.value()});
}

Json Clans::RemoveMember(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const Membership actor = RequireMember(request, clan);
  const std::string& player = request.Argument("member");
  const auto rows = database.Run(
      "SELECT player, clan, type, joined, score, phase FROM clan_members WHERE clan = ? AND player = ?",
      {clan, player});
  if (rows.empty()) throw Refusal{404, "invalid-user-id", "No such member."};
  if (player != request.caller && actor.type != Owner)
    throw Refusal::Forbidden("Only the owner removes members.");
  // Built before Leave, which deletes the row.
  const Json removed = MemberRecord(rows[0]);
  Leave(clan, player, request.now);
  return removed;
}

Json Clans::SetMemberType(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  if (RequireMember(request, clan).type != Owner)
    throw Refusal::Forbidden("Only the owner promotes and demotes.");
  const std::string& player = request.Argument("member");
  // Without this the owner could step down and leave the club with no owner.
  if (player == request.caller) throw Refusal::Forbidden("The owner stays the owner.");
  const int type = IntMember(request.ObjectBody(), "value");
  if (type != User && type != Moderator) throw Refusal::BadBody("A member becomes a moderator or a member.");
  const auto current =
      database.One("SELECT type FROM clan_members WHERE clan = ? AND player = ?", {clan, player});
  if (!current) throw Refusal{404, "invalid-user-id", "No such member."};
  // The limit is tested only for a real promotion. Setting one of two existing moderators to
  // moderator would otherwise be refused, although the count stays two.
  if (type == Moderator && std::stoi(*current) != Moderator &&
      std::stoi(
          database.One("SELECT count(*) FROM clan_members WHERE clan = ? AND type = 3", {clan}).value()) >=
          MaxModerators) {
    throw Refusal::Forbidden("A club has two moderators at most.");
  }
  database.Run("UPDATE clan_members SET type = ? WHERE player = ?", {std::int64_t{type}, player});
  return MemberRecord(database.Run(
      "SELECT player, clan, type, joined, score, phase FROM clan_members WHERE player = ?", {player})[0]);
}

Json Clans::SetMemberPhase(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const Membership actor = RequireMember(request, clan);
  const std::string& player = request.Argument("member");
  if (player != request.caller && actor.type != Owner)
    throw Refusal::Forbidden("Only the owner sets another's phase.");
  const int phase = IntMember(request.ObjectBody(), "value");
  if (!database.One("SELECT type FROM clan_members WHERE clan = ? AND player = ?", {clan, player})) {
    throw Refusal{404, "invalid-user-id", "No such member."};
  }
  database.Run("UPDATE clan_members SET phase = ? WHERE player = ?", {std::int64_t{phase}, player});
  return MemberRecord(database.Run(
      "SELECT player, clan, type, joined, score, phase FROM clan_members WHERE player = ?", {player})[0]);
}

// Requests to join.

Json Clans::Requests(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const Membership actor = RequireMember(request, clan);
  if (actor.type != Owner && actor.type != Moderator)
    throw Refusal::Forbidden("Only the owner and moderators see requests.");
  const bool withCommon = request.Query("schema") == "Common";
  Json items = Json::array();
  for (const auto& row : database.Run("SELECT id, clan, player, created, status FROM clan_requests "
                                      "WHERE clan = ? AND status = 'pending' ORDER BY id",
                                      {clan})) {
    Json item = {{"request", RequestRecord(row)}};
    if (withCommon) item["data"] = CommonOf(row[2]);
    items.push_back(std::move(item));
  }
  return {{"items", std::move(items)}};
}

// Files an application and leaves the answer to AnswerRequest, AddMember or, for the built-in
// clubs, Settle. The caller's level is checked now, not when the application is accepted.
Json Clans::Apply(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  if (TextMember(request.ObjectBody(), "userId", 64) != request.caller) {
    throw Refusal::Forbidden("Players apply for themselves.");
  }
  const Json club = ClubOf(clan);
  if (MembershipOf(request.caller))
    throw Refusal{403, "already-have-clan", "The player is in a club already."};
  // Open clubs take applications as well; by_invite is the one method that refuses them.
  if (club["howToJoin"] == "by_invite") throw Refusal::Forbidden("This club admits by invitation only.");
  if (MemberCount(clan) >= MaxMembers) throw Refusal{403, "clan-is-full", "The club is full."};
  if (LevelOf(request.caller) < ClanLevel(club))
    throw Refusal{403, "not-meet-requirements", "The level is too low."};
  // One pending application per player and club, so acceptance settles a single row.
  if (database.One("SELECT id FROM clan_requests WHERE clan = ? AND player = ? AND status = 'pending'",
                   {clan, request.caller})) {
    throw Refusal{403, "already-have-request", "The player has applied already."};
  }
  database.Run("INSERT INTO clan_requests (clan, player, created, status) VALUES (?, ?, ?, 'pending')",
               {clan, request.caller, Whole(request.now)});
  return RequestRecord(
      database.Run("SELECT id, clan, player, created, status FROM clan_requests WHERE id = "
                   "last_insert_rowid()")[0]);
}

// An applicant may withdraw, and the owner or a moderator may accept or reject. A repeat of the
// same answer returns the request unchanged, so two moderators who both accept do not get an
// error.
Json Clans::AnswerRequest(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const std::string& idText = request.Argument("request");
  if (idText.empty() || idText.size() > 12 || !std::ranges::all_of(idText, ::isdigit)) {
    throw Refusal{404, "no-request-found", "No such request."};
  }
  const std::string status = TextMember(request.ObjectBody(), "status", 16);
  if (!Statuses.contains(status) || status == "pending") throw Refusal::BadBody("Unknown \"status\".");
  const auto rows =
      database.Run("SELECT id, clan, player, created, status FROM clan_requests WHERE id = ? AND clan = ?",
                   {std::stoll(idText), clan});
  if (rows.empty()) throw Refusal{404, "no-request-found", "No such request."};
  const std::string& player = rows[0][2];
  if (player == request.caller) {
    if (status != "cancelled") throw Refusal::Forbidden("An applicant may only withdraw.");
  } else {
    const Membership actor = RequireMember(request, clan);
    if (actor.type != Owner && actor.type != Moderator)
      throw Refusal::Forbidden("Only the owner and moderators answer.");
    if (status == "cancelled") throw Refusal::Forbidden("Only the applicant withdraws.");
  }
  if (rows[0][4] != "pending") {
    if (rows[0][4] == status) return RequestRecord(rows[0]);  // answered already
    throw Refusal{404, "no-request-found", "That request has been answered."};
  }
  if (status == "accepted") {
    // Things may have changed since the application, so club and room are tested again.
    if (MembershipOf(player)) throw Refusal{403, "already-have-clan", "The player is in a club already."};
    if (MemberCount(clan) >= MaxMembers) throw Refusal{403, "clan-is-full", "The club is full."};
    // Enter sets the status itself; the other outcomes change nothing but the row.
    Enter(clan, player, request.now, request.caller);
  } else {
    database.Run("UPDATE clan_requests SET status = ? WHERE id = ?", {status, std::stoll(idText)});
  }
  return RequestRecord(database.Run(
      "SELECT id, clan, player, created, status FROM clan_requests WHERE id = ?", {std::stoll(idText)})[0]);
}

// The message board.

std::int64_t Clans::NextMessageId(double now) {
  // Ids are the time in milliseconds, pushed on past the highest id of any board: if the last is
  // 5000 and the clock says 4200, the next is 5001. So ids rise even when lines share a
  // millisecond or the clock goes back, which the cursor of Messages depends on.
  const auto highest = database.One("SELECT max(id) FROM clan_messages");
  // max() over an empty table still gives a row, holding NULL, hence the test for empty text
  // before std::stoll.
  const std::int64_t last = highest && !highest->empty() ? std::stoll(*highest) : 0;
  return std::max<std::int64_t>(std::llround(now * 1000), last + 1);
}

// Stores a line in the form in which Messages hands it out. The line travels as text inside
// `message`, `appuid` holds the club's id, and both `mid` and `ts` come from the one id:
// 1700000000007 gives mid 1700000000.007 and ts 1700000000.
std::string Clans::Post(std::int64_t clan, const std::string& from, const Json& line, double id) {
  const auto milliseconds = static_cast<std::int64_t>(id);
  const Json message = {{"type", "ClanChatMessage"},      {"message", ToText(line)},
                        {"appuid", std::to_string(clan)}, {"from", from},
                        {"mid", MessageId(milliseconds)}, {"ts", std::to_string(milliseconds / 1000)}};
  database.Run("INSERT INTO clan_messages VALUES (?, ?, ?)", {milliseconds, clan, ToText(message)});
  return message["mid"];
}

// Pages through the board. A `_limit` of 50 gives up to 50 lines after the cursor, and -50 up to
// 50 before it, or the newest 50 if there is no cursor; in both cases they come oldest first. The
// cursor is the `mid` of a line.
Json Clans::Messages(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  RequireMember(request, clan);
  const std::string cursorText = request.Query("_cursor");
  const double cursor = cursorText.empty() ? 0 : ParseAmount(cursorText, "_cursor");
  std::string limitText = request.Query("_limit");
  const bool older = limitText.starts_with('-');
  if (older) limitText.erase(0, 1);
  const auto limit = static_cast<std::int64_t>(
      std::min(limitText.empty() ? 100 : ParseAmount(limitText, "_limit"), MaxBoardPage));
  // Turns a mid back into an id: 1700000000.007 becomes 1700000000007. Rounding is needed, as the
  // product of doubles may fall just short of the whole number.
  const auto bound = std::llround(cursor * 1000);
  // For older lines the inner query takes the ones nearest to the cursor by reading downwards, and
  // the outer one turns them round again. Reading upwards at once would give the oldest lines of
  // the board. With no cursor, 1 << 62 stands in as a bound far above the time in milliseconds.
  const auto rows =
      older ? database.Run(
                  "SELECT message FROM (SELECT id, message FROM clan_messages WHERE clan = ? AND id < ? "
                  "ORDER BY id DESC LIMIT ?) ORDER BY id",
                  {clan, cursor > 0 ? bound : std::int64_t{1} << 62, limit})
            : database.Run("SELECT message FROM clan_messages WHERE clan = ? AND id > ? ORDER BY id LIMIT ?",
                           {clan, bound, limit});
  Json messages = Json::array();
  for (const auto& row : rows) messages.push_back(Json::parse(row[0]));
  return messages;
}

// A line names the member it is about. Only a member speaks, in their own name; a notice of a join, a kick or
// a leave comes from whoever may cause it.
Json Clans::PostMessage(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  const Json body = request.ObjectBody();
  if (TextMember(body, "type", 32) != "ClanChatMessage")
    throw Refusal::BadBody("The board holds chat lines only.");
  // The JSON of a line is longer than its text, through escapes and the other members, so it gets
  // twice the room; `m` itself is held to MaxLineBytes below.
  const Json line = Json::parse(TextMember(body, "message", 2 * MaxLineBytes), nullptr, false);
  if (!line.is_object()) throw Refusal::BadBody("\"message\" must be the JSON of a line.");
  const std::string text = line.contains("m") ? TextMember(line, "m", MaxLineBytes) : "";
  const int kind = IntMember(line, "typ");
  const std::string about = TextMember(line, "id", 64);
  TextMember(line, "name", MaxNameBytes);
  if (line.contains("cd")) TextMember(line, "cd", MaxLineBytes);

  const auto membership = MembershipOf(request.caller);
  const bool isMember = membership && membership->clan == clan;
  switch (kind) {
    case 0:  // chat
      if (!isMember) throw NotMember();
      if (about != request.caller) throw Refusal::Forbidden("A member speaks for themselves.");
      if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw Refusal::BadBody("Say something.");
      CheckText(text);
      break;
    case 1: {  // join: of the caller, or of a member whom the caller let in
      if (!isMember) throw NotMember();
      // The one let in must be a member by now, so the notice follows the joining.
      const auto joined = MembershipOf(about);
      if (!joined || joined->clan != clan) throw Refusal::Forbidden("That player is not a member.");
      if (about != request.caller && membership->type != Owner && membership->type != Moderator) {
        throw Refusal::Forbidden("Only the owner and moderators let players in.");
      }
      break;
    }
    case 2:  // leave: the caller's own, just before or just after leaving
      if (about != request.caller) throw Refusal::Forbidden("A member leaves for themselves.");
      // Leave notes the departure, and for 120 seconds after it the former member may still post
      // this one kind of line: gone at 1000, accepted up to 1120. A club deleted with its last
      // member takes no line, as ClanArgument refuses it first.
      if (!isMember &&
          !database.One("SELECT time FROM clan_departures WHERE clan = ? AND player = ? AND time >= ?",
                        {clan, request.caller, request.now - LeaveLineGrace})) {
        throw NotMember();
      }
      break;
    case 3:  // kick: by the owner
      if (!isMember) throw NotMember();
      // Whether the removed player is still a member is not asked, so the notice may come before
      // or after the removal.
      if (membership->type != Owner || about == request.caller)
        throw Refusal::Forbidden("Only the owner removes members.");
      break;
    default:
      throw Refusal::BadBody("Unknown kind of line.");
  }
  database.Run("UPDATE clans SET active = ? WHERE id = ?", {request.now, clan});
  return {{"mid", Post(clan, request.caller, line, static_cast<double>(NextMessageId(request.now)))}};
}

// Puts one message into each player's own mailbox, the sender's included, and leaves out built-in
// members. The answer carries the id of the last delivery, as there is one mailbox message per
// member.
Json Clans::MailMembers(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  RequireMember(request, clan);
  const Json body = request.ObjectBody();
  const std::string type = TextMember(body, "type", 32);
  if (!MailToAllTypes.contains(type)) throw Refusal::Forbidden("That type is not mailed to a whole club.");
  const std::string message = TextMember(body, "message", 2 * MaxLineBytes);
  CheckText(message);
  std::string id;
  for (const auto& row :
       database.Run("SELECT player FROM clan_members WHERE clan = ? ORDER BY joined", {clan})) {
    if (!IsSeed(row[0])) id = mailboxes.Deliver(row[0], request.caller, type, message, request.now);
  }
  return {{"mid", id}};
}

// Counters.

void Clans::DropExpired(double now) {
  // An expiry of 0 means that the counter does not expire, which is what NewCounter stores when no
  // `exp` is given. Rows are removed when counters are next used, not at the moment itself.
  database.Run("DELETE FROM clan_counters WHERE expiry IS NOT NULL AND expiry > 0 AND expiry <= ?", {now});
}

// Club counters belong to the whole club; a member's belong to that member; labelled ones are the club's too.
void Clans::CheckCounterScope(const Request& request, std::int64_t clan, std::string& member,
                              std::string& label) {
  RequireMember(request, clan);
  // An absent part becomes an empty string, and club, member and label together name a scope: the
  // club's own counters have the last two empty. The lookups below compare all three, so a counter
  // is not found through another scope's path.
  member = request.HasArgument("player") ? request.Argument("player") : "";
  label = request.HasArgument("label") ? request.Argument("label") : "";
  if (!member.empty()) Accounts::RequireCaller(request, member);
  if (label.size() > 32) throw Refusal::BadRequest("The label is too long.");
  // Done here because each counter handler passes this way before it reads, so none of them meets
  // an expired counter.
  DropExpired(request.now);
}

// Checks a counter's description, stores it and returns the stored record. `from` names the caller
// as creator, which UpdateCounter and DeleteCounter later consult.
Json Clans::NewCounter(const Request& request, std::int64_t clan, const std::string& member,
                       const std::string& label, const Json& body) {
  if (!body.is_object()) throw Refusal::BadBody("A counter must be an object.");
  const std::string type = TextMember(body, "type", 32);
  const Json& tasks = Field(body, "tasks", Json::value_t::array);
  if (tasks.empty() || tasks.size() > MaxTasks) throw Refusal::BadBody("A counter has one to ten tasks.");
  Json record = {{"type", type},
                 {"data", body.value("data", Json())},
                 {"tasks", Json::array()},
                 {"from", {{"type", "user"}, {"id", request.caller}}},
                 {"createDate", Whole(request.now)}};
  for (const char* key : {"exp", "startDate", "endDate", "lastUpdateTime"}) {
    // Negative times become 0, and for `exp` that means no expiry.
    if (body.contains(key)) record[key] = std::max(IntMember(body, key), 0);
  }
  record["phase"] = body.contains("phase") ? TextMember(body, "phase", 32) : "";
  for (std::size_t index = 0; index < tasks.size(); ++index) {
    const Json& given = tasks[index];
    if (!given.is_object()) throw Refusal::BadBody("A task must be an object.");
    const int goal = IntMember(given, "goal");
    if (goal < 1 || goal > 1000000) throw Refusal::BadBody("A task's goal is a positive number.");
    const int current = given.contains("current") ? IntMember(given, "current") : 0;
    // A starting `current` is held between 0 and the goal: 12 of 10 is stored as 10, so Progress
    // starts from no more than the goal.
    Json task = {{"index", index},
                 {"data", given.value("data", Json())},
                 {"current", std::clamp(current, 0, goal)},
                 {"goal", goal},
                 {"actors", Json::object()}};
    if (given.contains("conditions")) task["conditions"] = Field(given, "conditions", Json::value_t::object);
    if (given.contains("on")) task["on"] = Field(given, "on", Json::value_t::object);
    record["tasks"].push_back(std::move(task));
  }
  // Kept in a column as well as in the record, so DropExpired can compare it in SQL.
  const double expiry = record.contains("exp") ? record["exp"].get<double>() : 0;
  database.Run("INSERT INTO clan_counters (clan, member, label, expiry, record) VALUES (?, ?, ?, ?, ?)",
               {clan, member, label, expiry, ToText(record)});
  // The id exists only after the insert, so the record is written a second time with it. It is
  // text, which is why the other handlers pass it through std::stoll. An UPDATE leaves
  // last_insert_rowid() as it was.
  record["id"] = database.One("SELECT last_insert_rowid()").value();
  database.Run("UPDATE clan_counters SET record = ? WHERE id = last_insert_rowid()", {ToText(record)});
  return record;
}

Json Clans::Counters(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  std::string member, label;
  CheckCounterScope(request, clan, member, label);
  Json counters = Json::array();
  for (const auto& row :
       database.Run("SELECT record FROM clan_counters WHERE clan = ? AND member = ? AND label = ? "
                    "ORDER BY id",
                    {clan, member, label})) {
    counters.push_back(Json::parse(row[0]));
  }
  return counters;
}

Json Clans::CreateCounter(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  std::string member, label;
  CheckCounterScope(request, clan, member, label);
  return NewCounter(request, clan, member, label, request.ObjectBody());
}

// Creates up to 20 counters at once. A refusal of one throws out of the loop, and Backend's
// Attempt undoes the ones made before it.
Json Clans::CreateCounters(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  std::string member, label;
  CheckCounterScope(request, clan, member, label);
  const Json body = request.ObjectBody();
  const Json& list = Field(body, "counters", Json::value_t::array);
  if (list.size() > 20) throw Refusal::BadBody("Too many counters at once.");
  Json created = Json::array();
  for (const Json& each : list) {
    // The template supplies what an entry leaves out. The merge is of top-level members: an entry
    // with its own `tasks` replaces the template's list entirely.
    Json merged = body.value("template", Json::object());
    if (!merged.is_object() || !each.is_object()) throw Refusal::BadBody("A counter must be an object.");
    merged.update(each);
    created.push_back(NewCounter(request, clan, member, label, merged));
  }
  return created;
}

// The shared first step of the handlers for one counter: checks club, scope and id, and returns
// the club with the record so that callers can check the rank or name the club in the answer.
std::pair<std::int64_t, Json> Clans::FindCounter(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  std::string member, label;
  CheckCounterScope(request, clan, member, label);
  const std::string& id = request.Argument("counter");
  if (id.empty() || id.size() > 12 || !std::ranges::all_of(id, ::isdigit))
    throw Refusal::NotFound("No such counter.");
  const auto record =
      database.One("SELECT record FROM clan_counters WHERE id = ? AND clan = ? AND member = ? AND label = ?",
                   {std::stoll(id), clan, member, label});
  if (!record) throw Refusal::NotFound("No such counter.");
  return {clan, Json::parse(*record)};
}

Json Clans::ReadCounter(const Request& request) { return FindCounter(request).second; }

Json Clans::UpdateCounter(const Request& request) {
  auto [clan, record] = FindCounter(request);
  const Json body = request.ObjectBody();
  if (record["from"]["id"] != request.caller && RequireMember(request, clan).type != Owner) {
    throw Refusal::Forbidden("Only its creator or the owner changes a counter.");
  }
  for (const char* key : {"exp", "startDate", "endDate", "lastUpdateTime"}) {
    if (body.contains(key)) record[key] = IntMember(body, key);
  }
  if (body.contains("phase")) record["phase"] = TextMember(body, "phase", 32);
  // Worked out from the merged record, so an update without `exp` keeps the old expiry. The column
  // must follow the record, since DropExpired reads the column.
  const double expiry = record.contains("exp") ? record["exp"].get<double>() : 0;
  database.Run("UPDATE clan_counters SET record = ?, expiry = ? WHERE id = ?",
               {ToText(record), expiry, std::stoll(record["id"].get<std::string>())});
  return record;
}

Json Clans::DeleteCounter(const Request& request) {
  auto [clan, record] = FindCounter(request);
  const int type = RequireMember(request, clan).type;
  if (record["from"]["id"] != request.caller && type != Owner && type != Moderator) {
    throw Refusal::Forbidden("Only its creator, the owner or a moderator removes a counter.");
  }
  database.Run("DELETE FROM clan_counters WHERE id = ?", {std::stoll(record["id"].get<std::string>())});
  return {{"deleted", Json::array({record["id"]})}, {"failed", Json::array()}};
}

Json Clans::DeleteCounters(const Request& request) {
  const std::int64_t clan = ClanArgument(request);
  std::string member, label;
  CheckCounterScope(request, clan, member, label);
  const std::vector<std::string> ids = request.QueryList("cids");
  if (ids.empty() || ids.size() > 100) throw Refusal::BadRequest("\"cids\" names no counter.");
  Json deleted = Json::array(), failed = Json::array();
  // Ids are handled one by one, and a bad one is reported instead of refusing the rest. An id
  // given twice is deleted the first time and failed the second.
  for (const std::string& id : ids) {
    const bool valid = !id.empty() && id.size() <= 12 && std::ranges::all_of(id, ::isdigit);
    if (valid &&
        database.One("SELECT id FROM clan_counters WHERE id = ? AND clan = ? AND member = ? AND label = ?",
                     {std::stoll(id), clan, member, label})) {
      database.Run("DELETE FROM clan_counters WHERE id = ?", {std::stoll(id)});
      deleted.push_back(id);
    } else {
      failed.push_back(id);
    }
  }
  return {{"deleted", deleted}, {"failed", failed}};
}

Json Clans::ReadTask(const Request& request) {
  const Json record = FindCounter(request).second;
  const double index = ParseAmount(request.Argument("task"), "task");
  if (index >= static_cast<double>(record["tasks"].size())) throw Refusal::NotFound("No such task.");
  return record["tasks"][static_cast<std::size_t>(index)];
}

// Progress never passes the goal. A member adds at most the task's share per member, unless forced.
Json Clans::Progress(const Request& request) {
  auto [clan, record] = FindCounter(request);
  const double index = ParseAmount(request.Argument("task"), "task");
  if (index >= static_cast<double>(record["tasks"].size())) throw Refusal::NotFound("No such task.");
  const int value = IntMember(request.ObjectBody(), "value");
  if (value < 1 || value > 1000000) throw Refusal::BadBody("\"value\" must be positive.");
  const std::string force = request.Query("force");
  Json& task = record["tasks"][static_cast<std::size_t>(index)];
  const std::string actorKey = "user:" + request.caller;
  Json& actors = task["actors"];
  const int given = actors.contains(actorKey) ? actors[actorKey].value("value", 0) : 0;
  // With a goal of 100 and 95 reached, a value of 10 adds 5.
  int added = std::min(value, task["goal"].get<int>() - task["current"].get<int>());
  if (force != "1" && force != "true" && task.contains("conditions") &&
      task["conditions"].contains("maxAmountPerUser") &&
      task["conditions"]["maxAmountPerUser"].is_number_integer()) {
    // The share is as its creator wrote it, of any size: one beyond the goal limits nothing.
    const Json& share = task["conditions"]["maxAmountPerUser"];
    // An unsigned share cannot be negative and may lie beyond int64, so the sign is asked only of
    // a signed one.
    const bool isNegative = !share.is_number_unsigned() && share.get<std::int64_t>() < 0;
    const auto goal = task["goal"].get<std::uint64_t>();
    // The goal is at most 1000000, so the smaller of the two fits an int. With a share of 20 and
    // 18 given, 2 are left.
    const int cap = isNegative ? 0 : static_cast<int>(std::min(share.get<std::uint64_t>(), goal));
    added = std::min(added, cap - given);
  }
  // Negative when the caller has passed the share already, as by forced progress: 20 less 30 gives
  // -10, and nothing is added.
  added = std::max(added, 0);
  task["current"] = task["current"].get<int>() + added;
  if (added > 0) actors[actorKey] = {{"value", given + added}, {"time", Whole(request.now)}};
  record["lastUpdateTime"] = Whole(request.now);
  database.Run("UPDATE clan_counters SET record = ? WHERE id = ?",
               {ToText(record), std::stoll(record["id"].get<std::string>())});
  return {{"clanId", clan},
          {"counterId", record["id"]},
          {"taskIndex", task["index"]},
          {"current", task["current"]},
          {"goal", task["goal"]},
          {"used", added}};
}

// The backend's own clubs.

void Clans::Seed(double now) {
  const auto& clubs = SeedClubs();
  // The lines are dated from six hours ago on, so the boards begin with a past and new lines get
  // higher ids.
  std::int64_t lineId = std::llround((now - 6 * 3600) * 1000);
  for (std::size_t c = 0; c < clubs.size(); ++c) {
    const SeedClub& seed = clubs[c];
    const Json record = {{"name", seed.name},
                         {"description", seed.description},
                         {"emblem", seed.emblem},
                         {"country", settings.country},
                         {"language", seed.language},
                         {"howToJoin", seed.howToJoin},
                         {"requirements", {{"level", seed.level}}},
                         {"score", 0},
                         {"totalScore", 0}};
    database.Run("INSERT INTO clans (record, seeded, active) VALUES (?, 1, ?)", {ToText(record), now - 600});
    const std::int64_t clan = std::stoll(database.One("SELECT last_insert_rowid()").value());
    for (std::size_t m = 0; m < seed.members.size(); ++m) {
      // The position in the list decides the rank. The joining times, an hour apart from 30 days
      // ago on, keep the same order.
      const int type = m == 0 ? Owner : m <= 2 ? Moderator : User;
      database.Run("INSERT INTO clan_members VALUES (?, ?, ?, ?, 0, 0)",
                   {SeedId(seed.members[m]), clan, std::int64_t{type},
                    Whole(now) - 86400 * 30 + static_cast<std::int64_t>(m) * 3600});
    }
    for (const SeedLine& line : seed.lines) {
      // Two steps of indexing: the line holds a position in the club's list, and that list holds
      // positions in SeedMembers.
      const std::string from = SeedId(seed.members[line.member]);
      const Json payload = {{"m", line.text},
                            {"typ", 0},
                            {"id", from},
                            {"name", SeedMembers[seed.members[line.member]].name},
                            {"cd", ""}};
      // Adds 607919 milliseconds, a little over ten minutes, and runs on across clubs, so no two
      // of these lines share an id. The 17 lines end about three hours before `now`; more than 35
      // would pass it.
      lineId += 1800 * 1000 / 3 + 7919;
      Post(clan, from, payload, static_cast<double>(lineId));
    }
  }
}

// Asked of the database each time: a seed made by a call that is then refused, or that fails, is undone with
// the rest of that call, and the next call must make it again.
void Clans::SeedOnce(double now) {
  if (!database.One("SELECT id FROM clans WHERE seeded = 1 LIMIT 1")) Seed(now);
}

void Clans::Settle(double now) {
  // Answers for the built-in clubs: applications at least `acceptAfter` seconds old are accepted.
  // Dispatch calls it before each handler, so no timer is needed, and an answer that has fallen
  // due is given at the next dispatched request of any player.
  const auto waiting = database.Run(
      "SELECT r.id, r.clan, r.player FROM clan_requests r JOIN clans c ON c.id = r.clan "
      "WHERE c.seeded = 1 AND r.status = 'pending' AND r.created <= ? ORDER BY r.id",
      {now - acceptAfter});
  for (const auto& row : waiting) {
    const std::int64_t clan = std::stoll(row[1]);
    const std::string& player = row[2];
    // The list was read before the loop, so an earlier row may have let the same player into a
    // club or filled the last place. Such an application is rejected.
    if (MembershipOf(player) || MemberCount(clan) >= MaxMembers) {
      database.Run("UPDATE clan_requests SET status = 'rejected' WHERE id = ?", {std::stoll(row[0])});
      continue;
    }
    const auto owner = database.One("SELECT player FROM clan_members WHERE clan = ? AND type = 1", {clan});
    if (!owner) continue;
    Enter(clan, player, now, *owner);
    // What an accepting player's game would send: the notice to the newcomer, and the line on the board.
    MailSystem(clan, player, *owner, 3, now);
    const Json line = {
        {"m", ""}, {"typ", 1}, {"id", player}, {"name", CommonOf(player).value("na", "")}, {"cd", ""}};
    Post(clan, *owner, line, static_cast<double>(NextMessageId(now)));
  }
}

}  // namespace server
