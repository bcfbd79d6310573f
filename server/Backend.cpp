/*
 * Takes a request from arrival to reply. Answer opens a transaction through Attempt and first
 * offers the request to the handlers that need no session; the rest goes to AnswerOnce, which
 * finds the caller and looks for a stored reply, and on to Dispatch, which picks the route, checks
 * access and calls the handler. Refusals travel as exceptions and become replies in Attempt, while
 * other failures reach Answer and end as status 500. A batch sends its calls through Attempt and
 * Dispatch again, so transactions nest.
 */
#include "server/Backend.h"

#include <set>

#include "server/Server.h"

namespace server {
namespace {

// Counts rows over all sessions, not per session; an answer pushed out by a thousand later ones is
// no longer replayed, and its request would run again.
constexpr std::int64_t RepliesKept = 1000;
constexpr std::int64_t LogEntriesKept = 2000;
constexpr std::string_view BatchRoute = "POST /batch";

// The log uploads, each kind of entry under its own route.
const std::set<std::string, std::less<>> LogRoutes = {
    "devlog/flash", "devlog/js",    "devlog/php",      "gamelog/access", "gamelog/action",
    "gamelog/calc", "gamelog/diff", "gamelog/payment", "gamelog/state",  "user/register"};

// Flattens a reply into one entry of a batch: the body's members, with the status as `code`.
Json BatchEntry(const Reply& reply) {
  Json entry = Json::parse(reply.body);
  // The client looks for an error's code in the entry's data, where a lone request has it in its body.
  if (reply.status != 200) entry["data"] = Json(entry);
  // Must come after the copy above, which keeps the error's own code; this one becomes the number,
  // such as 404.
  entry["code"] = reply.status;
  return entry;
}

}  // namespace

Backend::Backend(const Options& options)
    : settings(options),
      database(options.dataFolder / "backend.sqlite"),
      editorContent(database, options.contentFolder / "catalogues") {}

std::vector<Backend::Route> Backend::MakeRoutes() {
  using enum Access;
  // Binds a member function to the address of its service, so the routes hold pointers into this
  // Backend, which must stay where it was built.
  const auto to = [](auto& service, auto handler) { return std::bind_front(handler, &service); };
  // Dispatch takes the first pattern that matches, so a fixed path must stand before one with a
  // placeholder in the same place: clans/multisearch before clans/{clan}. One handler may serve
  // several routes and tells them apart by their arguments: Clans::Counters goes by {player} and
  // {label} to choose whose counters it lists.
  return {
      {"POST /apps/details", AnyPlayer, to(accounts, &Accounts::Details)},
      {"GET /apps/{app}/users/{player}/details", Owner, to(accounts, &Accounts::Details)},
      {"PUT /apps/{app}/users/{player}/vendorusers", Owner, to(vendors, &Vendors::Link)},
      {"POST /apps/{app}/users/{player}/vendorusers/merge", Owner, to(vendors, &Vendors::Merge)},
      {"POST /apps/settings", AnyPlayer, to(settings, &Settings::AppSettings)},
      {"GET /apps/{app}/settings", AnyPlayer, to(settings, &Settings::AppSettings)},
      {"POST /charge_packages", AnyPlayer, [this](const Request&) { return settings.packages; }},
      {BatchRoute, AnyPlayer, to(*this, &Backend::RunBatch)},
      {"POST /log/{group}/{kind}", AnyPlayer, to(*this, &Backend::KeepLogs)},

      {"POST /apps/user_data", AnyPlayer, to(savedData, &SavedData::ReadAll)},
      {"GET /apps/{app}/users/{player}/data/{section}", AnyPlayer, to(savedData, &SavedData::Read)},
      {"PUT /apps/{app}/users/{player}/data/{section}", Owner, to(savedData, &SavedData::Replace)},
      {"PATCH /apps/{app}/users/{player}/data/{section}", Owner, to(savedData, &SavedData::Patch)},

      {"GET /apps/{app}/users/{player}/tmpdata/{slot}", Owner, to(temporaryData, &TemporaryData::Read)},
      {"PUT /apps/{app}/users/{player}/tmpdata/{slot}", Owner, to(temporaryData, &TemporaryData::Write)},
      {"DELETE /apps/{app}/users/{player}/tmpdata/{slot}", Owner, to(temporaryData, &TemporaryData::Delete)},

      {"GET /apps/{app}/users/{player}/messages", Owner, to(mailboxes, &Mailboxes::Read)},
      {"POST /apps/{app}/users/{player}/messages", AnyPlayer, to(*this, &Backend::PostToMailbox)},
      {"DELETE /apps/{app}/users/{player}/messages", Owner, to(mailboxes, &Mailboxes::Delete)},

      {"GET /apps/{app}/users/{player}/lists/{list}", Owner, to(lists, &Lists::Read)},
      {"POST /apps/{app}/users/{player}/lists/{list}", Owner, to(lists, &Lists::Add)},
      {"PUT /apps/{app}/users/{player}/lists/{list}", Owner, to(lists, &Lists::Set)},
      {"DELETE /apps/{app}/users/{player}/lists/{list}", Owner, to(lists, &Lists::Remove)},
      {"POST /apps/{app}/users/{player}/lists/{list}/members", Owner, to(lists, &Lists::AddMembers)},

      {"POST /apps/{app}/clans", AnyPlayer, to(clans, &Clans::Create)},
      {"GET /apps/{app}/clans", AnyPlayer, to(clans, &Clans::Search)},
      {"GET /apps/{app}/clans/multisearch", AnyPlayer, to(clans, &Clans::MultiSearch)},
      {"GET /apps/{app}/clans/{clan}", AnyPlayer, to(clans, &Clans::Read)},
      {"PUT /apps/{app}/clans/{clan}", AnyPlayer, to(clans, &Clans::Update)},
      {"POST /apps/{app}/clans/{clan}/touch", AnyPlayer, to(clans, &Clans::Touch)},
      {"GET /apps/{app}/clans/{clan}/leagues/history", AnyPlayer, to(clans, &Clans::LeagueHistory)},
      {"GET /apps/{app}/users/{player}/clans", Owner, to(clans, &Clans::PlayerClan)},
      {"GET /apps/{app}/users/{player}/clans/requests", Owner, to(clans, &Clans::PlayerRequests)},
      {"GET /apps/{app}/clans/{clan}/members", AnyPlayer, to(clans, &Clans::Members)},
      {"POST /apps/{app}/clans/{clan}/members", AnyPlayer, to(clans, &Clans::AddMember)},
      {"GET /apps/{app}/clans/{clan}/members/{member}", AnyPlayer, to(clans, &Clans::Member)},
      {"DELETE /apps/{app}/clans/{clan}/members/{member}", AnyPlayer, to(clans, &Clans::RemoveMember)},
      {"PUT /apps/{app}/clans/{clan}/members/{member}/type", AnyPlayer, to(clans, &Clans::SetMemberType)},
      {"PUT /apps/{app}/clans/{clan}/members/{member}/phase", AnyPlayer, to(clans, &Clans::SetMemberPhase)},
      {"GET /apps/{app}/clans/{clan}/requests", AnyPlayer, to(clans, &Clans::Requests)},
      {"POST /apps/{app}/clans/{clan}/requests", AnyPlayer, to(clans, &Clans::Apply)},
      {"PATCH /apps/{app}/clans/{clan}/requests/{request}", AnyPlayer, to(clans, &Clans::AnswerRequest)},
      {"GET /apps/{app}/clans/{clan}/messages", AnyPlayer, to(clans, &Clans::Messages)},
      {"POST /apps/{app}/clans/{clan}/messages", AnyPlayer, to(clans, &Clans::PostMessage)},
      {"POST /apps/{app}/clans/{clan}/users/messages", AnyPlayer, to(clans, &Clans::MailMembers)},

      {"GET /apps/{app}/clans/{clan}/counters", AnyPlayer, to(clans, &Clans::Counters)},
      {"POST /apps/{app}/clans/{clan}/counters", AnyPlayer, to(clans, &Clans::CreateCounter)},
      {"GET /apps/{app}/clans/{clan}/counters/{counter}", AnyPlayer, to(clans, &Clans::ReadCounter)},
      {"PATCH /apps/{app}/clans/{clan}/counters/{counter}", AnyPlayer, to(clans, &Clans::UpdateCounter)},
      {"DELETE /apps/{app}/clans/{clan}/counters/{counter}", AnyPlayer, to(clans, &Clans::DeleteCounter)},
      {"GET /apps/{app}/clans/{clan}/counters/{counter}/tasks/{task}", AnyPlayer,
       to(clans, &Clans::ReadTask)},
      {"PUT /apps/{app}/clans/{clan}/counters/{counter}/tasks/{task}/progress", AnyPlayer,
       to(clans, &Clans::Progress)},
      {"GET /apps/{app}/clans/{clan}/members/{player}/counters", Owner, to(clans, &Clans::Counters)},
      {"POST /apps/{app}/clans/{clan}/members/{player}/counters", Owner, to(clans, &Clans::CreateCounter)},
      {"POST /apps/{app}/clans/{clan}/members/{player}/counters/batch", Owner,
       to(clans, &Clans::CreateCounters)},
      {"DELETE /apps/{app}/clans/{clan}/members/{player}/counters/batch", Owner,
       to(clans, &Clans::DeleteCounters)},
      {"GET /apps/{app}/clans/{clan}/members/{player}/counters/{counter}", Owner,
       to(clans, &Clans::ReadCounter)},
      {"PATCH /apps/{app}/clans/{clan}/members/{player}/counters/{counter}", Owner,
       to(clans, &Clans::UpdateCounter)},
      {"DELETE /apps/{app}/clans/{clan}/members/{player}/counters/{counter}", Owner,
       to(clans, &Clans::DeleteCounter)},
      {"GET /apps/{app}/clans/{clan}/members/{player}/counters/{counter}/tasks/{task}", Owner,
       to(clans, &Clans::ReadTask)},
      {"PUT /apps/{app}/clans/{clan}/members/{player}/counters/{counter}/tasks/{task}/progress", Owner,
       to(clans, &Clans::Progress)},
      {"GET /apps/{app}/clans/{clan}/labeled-counters/{label}/counters", AnyPlayer,
       to(clans, &Clans::Counters)},
      {"GET /apps/{app}/clans/{clan}/labeled-counters/{label}/counters/{counter}", AnyPlayer,
       to(clans, &Clans::ReadCounter)},
      {"GET /apps/{app}/clans/{clan}/labeled-counters/{label}/counters/{counter}/tasks/{task}", AnyPlayer,
       to(clans, &Clans::ReadTask)},
      {"PUT /apps/{app}/clans/{clan}/labeled-counters/{label}/counters/{counter}/tasks/{task}/progress",
       AnyPlayer, to(clans, &Clans::Progress)},

      {"GET /apps/{app}/events/current", AnyPlayer, to(tournaments, &Tournaments::Current)},
      {"GET /apps/{app}/events/next", AnyPlayer, to(tournaments, &Tournaments::Next)},
      {"POST /apps/{app}/events/{event}/users", AnyPlayer, to(tournaments, &Tournaments::Join)},
      {"GET /apps/{app}/leaderboards/{leaderboard}/members", AnyPlayer,
       to(tournaments, &Tournaments::Members)},
      {"PUT /apps/{app}/leaderboards/{leaderboard}/members/{member}", AnyPlayer,
       to(tournaments, &Tournaments::Vote)},
  };
}

Reply Backend::Answer(Request& request) {
  try {
    // The transaction covers the session check, the work and the stored reply, so a failure on the
    // way leaves none of them half done.
    return Attempt([&] {
      // These take a request or pass it on: an empty optional means that it is not theirs. They
      // come before AnswerOnce, which refuses a request without a session.
      if (std::optional<Reply> file = settings.File(request)) return std::move(*file);
      if (std::optional<Reply> vendor = vendors.Answer(request)) return std::move(*vendor);
      if (std::optional<Reply> content = editorContent.Answer(request)) return std::move(*content);
      if (request.Match("POST /apps/login_or_register")) return accounts.Login(request);
      // Asks nothing of the caller, so that a probe needs no login.
      if (request.Match("GET /health")) return Reply::Success(Json::object());
      return AnswerOnce(request);
    });
  } catch (const std::exception& failure) {
    // Not the caller's fault (a full disk, say), so this is the one answer worth a second try.
    fmt::print(stderr, "The backend failed: {}\n", failure.what());
    return Reply::Refused({500, "unknown", "The backend failed."});
  }
}

// Work that is refused leaves no trace. Handlers read bodies freely: a missing or mistyped member ends here.
Reply Backend::Attempt(const std::function<Reply()>& work) {
  try {
    // Declared inside the try, so that a throw from the work destroys it uncommitted before a
    // catch builds the reply.
    Database::Transaction transaction(database);
    Reply reply = work();
    transaction.Commit();
    return reply;
  } catch (const Refusal& refusal) {
    return Reply::Refused(refusal);
  } catch (const Json::exception& error) {
    return Reply::Refused(Refusal::BadBody(error.what()));
  }
}

// A client that missed the answer sends the request again under the same id.
Reply Backend::AnswerOnce(Request& request) {
  const Accounts::Session session = accounts.SessionOf(request);
  request.caller = session.player;
  const std::string id = request.Header("x-request-id");
  // Without an id a repeat cannot be recognised, so nothing is stored, and a refusal goes up to
  // the Attempt in Answer.
  if (id.empty()) return Dispatch(request);

  // The session is part of the key, so two clients that choose the same id do not get each other's
  // replies.
  const auto earlier =
      database.Run("SELECT status, body FROM replies WHERE session = ? AND request = ?", {session.key, id});
  if (!earlier.empty()) return {.status = std::stoi(earlier[0][0]), .body = earlier[0][1]};

  // The inner Attempt undoes refused work but returns the refusal as a reply. The outer
  // transaction then commits that reply, and a repeat gets the same refusal. A failure of another
  // kind passes both, so nothing is stored and the repeat runs anew.
  const Reply reply = Attempt([&] { return Dispatch(request); });
  database.Run("INSERT INTO replies VALUES (?, ?, ?, ?)",
               {session.key, id, std::int64_t{reply.status}, reply.body});
  // Right after the insert, last_insert_rowid() is the new reply's row: at 1500, rows up to 500 go
  // and 501 to 1500 stay. Another insert in between could give the rowid of another table.
  database.Run("DELETE FROM replies WHERE rowid <= last_insert_rowid() - ?", {RepliesKept});
  return reply;
}

// Expects request.caller to be set. The checks come before Settle, so a refused route or app does
// no work, and Settle comes before the handler, so the handler sees requests to join that have
// fallen due as answered.
Reply Backend::Dispatch(Request& request) {
  const auto route =
      std::ranges::find_if(routes, [&](const Route& each) { return request.Match(each.pattern); });
  if (route == routes.end()) throw Refusal{404, "route-not-found", "No such route."};
  if (request.HasArgument("app") && request.Argument("app") != settings.appId) {
    throw Refusal{404, "app-not-exist", "No such app."};
  }
  if (route->access == Access::Owner) Accounts::RequireCaller(request, request.Argument("player"));
  clans.Settle(request.now);
  return Reply::Success(route->handler(request));
}

// Runs the calls in order, each in its own Attempt, so a refused one becomes its own entry and
// leaves the others in force. An entry that is malformed, or is itself a batch, throws outside
// that Attempt, and the whole batch is refused and undone.
Json Backend::RunBatch(const Request& request) {
  const Json body = request.ObjectBody();
  Json responses = Json::array();
  // get_ref throws unless `requests` is an array; plain iteration would also accept an object and
  // walk its values.
  for (const Json& entry : body.at("requests").get_ref<const Json::array_t&>()) {
    Request call(entry.at("method"), entry.at("path").get<std::string>(), entry.value("body", ""));
    if (call.Match(BatchRoute)) throw Refusal::BadBody("A batch cannot hold a batch.");
    // The calls have no session of their own and bypass AnswerOnce; a repeat is caught by the id
    // of the batch as a whole.
    call.caller = request.caller;
    call.now = request.now;
    call.serverUrl = request.serverUrl;
    responses.push_back(BatchEntry(Attempt([&] { return Dispatch(call); })));
  }
  return {{"responses", std::move(responses)}};
}

// A club's help reaches only a member of the helper's own club.
Json Backend::PostToMailbox(const Request& request) {
  const Json body = request.ObjectBody();
  if (body.value("type", "") == "ClanHelpNotificationMessage" &&
      !clans.ShareAClub(request.caller, request.Argument("player"))) {
    throw Refusal{403, "not-member", "Help goes to members of the helper's club."};
  }
  return mailboxes.Post(request);
}

Json Backend::KeepLogs(const Request& request) {
  const std::string kind = request.Argument("group") + "/" + request.Argument("kind");
  if (!LogRoutes.contains(kind)) throw Refusal{404, "route-not-found", "No such route."};
  const Json entries = request.ArrayBody();
  for (const Json& entry : entries) {
    database.Run("INSERT INTO logs VALUES (?, ?, ?)", {request.caller, kind, ToText(entry)});
  }
  // Uses max(rowid) rather than last_insert_rowid(), as an empty upload inserts nothing and the
  // latter could then come from another table. With 5000 as the newest, rows up to 3000 go.
  database.Run("DELETE FROM logs WHERE rowid <= (SELECT max(rowid) FROM logs) - ?", {LogEntriesKept});
  return {{"received", entries.size()}};
}

}  // namespace server
