/*
 * Opens the SQLite file, creates its tables where they are missing and runs statements on one
 * connection that it owns. Run finds or prepares the statement, binds the values, collects the
 * rows as text and resets the statement; One is Run cut down to a single text. SQLite's result
 * codes go through Check, which turns a failure into an exception, and a corruption error met
 * while opening leads the constructor to rename the file and start again. Transaction groups
 * several Run calls under a savepoint, so that an exception between them undoes them all.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace server {
namespace {

namespace fs = std::filesystem;

// With a write-ahead log a commit outlives the process without waiting for the disk.
constexpr const char* Schema = R"(
  PRAGMA locking_mode = EXCLUSIVE;
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  BEGIN;
  CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, identity TEXT NOT NULL UNIQUE);
  CREATE TABLE IF NOT EXISTS sessions (token TEXT NOT NULL UNIQUE, player TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS replies (session TEXT, request TEXT, status INTEGER, body TEXT,
                                      UNIQUE (session, request));
  CREATE TABLE IF NOT EXISTS sections (player TEXT, name TEXT, data TEXT, PRIMARY KEY (player, name));
  CREATE TABLE IF NOT EXISTS slots (player TEXT, name TEXT, value TEXT, expiry INTEGER,
                                    PRIMARY KEY (player, name));
  CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY AUTOINCREMENT, receiver TEXT, expiry REAL,
                                       message TEXT);
  CREATE INDEX IF NOT EXISTS mailboxes ON messages (receiver, id);
  CREATE TABLE IF NOT EXISTS logs (player TEXT, kind TEXT, entry TEXT);
  CREATE TABLE IF NOT EXISTS identities (identity TEXT PRIMARY KEY, player TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS used_identities (identity TEXT PRIMARY KEY);
  CREATE TABLE IF NOT EXISTS vendors (vuid TEXT PRIMARY KEY, vendor TEXT NOT NULL, player TEXT NOT NULL);
  CREATE INDEX IF NOT EXISTS linked ON vendors (player);
  CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, vendor TEXT NOT NULL, id TEXT NOT NULL,
                                     expired INTEGER NOT NULL DEFAULT 0);
  CREATE TABLE IF NOT EXISTS lists (owner TEXT, list TEXT, member TEXT, vendor TEXT, vuid TEXT,
                                    PRIMARY KEY (owner, list, member, vendor));
  CREATE INDEX IF NOT EXISTS listed ON lists (member, list);
  CREATE TABLE IF NOT EXISTS editor_levels (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS editor_cutscenes (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS editor_level_keys (key TEXT PRIMARY KEY, id INTEGER NOT NULL, attempt INTEGER);
  CREATE TABLE IF NOT EXISTS tournament_members (leaderboard TEXT, event INTEGER, member TEXT, score INTEGER,
                                                 joined REAL, pace REAL, PRIMARY KEY (leaderboard, member));
  CREATE INDEX IF NOT EXISTS tournament_entries ON tournament_members (event, member);
  CREATE TABLE IF NOT EXISTS clans (id INTEGER PRIMARY KEY AUTOINCREMENT, record TEXT NOT NULL, seeded INTEGER,
                                    active REAL);
  CREATE TABLE IF NOT EXISTS clan_members (player TEXT PRIMARY KEY, clan INTEGER NOT NULL, type INTEGER,
                                           joined INTEGER, score INTEGER, phase INTEGER);
  CREATE TABLE IF NOT EXISTS clan_departures (clan INTEGER, player TEXT, time REAL, PRIMARY KEY (clan, player));
  CREATE TABLE IF NOT EXISTS clan_requests (id INTEGER PRIMARY KEY AUTOINCREMENT, clan INTEGER NOT NULL,
                                            player TEXT NOT NULL, created INTEGER, status TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS clan_messages (id INTEGER PRIMARY KEY, clan INTEGER NOT NULL, message TEXT);
  CREATE TABLE IF NOT EXISTS clan_counters (id INTEGER PRIMARY KEY AUTOINCREMENT, clan INTEGER NOT NULL,
                                            member TEXT NOT NULL, label TEXT NOT NULL, expiry REAL,
                                            record TEXT NOT NULL);
  COMMIT;
)";

// Kept apart from std::runtime_error so that the constructor replaces the file only for corruption
// and not, for example, for a lock or a full disk. Callers in other files can catch it only as
// std::runtime_error.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// SQLITE_TRANSIENT makes SQLite copy the text. The statement stays in the cache with its bindings
// after Run has returned, when the caller's string may be gone.
int Bind(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int Bind(sqlite3_stmt* statement, int index, std::int64_t number) {
  return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, double number) {
  return sqlite3_bind_double(statement, index, number);
}

// Each value comes back as text, so an integer 42 is read as "42" and the caller converts it. NULL
// becomes an empty string and can't be told from one.
Database::Row ReadRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after sqlite3_column_text, because that call may convert the value
    // and the length must be that of the converted text.
    row.emplace_back(text ? text : "", sqlite3_column_bytes(statement, column));
  }
  return row;
}

}  // namespace

void Database::Release::operator()(sqlite3* connection) const { sqlite3_close(connection); }

void Database::Release::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// A savepoint outside any transaction starts one, and releasing it commits. Nested ones share the
// name "work": SQLite takes the innermost match, so each object ends its own as long as they are
// destroyed in reverse order.
Database::Transaction::Transaction(Database& database) : database(database) {
  database.Run("SAVEPOINT work");
}

// ROLLBACK TO undoes the work but leaves the savepoint open, hence the RELEASE after it. It goes
// straight to sqlite3_exec because Run throws on errors, which a destructor must not do.
Database::Transaction::~Transaction() {
  if (committed) return;
  // This fails only when SQLite has already rolled back by itself.
  sqlite3_exec(database.connection.get(), "ROLLBACK TO work; RELEASE work", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
  database.Run("RELEASE work");
  // Set only after the release went through; if that throws, the destructor still rolls back.
  committed = true;
}

Database::Database(const fs::path& file) {
  // Made absolute first, since a bare name such as "game.db" has an empty parent path, which can't
  // be created.
  fs::create_directories(fs::absolute(file).parent_path());
  try {
    Open(file);
  } catch (const Damaged& damage) {
    fmt::print(stderr, "{} is set aside and made anew. {}\n", file.string(), damage.what());
    SetAside(file);
    // A failure of this second attempt is not caught and reaches whoever constructs the Database.
    Open(file);
  }
}

void Database::Open(const fs::path& file) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(file.c_str(), &opened);
  // Taken over before the result is checked: SQLite usually hands out a connection even when
  // opening fails, and it must be closed and holds the error text that Check reads.
  connection.reset(opened);
  Check(result);
  Check(sqlite3_exec(opened, Schema, nullptr, nullptr, nullptr));
  // The check gives the single row "ok" or rows that describe problems, the first of which becomes
  // the message.
  if (const auto verdict = One("PRAGMA quick_check"); verdict != "ok") throw Damaged(verdict.value_or(""));
}

void Database::SetAside(const fs::path& file) {
  // Statements go before the connection, because sqlite3_close refuses to close while any of them
  // is not finalized.
  statements.clear();
  connection.reset();
  // An earlier ".damaged" file of the same name is replaced, so only the latest is kept.
  fs::rename(file, file.string() + ".damaged");
  // A log left behind would otherwise be taken for that of the new file, which gets the same name.
  fs::remove(file.string() + "-wal");
}

// All rows are read before the statement is reset, so a caller may run further statements, even
// the same one, while it walks through the result. Bindings survive a reset: a call must pass a
// value for each parameter, or the one from the previous call is used again.
std::vector<Database::Row> Database::Run(Sql sql, Values values) {
  sqlite3_stmt* statement = Prepared(sql);
  int index = 0;
  for (const auto& value : values) {
    // SQLite counts parameters from 1, hence the increment before use. The type held in the
    // variant picks the Bind overload.
    Check(std::visit([&](const auto& held) { return Bind(statement, ++index, held); }, value));
  }
  std::vector<Row> rows;
  while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back(ReadRow(statement));
  Check(sqlite3_reset(statement));  // which repeats the error of a failed step
  return rows;
}

// No row gives nullopt, while a row whose first column is NULL gives an empty string.
std::optional<std::string> Database::One(Sql sql, Values values) {
  const std::vector<Row> rows = Run(sql, values);
  if (rows.empty()) return std::nullopt;
  return rows.front().front();
}

// The map's key is a view of the SQL text and not a copy; it stays valid because Sql can only be
// built from a constant at compile time. When preparing fails, the empty entry stays and the next
// call tries again.
sqlite3_stmt* Database::Prepared(Sql sql) {
  auto& statement = statements[sql.text];
  if (!statement) {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(connection.get(), sql.text, -1, &prepared, nullptr));
    statement.reset(prepared);
  }
  return statement.get();
}

void Database::Check(int result) const {
  if (result == SQLITE_OK) return;
  // The text belongs to the latest call on the connection, so it is fetched before anything else
  // is run.
  const std::string reason = fmt::format("Database error: {}", sqlite3_errmsg(connection.get()));
  if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) throw Damaged(reason);
  throw std::runtime_error(reason);
}

}  // namespace server
