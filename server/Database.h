#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// The backend's SQLite file. Statements are literals, prepared once; values only ever enter as parameters.
class Database {
 public:
  struct Sql {
    consteval Sql(const char* text) : text(text) {}
    const char* text;
  };
  using Values = std::initializer_list<std::variant<std::string, std::int64_t, double>>;
  using Row = std::vector<std::string>;

  // Undoes everything since its construction unless committed. May be nested.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void Commit();

   private:
    Database& database;
    bool committed = false;
  };

  // A damaged file is renamed to "<name>.damaged" and a new one is made.
  explicit Database(const std::filesystem::path& file);

  std::vector<Row> Run(Sql sql, Values values = {});
  std::optional<std::string> One(Sql sql, Values values = {});  // the first column of the first row

 private:
  struct Release {
    void operator()(sqlite3* connection) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  void Open(const std::filesystem::path& file);
  void SetAside(const std::filesystem::path& file);
  sqlite3_stmt* Prepared(Sql sql);
  void Check(int result) const;

  std::unique_ptr<sqlite3, Release> connection;
  std::map<std::string_view, std::unique_ptr<sqlite3_stmt, Release>> statements;
};

}  // namespace server
