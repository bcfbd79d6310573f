/*
 * Takes one backend tournament from discovery to its final standings and keeps what is known of it
 * in userData, which is saved under a single slot. CheckTournament stores an event and starts a
 * time entry, and when that runs out onTimeFinish fires the finished signal, with the standings if
 * they could be read. Points go through AddScore, which falls back to a counter in the preferences
 * that SendOfflineScore later empties. Backend callbacks update the state before they settle a
 * promise, so chained steps see the new values.
 */
#include "liveops/tournaments/TournamentManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/data/DataProvider.h"
#include "backend/sdk/services/EventHelper.h"
#include "backend/sdk/services/LeaderboardsHelper.h"
#include "core/config/GameConfigurationManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/LiveSections.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "match3/model/Vocabulary.h"
#include "session/MockScoreManager.h"

namespace quimbrell {
namespace {

using Core::Client::ApiException;
using engine::Preferences;

// Key of the one map entry that LoadData reads and SaveData writes. It follows the enumerator's
// name, so renaming that would leave earlier saves unfound.
const std::string DefaultSlot = std::string(engine::EnumName(TournamentType::Default));

void Debug(std::string_view text) { engine::Log::Info(fmt::format("TOURNAMENT | {}", text)); }

// A backend refusal's status, 0 for any other failure.
int ErrorCodeOf(const std::exception_ptr& error) {
  try {
    // An exception_ptr cannot be inspected in place, so it is thrown again and sorted by the type
    // that is caught.
    std::rethrow_exception(error);
  } catch (const ApiException& refusal) {
    return refusal.ErrorCode;
  } catch (...) {
    return 0;
  }
}

// Backend numbers arrive as optional text. Missing, non-numeric and out-of-range text all give 0,
// while stoi stops at the first non-digit, so "12x" gives 12.
int ToInt(const Core::Model::Text& text) {
  if (!text) return 0;
  try {
    return std::stoi(*text);
  } catch (const std::exception&) {
    return 0;
  }
}

std::exception_ptr Failure(std::string_view text) {
  return std::make_exception_ptr(engine::Error("{}", text));
}

// Keeps the ApiException type inside the pointer, which is what lets ErrorCodeOf tell a 404 from
// other failures further down a promise chain.
std::exception_ptr AsFailure(const ApiException& error) { return std::make_exception_ptr(error); }

}  // namespace

ENGINE_COMPONENT(TournamentManager);

// Ranks 1 to 3 have a type of their own, 4 to 7 share Normal, and from 8 on there is NoGift, for
// which GetRewardPack returns no pack.
TournamentRankType TournamentRankTypeHelper::GetRank(int rank) {
  if (rank <= 0) return TournamentRankType::Normal;
  if (rank == 1) return TournamentRankType::Gold;
  if (rank == 2) return TournamentRankType::Silver;
  if (rank == 3) return TournamentRankType::Bronze;
  if (rank <= 7) return TournamentRankType::Normal;
  return TournamentRankType::NoGift;
}

std::optional<std::string> TournamentRankTypeHelper::GetRewardPack(TournamentRankType rank) {
  switch (rank) {
    case TournamentRankType::Gold:
      return "Tournament.GoldReward";
    case TournamentRankType::Silver:
      return "Tournament.SilverReward";
    case TournamentRankType::Bronze:
      return "Tournament.BronzeReward";
    case TournamentRankType::Normal:
      return "Tournament.NormalReward";
    case TournamentRankType::NoGift:
      break;
  }
  return std::nullopt;
}

TournamentManager::TournamentManager() = default;
// Defined here because the header only forward-declares the two helpers, and unique_ptr needs
// their complete types to delete them.
TournamentManager::~TournamentManager() = default;

// Event ends, the standings cache and the pause length are all measured on this one server clock,
// in seconds.
std::int64_t TournamentManager::Now() { return NimbCore::Timestamp::GetServerTimeInSeconds(); }

bool TournamentManager::CanInitialize() const {
  return BaseManager::CanInitialize() && nimbManager->IsReady() && dataManager->IsReady() &&
         timeManager->IsReady() && configuration->IsReady() && mockScoreManager->IsReady();
}

// The helpers are created first, since sending a score needs them. SetManagerReady has to come
// before the direct call to SendOfflineScore, which returns at once while the manager is not
// ready.
engine::Routine TournamentManager::InitializeManager() {
  eventHelper = std::make_unique<NimbCore::EventHelper>(nimbManager->Client());
  leaderboardsHelper = std::make_unique<NimbCore::LeaderboardsHelper>(nimbManager->Client());
  // A setting that does not read whole as its type counts as false, or as no place at all.
  forceOfflineMode =
      engine::ParseBool(nimbManager->getSettings("tournamentForceOffline", "True")).value_or(false);
  tournamentMemberCapacity =
      engine::ParseNumber<int>(nimbManager->getSettings("eventMemberGroupCapacity", "10")).value_or(0);
  LoadData();
  Subscribe();
  connectionManager->OnNimbConnectionRestored.Subscribe(this, &TournamentManager::SendOfflineScore);
  SetManagerReady();
  // The subscription above serves later reconnections; a connection that is already up is served
  // here.
  if (connectionManager->HasNimbConnection()) SendOfflineScore();
  co_return;
}

// Without a saved section userData keeps its defaults. A section that lacks the default slot
// resets it, so eventId becomes 0 and no tournament counts as known.
void TournamentManager::LoadData() {
  const auto saved = dataManager->GetData<NimbTournamentsData>();
  if (!saved) return;
  userData = {};
  if (const auto found = saved->Tournaments.find(DefaultSlot); found != saved->Tournaments.end()) {
    const NimbTournamentData* entry = &found->second;
    userData.endTime = entry->TournamentEventEndTime;
    userData.eventId = entry->TournamentEventId;
    userData.leaderboardId = entry->TournamentLeaderboardId.value_or("");
    userData.joined = entry->Joined != 0;
  }
}

// Rebuilds the map with the default slot alone, so other entries do not survive a save. The
// parameter is ignored: the section is handed to the data manager the same way for either value.
void TournamentManager::SaveData(bool) {
  auto saved = dataManager->GetData<NimbTournamentsData>();
  if (!saved) saved = std::make_shared<NimbTournamentsData>();
  saved->Tournaments.clear();
  saved->Tournaments[DefaultSlot] = NimbTournamentData{.TournamentEventId = userData.eventId,
                                                       .TournamentLeaderboardId = userData.leaderboardId,
                                                       .TournamentEventEndTime = userData.endTime,
                                                       .Joined = userData.joined ? 1 : 0};
  dataManager->SetData(saved);
}

void TournamentManager::Subscribe() { timeManager->reboundAllUnboundedTimeEntries(node); }

// forceOfflineMode starts as true, so this is false until InitializeManager has read the setting,
// and stays false if the setting is absent, because its fallback is "True".
bool TournamentManager::IsOnline() const { return !nimbManager->OfflineReady() && !forceOfflineMode; }

// The end is exclusive: in the second that equals endTime the tournament is no longer active, and
// for a joined player HasFinishedTournament turns true in that same second. The start time plays
// no part.
bool TournamentManager::IsTournamentActive() const {
  return userData.eventId >= 1 && Now() < userData.endTime;
}

bool TournamentManager::HasFinishedTournament() const { return userData.joined && Now() >= userData.endTime; }

// Reads the running time entry rather than endTime, so it gives 0 when no entry is running, even
// if the tournament itself is still active.
int TournamentManager::GetRemainingTime() const {
  if (!IsTournamentActive()) return 0;
  const auto entry = timeManager->getActiveEntryLog(node, currentTournamentTimeEntryKey);
  if (!entry) return 0;
  return std::max(
      0, static_cast<int>(engine::ToSeconds(entry->EndDate() - NimbCore::Timestamp::GetServerDateTime())));
}

// Returns the seconds left until endTime, which CheckTournament uses as the length of the time
// entry. With endTime 5000 and a clock at 4400 it gives 600.
int TournamentManager::CalculateStartTime() const {
  if (!IsTournamentActive()) return 0;
  return std::max<int>(0, static_cast<int>(userData.endTime - Now()));
}

int TournamentManager::GetNextRemainingTime() const {
  if (!nextEvent || !nextEvent->endTime) return 0;
  return std::max<int>(0, static_cast<int>(*nextEvent->endTime - Now()));
}

// Looks for an event only while none is known. One that has ended still counts as known until
// ClearTournamentUserData runs, and that matters because CheckTournament replaces the id and times
// but leaves joined and leaderboardId alone.
void TournamentManager::RefreshTournament() {
  if (HasFinishedTournament() || userData.eventId >= 1) return;
  if (!IsOnline()) return Debug("RefreshTournament - offline");
  CheckTournament()
      .Then(this,
            [this] {
              Debug("RefreshTournament - Event started");
              signalBus->Fire<TournamentStartedSignal>();
              signalBus->Fire<TournamentOnlineSignal>();
            })
      .Catch(this, [](const std::exception_ptr& error) {
        Debug(ErrorCodeOf(error) == 404 ? "RefreshTournament - No event found" : "RefreshTournament - Error");
      });
}

engine::Promise TournamentManager::CheckTournament() {
  // Below the minimum level the promise is rejected before any request goes out, and userData
  // stays as it was.
  if (mockScoreManager->GetLevel() < configuration->GetIntConfiguration("Tournament.MinLevel", 20)) {
    return engine::Promise::Rejected(Failure("Level not enough"));
  }
  // The callbacks hold copies of this promise and settle it later, after the function has returned
  // it to the caller.
  engine::Promise promise;
  const auto onEvent = [this, promise](const Core::Model::Event& event) {
    Debug("CheckTournament - Event Found");
    const int id = static_cast<int>(event.id.value_or(0));
    // Compared before the id is overwritten, so finding the same event again does not log a second
    // activation.
    if (id != userData.eventId) LogManager::LogAction(LogConstants::TOURNAMENT_ACTIVATED_ONLINE, 0);
    userData.eventId = id;
    userData.startTime = static_cast<int>(event.startTime.value_or(0));
    userData.endTime = static_cast<int>(event.endTime.value_or(0));
    SaveData(false);
    // An entry left from an earlier check is removed first, so that the new one runs for the time
    // that is left now.
    if (timeManager->activeEntryLogExists(node, currentTournamentTimeEntryKey)) {
      timeManager->deleteTimeEntryLog(node, currentTournamentTimeEntryKey);
    }
    // userData must already hold the new id and end here, as CalculateStartTime works from both
    // and gives 0 for an event that is not active.
    timeManager->startTimeEntry(node, currentTournamentTimeEntryKey,
                                static_cast<float>(CalculateStartTime()));
    // Settled before the next event is asked for, so a failure of that second request only empties
    // nextEvent and does not turn a found tournament into an error.
    promise.Resolve();
    eventHelper->GetNextEvent({this, [this](const Core::Model::Event& next) { nextEvent = next; },
                               [this](const ApiException&) { nextEvent.reset(); }});
  };
  const auto onError = [this, promise](const ApiException& error) {
    Debug(error.ErrorCode == 404 ? "CheckTournament - No event found" : "CheckTournament - Error");
    activeScore = 0;
    promise.Reject(AsFailure(error));
  };
  eventHelper->GetCurrentEvent({this, onEvent, onError});
  return promise;
}

// Joins the event in userData, so CheckTournament must have found one. The leaderboard id that
// AddScore sends to comes from this answer; a refusal changes no state.
engine::Promise TournamentManager::JoinTournament() {
  engine::Promise promise;
  eventHelper->JoinEvent(std::to_string(userData.eventId),
                         {this,
                          [this, promise](const Core::Model::EventMember& member) {
                            Debug("JoinTournament - join success");
                            activeScore = 0;
                            userData.leaderboardId = member.leaderboardId.value_or("");
                            userData.joined = true;
                            SaveData(false);
                            // Fired after the state is set and saved, so listeners already see the
                            // player as joined.
                            signalBus->Fire<TournamentJoinedSignal>();
                            LogManager::LogAction(LogConstants::TOURNAMENT_JOINED, 0);
                            promise.Resolve();
                          },
                          [promise](const ApiException& error) {
                            Debug("JoinTournament - error");
                            promise.Reject(AsFailure(error));
                          }});
  return promise;
}

// Logs activeScore as the total after the change, so callers update it first. The rank is the one
// from the last successful GetMembers and may lag behind the score.
void TournamentManager::LogScoreDiff(int amount) const {
  LogManager::LogDiff(LogConstants::TOURNAMENT_ADD_SCORE, static_cast<int>(DiffConstants::TournamentScore),
                      amount, activeScore, mockScoreManager->GetLevel(), selfRank);
}

// Points take one of three ways: dropped when no tournament is active, buffered when offline, sent
// when online. Each of them resolves the promise, so callers can chain without handling a failure.
engine::Promise TournamentManager::AddScore(int amount) {
  if (!IsTournamentActive()) {
    Debug("AddScore - tournament not active");
    // Buffered points belong to the tournament that has ended, so they are erased rather than
    // carried into the next one.
    activeScore = 0;
    Preferences::SetInt(playerPrefScoreKey, 0);
    return engine::Promise::Resolved();
  }
  // Adds to what is already kept, so 5 buffered points and 2 new ones make 7, and raises
  // activeScore too, so the shown score moves while offline. It is captured by value, because the
  // failure callback below runs after this function has returned.
  const auto buffer = [this, amount] {
    Preferences::SetInt(playerPrefScoreKey, Preferences::GetInt(playerPrefScoreKey) + amount);
    activeScore += amount;
    LogScoreDiff(amount);
  };
  if (!IsOnline()) {
    Debug("AddScore - offline, save player pref");
    buffer();
    return engine::Promise::Resolved();
  }
  engine::Promise promise;
  leaderboardsHelper->UpdateLeaderboardsMemberAsync(
      userData.leaderboardId, amount, voteTag,
      {this,
       [this, promise, amount](const Core::Model::UserLeaderBoard& entry) {
         Debug("AddScore - online, sync");
         // The answer carries the player's total, so it replaces activeScore instead of being
         // added to it.
         activeScore = ToInt(entry.scr);
         LogScoreDiff(amount);
         promise.Resolve();
       },
       [promise, buffer](const ApiException&) {
         Debug("AddScore - send failed, save player pref");
         // The points are not lost on a failed send: they join the buffer and wait for the next
         // SendOfflineScore.
         buffer();
         promise.Resolve();
       }});
  return promise;
}

// Points kept while the backend could not be reached go out once it answers again, and once the device keeps
// them no more: sent before the preferences reached the disk, a kill after the backend had added them left
// them kept, and the next start sent them again, as a request of its own that the backend added too.
void TournamentManager::SendOfflineScore() {
  // Any condition that fails leaves the buffer untouched for a later call. Being joined is
  // required because the leaderboard id is known only from then on.
  if (!IsReady() || !IsOnline() || !IsTournamentActive() || !IsJoined()) return;
  const int buffered = Preferences::GetInt(playerPrefScoreKey);
  if (buffered <= 0) return;
  // Emptied before the send, so a second call while this one is under way finds 0 and sends
  // nothing twice.
  Preferences::SetInt(playerPrefScoreKey, 0);
  Preferences::Save();
  // Taken after Save, so that waiting for this count includes the write of the emptied buffer.
  const std::uint64_t written = engine::File::WritesHandedOver();
  // On the stepped clock the frame waits for the disk, as it does for the requests in flight.
  if (engine::Time::IsStepped()) engine::File::AwaitWritten(written);
  Run(SendOnceWritten(buffered, written));
}

engine::Routine TournamentManager::SendOnceWritten(int buffered, std::uint64_t written) {
  co_await engine::Until([written] { return engine::File::HaveWritten(written); });
  // With 12 points shown, 5 of them buffered, this leaves 7. If the send fails, AddScore buffers
  // the 5 again and activeScore is back at 12; without the subtraction it would reach 17.
  activeScore -= buffered;  // AddScore counts them again, or the backend's total replaces them
  LogManager::LogAction(LogConstants::TOURNAMENT_SCORE_OFFLINE, selfRank);
  AddScore(buffered).Then(this, [this] { signalBus->Fire<TournamentOnlineSignal>(); });
}

// Levels without goals bring nothing. Otherwise the amount depends on the difficulty, by default
// 1, 2 or 3 points, and each can be changed in the configuration.
void TournamentManager::AddLevelScore(Match3::LevelDifficultyType difficulty, bool hasGoals) {
  if (!hasGoals || !IsTournamentActive()) return;
  using enum Match3::LevelDifficultyType;
  const int amount = difficulty == HardLevel
                         ? configuration->GetIntConfiguration("Tournament.HardLevelReward", 2)
                     : difficulty == SuperHardLevel
                         ? configuration->GetIntConfiguration("Tournament.SuperHardLevelReward", 3)
                         : configuration->GetIntConfiguration("Tournament.NormalLevelReward", 1);
  if (IsJoined()) {
    AddScore(amount);
  } else {
    // The score waits for the join, since only its answer supplies the leaderboard to add to. A
    // rejected join skips AddScore, and the empty handler ends the chain quietly.
    JoinTournament()
        .Then(this, [this, amount] { return AddScore(amount); })
        .Catch(this, [](const std::exception_ptr&) {});
  }
  // Written without waiting for the backend, and replaced rather than summed, so it holds the
  // amount of the latest scoring level.
  Preferences::SetInt(hudBufferKey, amount);
}

// Reads the standings, sorts them and derives selfRank and activeScore from the player's own
// entry. Other players come back without a username, which GetMemberDetails fills in.
MembersPromise TournamentManager::GetMembers(const std::string& leaderboardId) {
  MembersPromise answer;
  const std::string self = nimbManager->GetNimbAppUID();
  leaderboardsHelper->GetLeaderboardsMembersAsync(
      leaderboardId,
      {this,
       [this, answer, self](const std::vector<Core::Model::UserLeaderBoard>& entries) {
         auto members = std::make_shared<TournamentMembers>();
         bool hasSelf = false;
         for (const auto& entry : entries) {
           TournamentMember member{
               .userId = entry.appuid.value_or(""), .score = ToInt(entry.scr), .joinTime = ToInt(entry.join)};
           if (member.userId == self) {
             hasSelf = true;
             const auto common = dataManager->GetData<NimbCommonData>();
             member.username = common ? common->Name : "";
             // A player who has not chosen a name yet is shown as "me".
             if (member.username.empty() || member.username == "default.name")
               member.username = "default.mename";
             activeScore = member.score;
           }
           members->members.push_back(std::move(member));
         }
         // The user id breaks ties, which gives equal scores a fixed order and keeps the rank from
         // changing between two reads. With "a" and "b" both at 20 behind a 30, "b" is second and
         // "a" third.
         std::ranges::sort(members->members, [](const TournamentMember& a, const TournamentMember& b) {
           if (a.score != b.score) return a.score > b.score;
           return a.userId > b.userId;
         });
         // The rank below relies on the own entry being present. Without it the promise is
         // rejected and selfRank keeps its last value.
         if (!hasSelf) {
           Debug("GetMembers - error");
           return answer.promise.Reject(Failure("Self user not exist in leaderboard!"));
         }
         const auto own = std::ranges::find(members->members, self, &TournamentMember::userId);
         // Turns the zero-based position into a rank that starts at 1, so the entry at index 2 is
         // third.
         selfRank = static_cast<int>(own - members->members.begin()) + 1;
         Debug("GetMembers - success");
         *answer.result = std::move(members);
         // Settled only after the result is in place, because handlers read it through Members().
         answer.promise.Resolve();
       },
       [answer](const ApiException& error) {
         Debug("GetMembers - error");
         answer.promise.Reject(AsFailure(error));
       }});
  return answer;
}

// Adds the other players' names to the list it is given, in place, so the caller's list and the
// result are the same object. The requests are gathered between startBatch and sendBatchAsync and
// go out together.
MembersPromise TournamentManager::GetMemberDetails(std::shared_ptr<TournamentMembers> members) {
  MembersPromise answer;
  *answer.result = members;
  const std::string self = nimbManager->GetNimbAppUID();
  auto& client = nimbManager->Client();
  client.startBatch();
  for (std::size_t index = 0; index < members->members.size(); ++index) {
    // GetMembers has already set the player's own name from local data.
    if (members->members[index].userId == self) continue;
    // The callback finds its member again by index, so the list must not be sorted or resized
    // until the batch is done; the shared pointer keeps it alive. If a single request fails, that
    // username stays empty and the others are unaffected.
    nimbManager->GetDataProvider().getDataByIdAsync(
        members->members[index].userId, "Common", {},
        {this,
         [members, index](const NimbCore::JsonObject& common) {
           if (const auto name = common.find("na"); name != common.end() && name->is_string())
             members->members[index].username = name->get<std::string>();
         },
         [](const ApiException&) {}});
  }
  // The client completes a batch that failed as a whole too, after its failure has settled the promise.
  client.sendBatchAsync(
      this,
      [answer] {
        if (!answer.promise.IsPending()) return;
        Debug("GetMemberDetails - success");
        answer.promise.Resolve();
      },
      NimbCore::NimbCoreClients::Core,
      [answer](const ApiException& error) {
        Debug("GetMemberDetails - error");
        answer.promise.Reject(AsFailure(error));
      });
  return answer;
}

// Chains GetMembers and GetMemberDetails and remembers the outcome. A list stored at second 100 is
// reused up to 109 and fetched again from 110. With enableCache false it is always fetched, but
// still stored for later calls.
MembersPromise TournamentManager::GetTournamentMembers(const std::string& leaderboardId, bool enableCache) {
  MembersPromise answer;
  if (enableCache && lastDetailedMembers &&
      Now() - lastDetailedMembersResponseTime < memberRequestCooldownInSeconds) {
    *answer.result = lastDetailedMembers;
    answer.promise.Resolve();
    return answer;
  }
  const MembersPromise members = GetMembers(leaderboardId);
  members.promise
      .Then(this,
            [this, members] {
              const MembersPromise details = GetMemberDetails(members.Members());
              // Returning the inner promise makes the next step wait for the names, and storing
              // the list here is what lets that step read it from lastDetailedMembers.
              return details.promise.Then(this, [this, details] {
                lastDetailedMembers = details.Members();
                lastDetailedMembersResponseTime = Now();
              });
            })
      .Then(this,
            [this, answer] {
              Debug("GetActiveTournamentMembers - success");
              *answer.result = lastDetailedMembers;
              answer.promise.Resolve();
            })
      .Catch(this, [answer](const std::exception_ptr& error) {
        Debug("GetActiveTournamentMembers - error");
        answer.promise.Reject(error);
      });
  return answer;
}

// The id of -1 lets RefreshTournament look for an event again. The buffer and the cached standings
// go as well, so nothing of the old tournament reaches the next; activeScore is set to 0 by the
// next successful join.
void TournamentManager::ClearTournamentUserData() {
  userData = {.eventId = -1, .leaderboardId = "", .startTime = -1, .endTime = -1, .joined = false};
  SaveData(false);
  Preferences::SetInt(playerPrefScoreKey, 0);
  selfRank = 0;
  lastDetailedMembers.reset();
  lastDetailedMembersResponseTime = 0;
}

// Past the key check, each way through ends in the finished signal, with null in place of
// standings that were not read. A player who had not joined is cleared before the signal; for one
// who had, userData stays, so the results can still be requested by leaderboard id.
void TournamentManager::onTimeFinish(const std::string& subscribeKey, int) {
  if (subscribeKey != currentTournamentTimeEntryKey) return;
  Debug("OnTimeFinish - tournament finished");
  const auto finish = [this](std::shared_ptr<TournamentMembers> members) {
    signalBus->Fire(TournamentFinishedSignal{std::move(members)});
  };
  if (!IsOnline()) {
    if (!userData.joined) {
      Debug("OnTimeFinish not online- not joined,clearing data");
      ClearTournamentUserData();
    } else {
      Debug("OnTimeFinish - not online");
    }
    return finish(nullptr);
  }
  if (!userData.joined) {
    Debug("OnTimeFinish - not joined,clearing data");
    ClearTournamentUserData();
    return finish(nullptr);
  }
  const MembersPromise members = GetMembers(userData.leaderboardId);
  // GetMemberDetails is called only inside the first step, while the second step needs its
  // members, so this shared holder carries the answer from one to the other.
  auto details = std::make_shared<MembersPromise>();
  members.promise
      .Then(this,
            [this, members, details] {
              // Logged after GetMembers has answered, since that is what brings selfRank and
              // activeScore up to date.
              LogManager::LogAction(LogConstants::TOURNAMENT_FINISHED_ONLINE, selfRank,
                                    {{"score", activeScore},
                                     {"eventId", userData.eventId},
                                     {"leaderBoardId", userData.leaderboardId}});
              *details = GetMemberDetails(members.Members());
              return details->promise;
            })
      .Then(this,
            [details, finish] {
              Debug("OnTimeFinish - success");
              finish(details->Members());
            })
      .Catch(this, [finish](const std::exception_ptr&) {
        Debug("OnTimeFinish - error");
        finish(nullptr);
      });
}

// A resume searches for an event only after more than 43200 seconds, or 12 hours, of pause: paused
// at 1000, it does nothing at 44200 but refreshes at 44201. The base class is told in every case.
void TournamentManager::OnPauseChanged(bool paused) {
  if (IsReady()) {
    if (paused) {
      applicationPauseTime = Now();
    } else if (Now() - applicationPauseTime > applicationPauseCooldownInSeconds) {
      RefreshTournament();
    }
  }
  BaseManager::OnPauseChanged(paused);
}

}  // namespace quimbrell
