/*
 * Holds the services of the backend and the table of routes that leads requests to them. The
 * services refer to one another, so the order of the members is the order in which they must be
 * built.
 */
#pragma once

#include "server/Accounts.h"
#include "server/Clans.h"
#include "server/Database.h"
#include "server/EditorContent.h"
#include "server/Lists.h"
#include "server/Mailboxes.h"
#include "server/SavedData.h"
#include "server/Settings.h"
#include "server/TemporaryData.h"
#include "server/Tournaments.h"
#include "server/Vendors.h"

namespace server {

// Answers requests: finds out who is calling, picks the route, and makes each request take effect once.
class Backend {
 public:
  explicit Backend(const Options& options);

  Reply Answer(Request& request);

 private:
  enum class Access {
    AnyPlayer,
    Owner,  // only the {player} of the path
  };

  struct Route {
    // Method and path; a match makes the {parts} readable as the request's arguments. It is a
    // view, so it must point at text that outlives the table, such as a literal.
    std::string_view pattern;
    Access access;
    std::function<Json(const Request&)> handler;
  };

  std::vector<Route> MakeRoutes();

  Reply Attempt(const std::function<Reply()>& work);
  Reply AnswerOnce(Request& request);
  Reply Dispatch(Request& request);

  Json RunBatch(const Request& request);
  Json KeepLogs(const Request& request);
  Json PostToMailbox(const Request& request);

  Settings settings;
  Database database;
  Accounts accounts{database, settings};
  Lists lists{database};
  Tournaments tournaments{database, settings.tournaments};
  SavedData savedData{database, settings, accounts, lists, tournaments};
  Vendors vendors{database, accounts, savedData};
  TemporaryData temporaryData{database};
  Mailboxes mailboxes{database, accounts};
  Clans clans{database, settings, accounts, savedData, mailboxes};
  EditorContent editorContent;
  // Last, because MakeRoutes binds the services above.
  std::vector<Route> routes = MakeRoutes();
};

}  // namespace server
