#pragma once

#include "backend/sdk/TextMap.h"
#include "core/managers/BaseManager.h"
#include "social/friends/FriendRecords.h"

namespace NimbCore {
class ConnectionManager;
class DataProvider;
class NimbManager;
class UserListsSyncer;
}  // namespace NimbCore

namespace quimbrell {

class DataManager;
class SocialApiManager;

struct IFriendSubscriber {
  virtual ~IFriendSubscriber() = default;
  virtual void FriendAdded(const FriendPtr& record) = 0;
  virtual void FriendRemoved(const FriendPtr& record) = 0;
};

struct IFriendVendorSubscriber {
  virtual ~IFriendVendorSubscriber() = default;
  virtual void FriendVendorAdded(VendorType vendor) = 0;
};

// The player's friends. They live on the backend, in the list "friends": the vendors' friends are posted to
// it and read back as the players they are, and each friend's name and level are read from their section
// "Common". Nothing is kept in the save; the list is built again at every start.
class FriendManager : public BaseManager {
 public:
  using Members = engine::OrderedMap<std::string, std::vector<std::string>>;

  bool IsReady() const override { return _isOfflineReady || _isReady; }

  void AddDelegate(engine::Ref<IFriendSubscriber> subscriber);
  void AddDelegate(engine::Ref<IFriendVendorSubscriber> subscriber);
  void RemoveDelegate(engine::Owner subscriber);

  void UpdateFriendDetails(engine::Action<> callback = {});
  void UpdateVendorFriendDetails(VendorType vendor);
  void AddAndGetSocialFriendDetails(VendorType vendor, engine::Action<> callback = {});

  void AddFriend(const std::string& id, std::shared_ptr<NimbCommonData> common,
                 std::shared_ptr<FriendSocialData> social, FriendState state, bool immediate);
  void AddFriend(const FriendPtr& record, FriendState state, bool immediate);
  void addWaitingFriend(const std::string& id);
  void SyncFriends(engine::Action<> completion);
  void RemoveFriend(const FriendPtr& record, engine::Action<> callback = {});
  void RemoveFriend(const std::string& id, engine::Action<> callback = {});
  void RemoveFriendInfo(const std::string& id);

  bool IsFriendLimitReached(VendorType vendor, const std::vector<std::string>* exclude = nullptr) const;
  bool IsFriend(const std::string& id) const { return GetFriend(id) != nullptr; }
  FriendPtr GetFriend(const std::string& id) const { return friendCollection.GetFriend(id); }
  FriendList& LoadAllFriends() { return friendCollection.Friends; }
  int Count(const std::vector<std::string>& exclude) const {
    return friendCollection.GetFriendCount(exclude);
  }

  void Save() override;
  // Puts the player's name and level where friends, and a device that switches to this player, read them:
  // at the start, on a name, after each save that changed them (a win) and on pause. The save itself stays
  // on the device.
  void PublishCommon();
  void Dispose() override;

  engine::Event<const FriendPtr&> FriendAdded;
  engine::Event<const FriendPtr&> FriendRemoved;
  engine::Event<VendorType> FriendVendorAdded;

  bool enableSendData = true;
  bool enableLoadData = true;
  bool enableSaveToPlayerData = true;

 private:
  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override;
  engine::Routine Init();
  engine::Routine InnerInit();

  void AddSocialMembersAsync(std::map<VendorType, SocialFriendsPtr> friends, Members members,
                             engine::Action<> callback);
  void GetSocialFriendDetails(VendorType vendor, SocialFriendsPtr friends);
  void AddFriendSocialData(const NimbCore::TextMap& entries, const SocialFriendsPtr& friends);
  void GetFriendNimbDetails(engine::Action<> callback);
  NimbCore::UserListsSyncer Syncer() const;

  engine::Inject<NimbCore::NimbManager> _nimbManager;
  engine::Inject<NimbCore::ConnectionManager> _connectionManager;
  engine::Inject<SocialApiManager> _socialApiManager;
  engine::Inject<DataManager> _dataManager;

  std::map<VendorType, int> friendLimits = {{VendorType::anon, 2147483647}, {VendorType::fb, 2147483647}};
  bool _isReady = false;
  bool _isOfflineReady = false;
  bool hasSyncer = false;
  FriendInfoCollection friendCollection;
  std::optional<std::vector<std::string>> waitingFriends;
  engine::Json publishedCommon;  // as last sent; null until then, and after a send that failed
};

}  // namespace quimbrell
