/*
 * Maps community names to leaderboard ids and runs joins, votes and member lookups against those
 * ids. InitNewCommunity fills the map asynchronously, so its callback must have run before a call
 * that needs the name's id. Joining is followed by a lookup of the player's own entry, from which
 * rank and score are read later without a request. Members' saved sections are fetched in batches
 * into a cache by user id, and the data calls answer from that cache once the batch is done.
 */
#include "backend/sdk/services/CommunityManager.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/data/DataProvider.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"

namespace NimbCore {
namespace {

using namespace Core::Model;
using quimbrell::LogManager;
using quimbrell::LogPriority;

constexpr std::string_view CLASS_NAME = "CommunityManager";
constexpr int frequency = 14400;

// Used for the keys of both leaderboardIds and myCommunityInfo, so that "" and "community" reach
// the same entry. A key that skipped this step would miss it.
std::string OrDefault(const std::string& name) {
  return name.empty() ? CommunityManager::CommunityName : name;
}

void LogAnswer(const std::string& text, std::string_view method) {
  LogManager::sendLogEvent(text, LogPriority::LOW, CLASS_NAME, method);
}

}  // namespace

ENGINE_COMPONENT(CommunityManager);

bool CommunityManager::CanInitialize() const {
  // Initialization asks for a leaderboard through nimbManager's client straight away, so that
  // manager has to be ready first.
  return BaseManager::CanInitialize() && nimbManager->IsReady();
}

engine::Routine CommunityManager::InitializeManager() {
  // The routine ends before the answer arrives; readiness is set by the callback, once the id is
  // stored. No error callback is given, so a failure throws and the manager does not become ready.
  InitNewCommunity(CommunityName, [this] { SetManagerReady(); });
  co_return;
}

LeaderboardsHelper CommunityManager::Leaderboards() const {
  return LeaderboardsHelper(nimbManager->Client());
}

// Communities.

void CommunityManager::InitNewCommunity(const std::string& name, engine::Action<> callback,
                                        ErrorCallback onError) {
  const auto onList = [this, name, callback](const LeaderboardList& list) {
    // The list itself can be dereferenced because GetLeaderboardsAsync has already refused a null
    // one. An empty list, or a first entry without an id, is treated as not found. Only the first
    // entry counts, even if there are more.
    if (list.leaderboards->empty() || !list.leaderboards->front().lbid) {
      throw ApiException(404, "There is no such leaderboard");
    }
    // Stored before the callback runs, so that the callback can already use the name. Initializing
    // the same name again replaces its id.
    leaderboardIds[OrDefault(name)] = *list.leaderboards->front().lbid;
    if (callback) callback();
  };
  const auto onFailure = [name, onError](const ApiException& error) {
    // The failure is logged whether or not there is a handler, but the community's name is added
    // only when there is one.
    const std::string message = error.what() + (onError ? " CommunityName: " + name : "");
    LogManager::sendLogErrorEvent(message, LogPriority::HIGH, CLASS_NAME, "initCustomCommunity");
    if (!onError) throw engine::Error("Invalid Community Name, Inform Nimb guy");
    onError(error);
  };
  Leaderboards().GetLeaderboardsAsync(OrDefault(name), "current", {this, onList, onFailure});
}

// Logs the error before throwing it. The result refers to the string inside the map, so code that
// runs later should hold a copy, as the closure in CheckCommunityMember does.
const std::string& CommunityManager::LeaderboardId(const std::string& name) const {
  if (leaderboardIds.contains(OrDefault(name))) return leaderboardIds.at(OrDefault(name));
  const engine::Error error("Uninitialized Community Name: {}. Use initCustomCommunity", OrDefault(name));
  LogManager::sendLogErrorEvent(error.what());
  throw error;
}

Texts CommunityManager::GetLeaderBoardIds() const {
  Texts ids;
  for (const auto& [name, id] : leaderboardIds) ids.push_back(id);
  return ids;
}

// The player's membership.

void CommunityManager::JoinCommunity(const std::string& name, int points, const std::string& tag,
                                     engine::Action<const std::string&> callback) {
  const auto onJoined = [this, name, callback](const std::string& answer) {
    // The second step of joining: the callback waits until the player's entry is stored, so
    // GetMyRank and GetMyScore are up to date when it runs. It still receives the answer to the
    // join, not the entry.
    const auto onEntry = [this, name, callback, answer](const Member& me) {
      myCommunityInfo[OrDefault(name)] = me;
      LogAnswer(answer, "JoinCommunity");
      if (callback) callback(answer);
    };
    CheckCommunityMember(name, nimbManager->GetNimbAppUID(), Reply<Member>(this, onEntry, nullptr));
  };
  Leaderboards().JoinToLeaderboardAsync(LeaderboardId(name), points, tag, {this, onJoined});
}

void CommunityManager::LeaveCommunity(const std::string& name, engine::Action<const std::string&> callback) {
  const auto onLeft = [callback](const std::string& answer) {
    LogAnswer(answer, "LeaveCommunity");
    if (callback) callback(answer);
  };
  Leaderboards().LeaveLeaderboardAsync(LeaderboardId(name), {this, onLeft});
}

int CommunityManager::GetMyRank(const std::string& name) const { return MyNumber(name, &Member::rank, -1); }

int CommunityManager::GetMyScore(const std::string& name) const { return MyNumber(name, &Member::scr, 0); }

int CommunityManager::MyNumber(const std::string& name, Text Member::* field, int fallback) const {
  const Member me = NimbUtils::GetWithDefault(myCommunityInfo, OrDefault(name), {});
  // Rank and score arrive as text. A player without an entry, an absent field and text that is no
  // number all end in the fallback: a rank of "12" gives 12, while a missing one gives -1.
  return engine::ParseNumber<int>((me.*field).value_or("")).value_or(fallback);
}

// Members.

void CommunityManager::UpdateCommunityMember(const std::string& name, const std::string& userId, int amount,
                                             const JsonObject& tag, const Reply<Member>& reply) {
  // Passes the member on unchanged; the conversion is only a place to log the answer before the
  // caller gets it.
  const auto logged = [](const Member& member) {
    LogAnswer(member.ToJson(), "UpdateCommunityMember");
    return member;
  };
  Leaderboards().VoteLeaderboardMemberAsync(LeaderboardId(name), userId, amount, tag,
                                            Converted<Member>(reply, logged));
}

void CommunityManager::CheckCommunityMember(const std::string& name, const std::string& userId,
                                            const Reply<Member>& reply) {
  // The id is looked up and copied while the closure is made, so an unknown name throws at the
  // caller instead of after the wait, and the closure doesn't depend on the map entry.
  Run(WaitForActivation([this, id = LeaderboardId(name), userId, reply] {
    Leaderboards().GetFromLeaderboardAsync(id, userId, reply);
  }));
}

void CommunityManager::CheckCommunityMember(const std::string& userId, const Reply<std::string>& reply) {
  Reply<Member> ofOthers(this, [this, reply](const Member& member) {
    // For a member without an id, or for the player's own, neither handler of the caller is run.
    // Otherwise the id is appended without a check for duplicates, so a member checked twice is
    // listed twice.
    if (!member.appuid || member.appuid == nimbManager->GetNimbAppUID()) return;
    communityEntities.push_back(*member.appuid);
    Answer(reply, *member.appuid);
  });
  // The caller's handler expects a different reply type, so it is reached through Refuse. Without
  // one, the reply keeps the error behaviour it was built with.
  if (reply.error) ofOthers.error = std::bind_front(Refuse, reply);
  CheckCommunityMember(CommunityName, userId, ofOthers);
}

void CommunityManager::CheckCommunityMember(const std::string& name, const Texts& userIds,
                                            const Reply<std::vector<Member>>& reply) {
  // Resolved before the batch is opened, so that an unknown name throws without leaving a batch
  // started.
  const std::string& id = LeaderboardId(name);
  // Shared, because the replies arrive after this method has returned. A failed lookup has no
  // handler and adds nothing, so the result can be shorter than userIds.
  const auto found = std::make_shared<std::vector<Member>>();
  const Reply<Member> collect(this, [found](const Member& member) { found->push_back(member); }, nullptr);

  nimbManager->Client().startBatch();
  // Calls the helper directly rather than the overload for one member, whose wait could move the
  // request out of the open batch.
  for (const std::string& userId : userIds) Leaderboards().GetFromLeaderboardAsync(id, userId, collect);
  nimbManager->Client().sendBatchAsync(this, [reply, found] { Answer(reply, *found); });
}

void CommunityManager::GetCommunityMembers(const std::string& name, Range range,
                                           LeaderboardPickAlgorithm algorithm,
                                           engine::Action<const TextMap&> callback) {
  const LeaderboardSelection selection{algorithm, range.count, range.minimum, range.maximum, frequency};
  Leaderboards().GetFromLeaderboardAsync(LeaderboardId(name), selection, {this, std::move(callback)});
}

void CommunityManager::GetCommunityMembers(const std::string& name, Range ranks, PickReference reference,
                                           engine::Action<const Members&> callback) {
  using enum LeaderboardPickAlgorithm;
  // Global counts ranks from the top of the board, Me from the player's own position.
  const auto algorithm = reference == PickReference::Global ? rankRange : rankRangeByMe;
  GetCommunityMembers(name, ranks, algorithm, [callback](const TextMap& answer) {
    LogManager::sendLogEvent("GetCommunityMembers: " + engine::ToJson(answer));
    Members members;
    // Each value is itself JSON text describing one member, so it needs a second parse; the key
    // stays the user id.
    for (const auto& [userId, text] : answer) members[userId] = engine::FromJson<MemberInfo>(text);
    if (callback) callback(members);
  });
}

// Members' saved sections.

void CommunityManager::GetCommunityMembersData(const std::string& name, Range ranks, PickReference reference,
                                               const Texts& keywords, DataCallback callback) {
  GetCommunityMembers(name, ranks, reference, [this, keywords, callback](const Members& members) {
    Texts ids;
    // The id inside the member's record is preferred, and the map's key stands in when the record
    // has none.
    for (const auto& [userId, member] : members) ids.push_back(member.appuid.value_or(userId));
    GetMembersData(ids, keywords, callback);
  });
}

void CommunityManager::GetCommunityMembersDataByScore(const std::string& name, Range scores,
                                                      const Texts& keywords, DataCallback callback) {
  const auto onMembers = [this, keywords, callback](const TextMap& members) {
    Texts ids;
    // Only the keys are needed here, so the members' JSON is left unparsed.
    for (const auto& [userId, text] : members) ids.push_back(userId);
    GetMembersData(ids, keywords, callback);
  };
  GetCommunityMembers(name, scores, LeaderboardPickAlgorithm::scoreRange, onMembers);
}

void CommunityManager::GetMembersData(const Texts& userIds, const Texts& keywords, DataCallback callback) {
  nimbManager->Client().startBatch();
  for (const std::string& userId : userIds) {
    const auto cached = NimbUtils::GetWithDefault(communityUsersData, userId, nullptr);
    for (const std::string& keyword : keywords) {
      // Asks only for what the cache lacks. With users A and B, keywords x and y, and only A's x
      // cached, three requests are queued: A's y, B's x and B's y.
      if (!cached || !cached->HasUserData(keyword)) FetchSection(userId, keyword);
    }
  }
  nimbManager->Client().sendBatchAsync(this, [this, userIds, callback] {
    // Built from the cache after the batch, so it holds both new and earlier sections. The
    // pointers are shared with the cache, so changing a section through them changes it for later
    // callers too.
    UsersData found;
    for (const std::string& userId : userIds) {
      if (communityUsersData.contains(userId)) found[userId] = communityUsersData[userId];
    }
    if (callback) callback(found);
  });
}

void CommunityManager::GetMemberData(const std::string& userId, const Texts& keywords,
                                     engine::Action<std::shared_ptr<NimbUserData>> callback) {
  GetMembersData({userId}, keywords, [userId, callback](const UsersData& found) {
    // The pointer is null when nothing is cached for the user, so callers must check it.
    if (callback) callback(NimbUtils::GetWithDefault(found, userId, nullptr));
  });
}

void CommunityManager::FetchSection(const std::string& userId, const std::string& keyword) {
  const auto store = [this, userId, keyword](const JsonObject& answer) {
    const auto section = quimbrell::NimbDataConstants::Create(keyword);
    // An unknown keyword or an empty answer stores nothing, so that section is asked for again
    // next time.
    if (!section || answer.empty()) return;
    NimbUtils::parse(answer, *section);
    // The lookup with [] creates the entry, so it comes only after the checks and the parse. Done
    // earlier, it would leave a null pointer behind for a player without data, who would then
    // count as found.
    std::shared_ptr<NimbUserData>& data = communityUsersData[userId];
    if (!data) data = std::make_shared<NimbUserData>();
    data->SetUserData(keyword, section);
  };
  nimbManager->GetDataProvider().getDataByIdAsync(userId, keyword, {}, {this, store});
}

}  // namespace NimbCore
