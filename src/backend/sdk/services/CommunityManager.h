#pragma once

#include <map>

#include "backend/sdk/data/NimbUserData.h"
#include "backend/sdk/services/LeaderboardsHelper.h"
#include "core/managers/BaseManager.h"

namespace NimbCore {

class NimbManager;

// Whose rank a range of ranks is counted from.
enum class PickReference { Me, Global };

// Treats a named leaderboard as a community: the player joins it, scores in it and looks at other members'
// saved sections. It is ready once the default community has been found. The game does not bind it.
//
// A name must have been through InitNewCommunity, or the call throws; an empty one means the default.
class CommunityManager : public quimbrell::BaseManager {
 public:
  using Member = Core::Model::UserLeaderBoard;
  using Members = engine::OrderedMap<std::string, Core::Model::MemberInfo>;
  using UsersData = std::map<std::string, std::shared_ptr<NimbUserData>>;
  using DataCallback = engine::Action<const UsersData&>;

  static constexpr const char* CommunityName = "community";

  // At most `count` members whose rank, or score, lies between the bounds.
  struct Range {
    int count = 0;
    int minimum = 0;
    int maximum = 0;
  };

  // Without an error callback a failure throws at the HTTP pump.
  void InitNewCommunity(const std::string& name, engine::Action<> callback, ErrorCallback onError = {});
  Texts GetLeaderBoardIds() const;

  // The callbacks of these two get the backend's answer.
  void JoinCommunity(const std::string& name, int points, const std::string& tag,
                     engine::Action<const std::string&> callback);
  void LeaveCommunity(const std::string& name, engine::Action<const std::string&> callback);
  // As of joining: -1 and 0 before that.
  int GetMyRank(const std::string& name = "") const;
  int GetMyScore(const std::string& name = "") const;

  // Adds to a member's score.
  void UpdateCommunityMember(const std::string& name, const std::string& userId, int amount,
                             const JsonObject& tag, const Reply<Member>& reply);
  void CheckCommunityMember(const std::string& name, const std::string& userId, const Reply<Member>& reply);
  // In the default community. Answers the member's id, unless that is the player's own.
  void CheckCommunityMember(const std::string& userId, const Reply<std::string>& reply);
  // Leaves out those who could not be read.
  void CheckCommunityMember(const std::string& name, const Texts& userIds,
                            const Reply<std::vector<Member>>& reply);

  void GetCommunityMembers(const std::string& name, Range range, LeaderboardPickAlgorithm algorithm,
                           engine::Action<const TextMap&> callback);
  void GetCommunityMembers(const std::string& name, Range ranks, PickReference reference,
                           engine::Action<const Members&> callback);

  // Sections are fetched once and then kept. Players who have none of them are left out.
  void GetCommunityMembersData(const std::string& name, Range ranks, PickReference reference,
                               const Texts& keywords, DataCallback callback);
  void GetCommunityMembersDataByScore(const std::string& name, Range scores, const Texts& keywords,
                                      DataCallback callback);
  void GetMembersData(const Texts& userIds, const Texts& keywords, DataCallback callback);
  void GetMemberData(const std::string& userId, const Texts& keywords,
                     engine::Action<std::shared_ptr<NimbUserData>> callback);
  void InvalidateUser(const std::string& userId) { communityUsersData.erase(userId); }

  Texts communityEntities;  // the other members that have been checked one by one

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  LeaderboardsHelper Leaderboards() const;
  const std::string& LeaderboardId(const std::string& name) const;
  int MyNumber(const std::string& name, Core::Model::Text Member::* field, int fallback) const;
  void FetchSection(const std::string& userId, const std::string& keyword);

  engine::Inject<NimbManager> nimbManager;

  TextMap leaderboardIds;
  std::map<std::string, Member> myCommunityInfo;
  UsersData communityUsersData;
};

}  // namespace NimbCore
