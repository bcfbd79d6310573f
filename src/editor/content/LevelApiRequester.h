#pragma once

#include "editor/content/BaseContentHelper.h"
#include "editor/content/Level.h"

namespace Match3Editor {

// The level records under /editor/levels.
class ContentLevelHelper : public BaseContentHelper {
 public:
  static constexpr char BaseEndPoint[] = "/editor/levels";

  // A list reply without data hands over an empty list; a record reply without one is a failure.
  void Get(engine::Action<const std::vector<Level>&> callback, TextCallback error,
           std::span<const std::string> queryList);
  void Get(int id, engine::Action<const Level&> callback, TextCallback error);
  void Post(const Level& body, engine::Action<const Level&> callback, TextCallback error);
  void Put(int id, const Level& body, engine::Action<const Level&> callback, TextCallback error);
  void Delete(int id, engine::Action<const std::string&> callback, TextCallback error);
};

// What the editor asks of the content server. Each reply goes to its owner, and is dropped with a log line
// once that owner has gone (a panel closed with its scene).
class LevelApiRequester {
 public:
  using LevelCallback = engine::Action<const Level&>;
  using ListCallback = engine::Action<const std::vector<Level>&>;

  // Throws before anything is sent when levelNo is not a whole number. A create tried again under the same
  // key name ("NAME.ATTEMPT"), after its answer was lost or late, is stored once, with its newest attempt.
  void Create(const std::string& levelNo, const std::string& type, const std::string& group,
              const std::string& owner, const std::string& difficulty, const Match3::LevelData& data,
              engine::Owner owner_, LevelCallback callback, const std::string& key = "");
  // Filters that are empty are not sent; the difficulty never filters.
  void Read(const std::string& levelNo, const std::string& type, const std::string& group,
            const std::string& owner, const std::string& difficulty, engine::Owner owner_,
            ListCallback callback);
  void Read(int id, engine::Owner owner_, LevelCallback callback);
  // A key "NAME.ATTEMPT" keeps a re-sent older attempt from undoing a newer one.
  void Update(int id, const Level& data, engine::Owner owner_, LevelCallback callback,
              const std::string& key = "");

  static std::vector<std::string> QueryOf(const std::string& levelNo, const std::string& type,
                                          const std::string& group, const std::string& owner);
  static ContentLevelHelper& Helper();
};

}  // namespace Match3Editor
