/*
 * Offers typed calls for level records on top of the queued reads and direct writes of
 * BaseContentHelper. ContentLevelHelper reports failures through an error callback.
 * LevelApiRequester goes through one shared helper instead, ties each reply to an owner, and drops
 * it if that owner is gone. In both, the reply is parsed first, then unwrapped from its envelope,
 * and only then reaches the caller.
 */
#include "editor/content/LevelApiRequester.h"

#include "engine/base/Text.h"

namespace Match3Editor {

namespace {

std::string PathOf(int id) { return fmt::format("{}/{}", ContentLevelHelper::BaseEndPoint, id); }

// Unwraps a single level. An empty reply also ends up in the branch without data, because Parsed
// turns it into a fresh LevelResponse.
engine::Action<const LevelResponse&> RecordOf(engine::Action<const Level&> callback,
                                              BaseContentHelper::TextCallback error) {
  return [callback = std::move(callback), error = std::move(error)](const LevelResponse& response) {
    if (!response.data) {
      engine::Log::Warning("The content server answered without a level.");
      // There is no server text to pass on, so the error callback gets an empty string.
      if (error) error("");
      return;
    }
    if (callback) callback(*response.data);
  };
}

template <class T>
BaseContentHelper::TextCallback Owned(engine::Owner owner, engine::Action<const T&> callback) {
  // The owner is checked when the reply arrives, not when the request is sent. Parsing comes
  // before that, so an unreadable reply is logged even if the owner is gone.
  return BaseContentHelper::Parsed<T>([owner, callback = std::move(callback)](const T& value) {
    if (!owner.IsAlive()) {
      engine::Log::Info("A reply of the content server came after its panel had gone, and is dropped.");
      return;
    }
    if (callback) callback(value);
  });
}

}  // namespace

void ContentLevelHelper::Get(engine::Action<const std::vector<Level>&> callback, TextCallback error,
                             std::span<const std::string> queryList) {
  BaseContentHelper::Get<LevelListResponse>(
      BaseEndPoint,
      [callback = std::move(callback)](const LevelListResponse& response) {
        // A reply without data counts as an empty list here, while a single read treats it as an
        // error.
        if (callback) callback(response.data.value_or(std::vector<Level>()));
      },
      std::move(error), queryList);
}

void ContentLevelHelper::Get(int id, engine::Action<const Level&> callback, TextCallback error) {
  // The error callback is copied, not moved, because it is needed twice: for an answer without a
  // level and for a refused request.
  BaseContentHelper::Get<LevelResponse>(PathOf(id), RecordOf(std::move(callback), error), error, {});
}

void ContentLevelHelper::Post(const Level& body, engine::Action<const Level&> callback, TextCallback error) {
  Send(NimbCore::Method::POST, BaseEndPoint,
       engine::ToJson(body, {.formatting = engine::Formatting::Indented}),
       Parsed<LevelResponse>(RecordOf(std::move(callback), error)), error, {});
}

void ContentLevelHelper::Put(int id, const Level& body, engine::Action<const Level&> callback,
                             TextCallback error) {
  Send(NimbCore::Method::PUT, PathOf(id), engine::ToJson(body, {.formatting = engine::Formatting::Indented}),
       Parsed<LevelResponse>(RecordOf(std::move(callback), error)), error, {});
}

void ContentLevelHelper::Delete(int id, engine::Action<const std::string&> callback, TextCallback error) {
  // An empty reply is read as a fresh CommonResponse, so the callback still runs, with an empty
  // message.
  Send(NimbCore::Method::DELETE, PathOf(id), std::nullopt,
       Parsed<CommonResponse>([callback = std::move(callback)](const CommonResponse& response) {
         if (callback) callback(response.message);
       }),
       std::move(error), {});
}

ContentLevelHelper& LevelApiRequester::Helper() {
  // Outlives every panel, so that a late reply is still taken off the queue and reported as dropped.
  static ContentLevelHelper helper;
  return helper;
}

// Builds the flat key, value list that AddQueryList expects. Level number "12" and group "b" with
// the rest empty give levelNo, 12, group, b.
std::vector<std::string> LevelApiRequester::QueryOf(const std::string& levelNo, const std::string& type,
                                                    const std::string& group, const std::string& owner) {
  std::vector<std::string> query;
  for (const auto& [key, value] :
       {std::pair{"levelNo", &levelNo}, {"owner", &owner}, {"type", &type}, {"group", &group}}) {
    // An empty filter is left out instead of being sent as an empty value; with all four empty the
    // request has no filter.
    if (value->empty()) continue;
    query.emplace_back(key);
    query.push_back(*value);
  }
  return query;
}

void LevelApiRequester::Create(const std::string& levelNo, const std::string& type, const std::string& group,
                               const std::string& owner, const std::string& difficulty,
                               const Match3::LevelData& data, engine::Owner owner_, LevelCallback callback,
                               const std::string& key) {
  const auto number = engine::ParseNumber<int>(levelNo);
  // Thrown before anything is sent, so the callback does not run in this case.
  if (!number) throw engine::Error("The level number is not a whole number: {}", levelNo);
  // The name uses the text as given: "12" makes level12. The id stays 0, as the server has not
  // stored the level yet.
  const Level level(*number, owner, "level" + levelNo, type, group, 1, difficulty, data);
  // Both error callbacks are empty, so a refusal or an answer without a level is only logged and
  // the caller's callback does not run.
  Helper().Send(NimbCore::Method::POST, ContentLevelHelper::BaseEndPoint,
                engine::ToJson(level, {.formatting = engine::Formatting::Indented}),
                Owned<LevelResponse>(owner_, RecordOf(std::move(callback), {})), {}, {}, key);
}

void LevelApiRequester::Read(const std::string& levelNo, const std::string& type, const std::string& group,
                             const std::string& owner, const std::string&, engine::Owner owner_,
                             ListCallback callback) {
  // GetRaw takes a span, which owns nothing. It copies the pairs into the request before it
  // returns, so a local list is enough even when the read has to wait in the queue.
  const std::vector<std::string> query = QueryOf(levelNo, type, group, owner);
  Helper().GetRaw(
      ContentLevelHelper::BaseEndPoint,
      Owned<LevelListResponse>(owner_,
                               [callback = std::move(callback)](const LevelListResponse& response) {
                                 if (callback) callback(response.data.value_or(std::vector<Level>()));
                               }),
      {}, query);
}

// Waits in the same queue as the list reads, so at most ten of both are in flight together.
void LevelApiRequester::Read(int id, engine::Owner owner_, LevelCallback callback) {
  Helper().GetRaw(PathOf(id), Owned<LevelResponse>(owner_, RecordOf(std::move(callback), {})), {}, {});
}

void LevelApiRequester::Update(int id, const Level& data, engine::Owner owner_, LevelCallback callback,
                               const std::string& key) {
  // The path takes its id from the argument, not from data.id, and the two are not compared. The
  // key is passed on as in Create, and an empty one adds no header.
  Helper().Send(NimbCore::Method::PUT, PathOf(id),
                engine::ToJson(data, {.formatting = engine::Formatting::Indented}),
                Owned<LevelResponse>(owner_, RecordOf(std::move(callback), {})), {}, {}, key);
}

}  // namespace Match3Editor
