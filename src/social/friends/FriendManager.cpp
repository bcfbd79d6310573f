/*
 * Keeps the player's friends in step with the vendors and the backend list, and publishes the
 * player's own common data. Once SocialApiManager is ready, UpdateFriendDetails sends the vendors'
 * friend ids to the backend, reads the lists back into friendCollection and then fetches the
 * friends' common data. The steps are chained through callbacks, as each needs what the one before
 * it left. A friend not sent at once waits in waitingFriends for SyncFriends, which Save calls.
 * Nothing is published until InnerInit has set hasSyncer.
 */
#include "social/friends/FriendManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/data/DataProvider.h"
#include "backend/sdk/services/UserListsSyncer.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "social/SocialApiManager.h"

namespace quimbrell {
namespace {

constexpr const char* ListName = "friends";

void Info(const std::string& message, std::string_view method) {
  LogManager::LogDev(DevLogLevel::INFO, message, LogPriority::LOW, "FriendManager", method);
}

std::string Describe(const SocialFriendsPtr& friends) {
  if (!friends) return "null";
  std::vector<std::string> each;
  for (const auto& social : *friends)
    each.push_back(fmt::format("Name: {}VID: {}", social->Name, social->Vendor.UniqueId));
  return fmt::format("{}", fmt::join(each, ";"));
}

}  // namespace

ENGINE_COMPONENT(FriendManager);

// Made anew for each call, so it works with the client that NimbManager gives at that moment.
NimbCore::UserListsSyncer FriendManager::Syncer() const {
  return NimbCore::UserListsSyncer(ListName, _nimbManager->Client());
}

void FriendManager::AddDelegate(engine::Ref<IFriendSubscriber> subscriber) {
  if (!subscriber) return;
  // The lambdas hold a plain pointer, which does not keep the subscriber alive; RemoveDelegate
  // ends the subscriptions by their owner.
  IFriendSubscriber* s = subscriber.Get();
  FriendAdded.Subscribe(subscriber, [s](const FriendPtr& record) { s->FriendAdded(record); });
  FriendRemoved.Subscribe(subscriber, [s](const FriendPtr& record) { s->FriendRemoved(record); });
}

void FriendManager::AddDelegate(engine::Ref<IFriendVendorSubscriber> subscriber) {
  if (!subscriber) return;
  IFriendVendorSubscriber* s = subscriber.Get();
  FriendVendorAdded.Subscribe(subscriber, [s](VendorType vendor) { s->FriendVendorAdded(vendor); });
}

// Clears both kinds of subscription, so an object added through both AddDelegate overloads needs
// just one call.
void FriendManager::RemoveDelegate(engine::Owner subscriber) {
  FriendAdded.Unsubscribe(subscriber);
  FriendRemoved.Unsubscribe(subscriber);
  FriendVendorAdded.Unsubscribe(subscriber);
}

engine::Routine FriendManager::InitializeManager() {
  LoadData();
  Info("Before Init()", "Start");
  // With loading turned off, the manager is ready on the saved friends alone. Init does not run,
  // so hasSyncer is not set and PublishCommon returns early.
  if (!enableLoadData) {
    _isReady = true;
    co_return;
  }
  // Run on its own rather than awaited, so this routine ends without waiting for the vendors to
  // become ready.
  Run(Init());
}

engine::Routine FriendManager::Init() {
  // With offline mode disabled the online path is taken whatever the connection. With it enabled,
  // that path needs a connection and a game that has not gone offline.
  if (!_nimbManager->IsOfflineModeEnabled() ||
      (_connectionManager->HasNimbAndNetworkConnection() && !_nimbManager->OfflineReady())) {
    co_await InnerInit();
  } else {
    _isOfflineReady = true;
  }
}

engine::Routine FriendManager::InnerInit() {
  co_await engine::Until([this] { return _socialApiManager->IsReady(); });
  // Must come before PublishCommon, which does nothing without it.
  hasSyncer = true;
  PublishCommon();
  // From here on, each local save also offers the common data for publishing.
  _dataManager->OnLocalSaved.Subscribe(this, &FriendManager::PublishCommon);
  _socialApiManager->OnVendorLoggedIn.Subscribe(this, &FriendManager::UpdateVendorFriendDetails);
  UpdateFriendDetails();
}

void FriendManager::UpdateFriendDetails(engine::Action<> callback) {
  if (_nimbManager->OfflineReady()) {
    if (callback) callback();
    return;
  }
  Info("Before request Social Friends", "UpdateFriendDetails");
  const auto& friends = _socialApiManager->GetAllSocialFriends(SocialFriendType::Playing);
  Members members;
  for (const auto& [vendor, list] : friends) {
    // A vendor without friends adds no ids, but it stays in friends, so its backend list is still
    // read back.
    if (!list || list->empty()) continue;
    auto& ids = members[VendorCode(vendor)];
    for (const auto& each : *list) ids.push_back(each->Vendor.UniqueId);
  }
  AddSocialMembersAsync(friends, std::move(members), std::move(callback));
}

// Sends the ids of the one vendor that has just logged in, yet passes on the whole map, so the
// lists of all vendors in it are read back.
void FriendManager::UpdateVendorFriendDetails(VendorType vendor) {
  Info("Before request Social Friends", "UpdateFriendDetails");
  const auto& friends = _socialApiManager->GetAllSocialFriends(SocialFriendType::Playing);
  const auto found = friends.find(vendor);
  if (found == friends.end() || !found->second || found->second->empty()) return;
  Members members;
  auto& ids = members[VendorCode(vendor)];
  for (const auto& each : *found->second) ids.push_back(each->Vendor.UniqueId);
  AddSocialMembersAsync(friends, std::move(members), {});
}

// Takes friends by value because the answer comes later, and by then the cache that
// GetAllSocialFriends returned may have changed.
void FriendManager::AddSocialMembersAsync(std::map<VendorType, SocialFriendsPtr> friends, Members members,
                                          engine::Action<> callback) {
  Info("Before AddListMemberAsync", "UpdateFriendDetails");
  Syncer().AddListMemberAsync(
      members,
      {this, [this, friends, callback](const NimbCore::UserListsSyncer::Accepted& accepted) {
         try {
           _nimbManager->Client().startBatch();
           for (const auto& [vendor, list] : friends) {
             GetSocialFriendDetails(vendor, list);
             Info(fmt::format("AddListMemberAsync => GetSocialFriendDetails =>{}-{}", VendorCode(vendor),
                              Describe(list)),
                  "UpdateFriendDetails");
           }
           // The null list makes AddFriendSocialData accept every entry, as there is no vendor
           // friend to match it with.
           GetSocialFriendDetails(VendorType::anon, nullptr);
           _nimbManager->Client().sendBatchAsync(this, [this, callback] {
             try {
               // Waits for the batch to complete because it walks friendCollection, which the list
               // answers extend.
               GetFriendNimbDetails(callback);
             } catch (const std::exception& error) {
               Info(std::string("[After AddListMemberAsync.sendBatchAsync] Error message: ") + error.what(),
                    "UpdateFriendDetails");
             }
             // Stands outside the inner try, so the manager becomes ready even if asking for the
             // common data throws. It does not wait for that data to arrive.
             _isReady = true;
           });
         } catch (const std::exception& error) {
           const std::string ids = accepted ? fmt::format("{}", fmt::join(*accepted, ";")) : "null";
           LogManager::LogDev(DevLogLevel::ERROR,
                              fmt::format("AddListMemberAsync.ress =>{}Error message: {}", ids, error.what()),
                              LogPriority::NORMAL, "FriendManager", "UpdateFriendDetails");
         }
       }});
}

void FriendManager::GetSocialFriendDetails(VendorType vendor, SocialFriendsPtr friends) {
  Syncer().GetListAsync(VendorCode(vendor),
                        {this, [this, vendor, friends](const std::optional<NimbCore::TextMap>& answer) {
                           if (answer) {
                             AddFriendSocialData(*answer, friends);
                           } else {
                             LogManager::LogDev(
                                 DevLogLevel::ERROR,
                                 "GetSocialFriendDetails.AddListAsync.GetListAsync =>nullError message: "
                                 "the list could not be read",
                                 LogPriority::LOW, "FriendManager", "GetSocialFriendDetails");
                           }
                           // Fires whether or not the list could be read, so a subscriber learns
                           // that the attempt is over, not that friends were found.
                           FriendVendorAdded.Fire(vendor);
                         }});
}

// Turns each entry of a backend list, an identity mapped to a player id, into a friend. The try
// stands inside the loop so that one bad entry is logged and the others are still added.
void FriendManager::AddFriendSocialData(const NimbCore::TextMap& entries, const SocialFriendsPtr& friends) {
  for (const auto& [key, id] : entries) {
    try {
      const std::vector<std::string_view> pieces = engine::Split(key, ".");
      // The key must be a user id and a vendor name with one dot between them. "77.Anon" gives the
      // id "77" and the name "anon", while "a.b.c" has three pieces and is skipped.
      if (pieces.size() != 2) continue;
      std::string name(pieces[1]);
      std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
      // An unknown vendor name falls back to the zero value of VendorType instead of dropping the
      // entry.
      const VendorType type = engine::ParseEnum<VendorType>(name).value_or(VendorType{});
      const std::string uniqueId(pieces[0]);
      if (friends) {
        const auto found = std::ranges::find_if(*friends, [&](const auto& social) {
          return social->Vendor.Type == type && social->Vendor.UniqueId == uniqueId;
        });
        // With a vendor's list given, an entry that matches none of its friends by type and id is
        // passed over.
        if (found != friends->end()) AddFriend(id, nullptr, *found, FriendState::ActiveFriend, true);
      } else {
        AddFriend(id, nullptr, std::make_shared<FriendSocialData>(FriendVendor(type, uniqueId)),
                  FriendState::ActiveFriend, true);
      }
    } catch (const std::exception& error) {
      LogManager::sendLogErrorEvent(fmt::format("{} @ user: {}{}", error.what(), key, id));
    }
  }
}

void FriendManager::GetFriendNimbDetails(engine::Action<> callback) {
  _nimbManager->Client().startBatch();
  const NimbCore::DataProvider& provider = _nimbManager->GetDataProvider();
  for (const FriendPtr& record : friendCollection.Friends) {
    provider.getDataByIdAsync(
        record->Id, NimbCommonData::keyword, {},
        {this, [record](const NimbCore::JsonObject& answer) {
           // One friend's unreadable section leaves the others' to be read.
           try {
             record->CommonData =
                 std::make_shared<NimbCommonData>(NimbCore::NimbUtils::parse<NimbCommonData>(answer));
           } catch (const std::exception& error) {
             LogManager::sendLogErrorEvent(
                 fmt::format("The common data of {} is unreadable: {}", record->Id, error.what()),
                 LogPriority::NORMAL, "FriendManager", "GetFriendNimbDetails");
           }
         }});
  }
  _nimbManager->Client().sendBatchAsync(this, [callback] {
    Info("Send Batch Completed", "GetFriendNimbDetails");
    if (callback) callback();
  });
}

// Asks the vendor for a fresh friend list, past the cache, adds the ids to the backend and then
// reads that vendor's list back.
void FriendManager::AddAndGetSocialFriendDetails(VendorType vendor, engine::Action<> callback) {
  _socialApiManager->GetSocialFriends(vendor,
                                      engine::Guard(this,
                                                    [this, vendor, callback](SocialFriendsPtr list) {
                                                      std::vector<std::string> ids;
                                                      for (const auto& each : *list)
                                                        ids.push_back(each->Vendor.UniqueId);
                                                      engine::Log::Info("FriendManager before AddListAsync");
                                                      Syncer().AddListAsync(
                                                          VendorCode(vendor), ids,
                                                          {this, [this, vendor, list, callback](const auto&) {
                                                             // The callback runs once the list has been asked
                                                             // for, without waiting for its answer.
                                                             // FriendVendorAdded tells when the answer has been
                                                             // handled.
                                                             GetSocialFriendDetails(vendor, list);
                                                             if (callback) callback();
                                                           }});
                                                    }),
                                      true, SocialFriendType::Playing);
}

void FriendManager::AddFriend(const std::string& id, std::shared_ptr<NimbCommonData> common,
                              std::shared_ptr<FriendSocialData> social, FriendState state, bool immediate) {
  auto record = std::make_shared<FriendInfo>(id, std::move(common), std::move(social));
  record->State = state;
  AddFriend(record, state, immediate);
}

// Adds a new friend or extends a known one. The unnamed state is not read here: the record's own
// State counts, and the other overload sets it.
void FriendManager::AddFriend(const FriendPtr& record, FriendState, bool immediate) {
  // A friend already known only gains the new social data. Nothing is sent or saved, and
  // FriendAdded does not fire, so reading the same lists again makes no duplicates.
  if (const FriendPtr known = friendCollection.GetFriend(record->Id)) {
    for (const auto& social : record->SocialDataList) known->AddSocialData(social);
    return;
  }
  record->BeginingTime = NimbCore::Timestamp::GetServerTimeInSeconds();
  friendCollection.AddFriend(record);
  FriendAdded.Fire(record);
  // Cuts the id at its first dot, so "123.xy" becomes "123". Without a dot, find gives npos and
  // substr keeps the whole id.
  const std::string bare = record->Id.substr(0, record->Id.find('.'));
  // A friend that is not immediate is neither sent nor saved here; its id waits for the next
  // SyncFriends.
  if (!immediate) return addWaitingFriend(bare);
  Syncer().AddListMemberByIdAsync({bare}, {this, [](const auto&) {}});
  Save();
}

void FriendManager::addWaitingFriend(const std::string& id) {
  if (!waitingFriends) waitingFriends.emplace();
  waitingFriends->push_back(id);
}

void FriendManager::SyncFriends(engine::Action<> completion) {
  if (!waitingFriends || waitingFriends->empty()) {
    if (completion) completion();
    return;
  }
  // The ids are taken out before the request goes, so a second call made before the answer does
  // not send them again.
  const std::vector<std::string> ids = std::exchange(*waitingFriends, {});
  Syncer().AddListMemberByIdAsync(ids, {this, [completion](const auto&) {
                                          if (completion) completion();
                                        }});
}

void FriendManager::RemoveFriend(const FriendPtr& record, engine::Action<> callback) {
  RemoveFriend(record->Id, std::move(callback));
}

void FriendManager::RemoveFriend(const std::string& id, engine::Action<> callback) {
  // The friend is removed here only after the backend has confirmed it, so a refused request
  // leaves the collection and the save as they were.
  Syncer().DeleteListAsync({id}, {this, [this, id, callback](const NimbCore::JsonObject&) {
                                    RemoveFriendInfo(id);
                                    SaveData(false);
                                    if (callback) callback();
                                  }});
}

void FriendManager::RemoveFriendInfo(const std::string& id) {
  const FriendPtr record = friendCollection.GetFriend(id);
  if (!record) {
    return LogManager::sendLogErrorEvent("friendNimbId not found", LogPriority::HIGH, "FriendManager",
                                         "RemoveFriend");
  }
  // Removed before the event fires, so subscribers who read the collection no longer find the
  // friend in it. The local record keeps the object alive for them.
  friendCollection.Remove(record);
  LogManager::LogAction(NimbLogReason::FRIEND_REMOVE_COMPLETE, record->GetIntId());
  FriendRemoved.Fire(record);
}

// A vendor without an entry in friendLimits has no limit. With a limit of 50, 49 friends still
// leave room and the 50th reaches it. The exclude list is passed on to the count.
bool FriendManager::IsFriendLimitReached(VendorType vendor, const std::vector<std::string>* exclude) const {
  const auto limit = friendLimits.find(vendor);
  return limit != friendLimits.end() && friendCollection.GetFriendCount(vendor, exclude) >= limit->second;
}

// A won level is committed with its rewards before the level shows it, so the section goes out as it will be
// once it does: the same copy before and after, and the backend never a level behind the save.
void FriendManager::PublishCommon() {
  if (!hasSyncer || !_dataManager->IsReady() || _nimbManager->OfflineReady()) return;
  const auto common = _dataManager->GetData<NimbCommonData>();
  if (!common) return;
  NimbCommonData shown = *common;
  // With Level 7 and CommittedLevel 8 the section says level 8 and 0. Once the save itself holds
  // Level 8 and CommittedLevel 0, these fields come out the same and give no cause to send again.
  shown.Level = std::max(shown.Level, shown.CommittedLevel);
  shown.CommittedLevel = 0;
  engine::Json section = engine::ToTree(shown);
  // The save writes an empty text as null; to the backend and those who read it there, it is no member.
  for (auto member = section.begin(); member != section.end();)
    member = member->is_null() ? section.erase(member) : std::next(member);
  if (section == publishedCommon) return;
  // Recorded before the answer, so that saves made in the meantime do not repeat the request. The
  // failure handler clears it only if no newer section has taken its place.
  publishedCommon = section;
  NimbCore::NimbCoreClient& client = _nimbManager->Client();
  client.dataApi.SetPartialDataAsync(
      client.config.appId, _nimbManager->GetNimbAppUID(), NimbCommonData::keyword, section,
      {this, [](const engine::Json&) {},
       [this, section](const NimbCore::ApiException& error) {
         // Sent again with the next save, or the next pause.
         if (publishedCommon == section) publishedCommon = nullptr;
         Info(fmt::format("The common data was not published: {}", error.what()), "PublishCommon");
       }});
}

void FriendManager::Save() {
  if (!IsReady()) return;
  PublishCommon();
  // Friends that were added without immediate reach the backend here, with the next save.
  if (hasSyncer) SyncFriends([] {});
  BaseManager::SaveData(false);
}

void FriendManager::Dispose() {
  BaseManager::Dispose();
  if (_socialApiManager && _socialApiManager->IsReady())
    _socialApiManager->OnVendorLoggedIn.Unsubscribe(this);
}

}  // namespace quimbrell
