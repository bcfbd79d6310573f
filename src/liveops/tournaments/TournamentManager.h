#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/api/model/EventRecords.h"
#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"
#include "engine/signals/Promise.h"

namespace NimbCore {
class ConnectionManager;
class EventHelper;
class LeaderboardsHelper;
class NimbManager;
}  // namespace NimbCore
namespace Match3 {
enum class LevelDifficultyType : int;
}

namespace quimbrell {

class DataManager;
class GameConfigurationManager;
class MockScoreManager;
class TimeManager;

struct TournamentMember {
  std::string userId;
  std::string username;  // a name, or a translation key
  int score = 0;
  int joinTime = 0;
};

// Best first: by score, then by user id, the greater text first.
struct TournamentMembers {
  std::vector<TournamentMember> members;
};

ENGINE_ENUM(TournamentRankType, Gold, Silver, Bronze, Normal, NoGift);
ENGINE_ENUM(TournamentType, Default);

struct TournamentRankTypeHelper {
  static TournamentRankType GetRank(int rank);  // 1-based; 0 or below reads as Normal
  static std::optional<std::string> GetRewardPack(TournamentRankType rank);
};

struct TournamentUserData {
  int eventId = 0;  // 1 or more: a tournament is known; -1 once cleared
  std::string leaderboardId;
  int startTime = 0;  // not saved
  int endTime = 0;
  bool joined = false;
};

struct TournamentStartedSignal {};
struct TournamentOnlineSignal {};
struct TournamentOfflineSignal {};
struct TournamentJoinedSignal {};
struct TournamentFinishedSignal {
  std::shared_ptr<TournamentMembers> tournamentMembers;  // null when the standings could not be read
};
struct TournamentResultsShownSignal {};

// The standings that a promise of this manager settles with.
struct MembersPromise {
  engine::Promise promise;
  std::shared_ptr<std::shared_ptr<TournamentMembers>> result =
      std::make_shared<std::shared_ptr<TournamentMembers>>();

  const std::shared_ptr<TournamentMembers>& Members() const { return *result; }
};

// The backend's tournament: found while it runs, joined with the first won level, scored online or buffered
// offline, read as standings and, at its end, announced with them. Kept in the section "Tournaments".
class TournamentManager : public BaseManager, public ITimeRegister {
 public:
  static constexpr char playerPrefScoreKey[] = "TOURNAMENT_OFFLINE_SCR";
  static constexpr char hudBufferKey[] = "TournamentRewardHudBuffer";
  static constexpr char currentTournamentTimeEntryKey[] = "CURRENT_TOURNAMENT";
  static constexpr int memberRequestCooldownInSeconds = 10;
  static constexpr int applicationPauseCooldownInSeconds = 43200;
  static constexpr char voteTag[] = "Tournament";

  TournamentManager();
  ~TournamentManager() override;

  void RefreshTournament();
  engine::Promise CheckTournament();
  engine::Promise JoinTournament();
  engine::Promise AddScore(int amount);  // never rejected
  MembersPromise GetTournamentMembers(const std::string& leaderboardId, bool enableCache);
  MembersPromise GetMembers(const std::string& leaderboardId);
  MembersPromise GetMemberDetails(std::shared_ptr<TournamentMembers> members);
  void ClearTournamentUserData();

  // What a won level brings: joins the tournament first when need be.
  void AddLevelScore(Match3::LevelDifficultyType difficulty, bool hasGoals);

  bool IsTournamentActive() const;
  bool HasFinishedTournament() const;
  bool HasJoinedTournament() const { return IsTournamentActive() && IsJoined(); }
  bool IsJoined() const { return userData.joined; }
  bool IsOnline() const;
  int GetRemainingTime() const;
  int CalculateStartTime() const;
  int GetNextRemainingTime() const;
  const std::optional<Core::Model::Event>& GetNextEventCache() const { return nextEvent; }
  int GetScore() const { return activeScore; }
  int GetSelfRank() const { return selfRank; }
  int GetTournamentEventId() const { return userData.eventId; }
  const std::string& GetTournamentLeaderboardId() const { return userData.leaderboardId; }
  int GetTournamentEndDate() const { return userData.endTime; }
  int GetTournamentMemberCapacity() const { return tournamentMemberCapacity; }

  void onTimeFinish(const std::string& subscribeKey, int callTimes) override;

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  bool IsUseAssetLoader() const override { return false; }
  void LoadData() override;
  void SaveData(bool isImmediate) override;
  void OnPauseChanged(bool paused) override;
  void Subscribe();
  void SendOfflineScore();
  engine::Routine SendOnceWritten(int buffered, std::uint64_t written);
  void LogScoreDiff(int amount) const;
  static std::int64_t Now();

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<TimeManager> timeManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<engine::SignalBus> signalBus;

  TournamentUserData userData;
  bool forceOfflineMode = true;
  int tournamentMemberCapacity = 10;
  int selfRank = 0;
  int activeScore = 0;
  std::optional<Core::Model::Event> nextEvent;
  std::shared_ptr<TournamentMembers> lastDetailedMembers;
  std::int64_t lastDetailedMembersResponseTime = 0;
  std::int64_t applicationPauseTime = 0;
  std::unique_ptr<NimbCore::EventHelper> eventHelper;
  std::unique_ptr<NimbCore::LeaderboardsHelper> leaderboardsHelper;
};

}  // namespace quimbrell
