/*
 * Declares the manager that stands between the game and its sign-in vendors, and the interface
 * that hears of account changes. The outcome of a merge arrives as an event, either through a
 * subscriber given to AddDelegate or by direct subscription. The private handlers turn backend
 * answers into those events.
 */
#pragma once

#include "core/managers/BaseManager.h"
#include "engine/injection/Inject.h"
#include "social/vendors/SocialApi.h"

namespace Core::Model {
struct UserDetail;
}
namespace Core::Client {
class ApiException;
}
namespace NimbCore {
class ConnectionManager;
class NimbCoreClient;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

using ClientPtr = std::shared_ptr<NimbCore::NimbCoreClient>;

// What the connection flow hears of the player's accounts.
struct ISocialSubscriber {
  virtual ~ISocialSubscriber() = default;
  // The client is null when the merge failed with a 403 or a server error. isLocal is true for
  // MergeToLocal and false for MergeToRemote.
  virtual void OnUserDataMerge(ClientPtr client, bool isLocal) = 0;
  virtual void OnUserSwitch(ClientPtr client) = 0;
  virtual void OnUserAdd() = 0;
  virtual void OnUserMerge(ClientPtr client) = 0;
  virtual void OnSameUser() = 0;
  virtual void OnBannedUser() = 0;
  virtual void OnUnknownError() = 0;
  virtual void OnUserCreate() = 0;
};

// The sign-in vendors: every screen reaches one through getSocialApi. It also merges accounts on the backend
// and keeps what the vendors said of the player's friends.
class SocialApiManager : public BaseManager {
 public:
  using FriendsByVendor = std::map<VendorType, SocialFriendsPtr>;

  bool IsReady() const override;

  // Null for a type that has no vendor, and for every type until InitializeManager has run.
  SocialApi* getSocialApi(VendorType type) const;
  std::optional<std::string> getvendorId(VendorType type) const;
  std::shared_ptr<Core::Model::UserDetail> UserDetail() const;

  void GetSocialFriends(VendorType type, SocialApi::FriendsCallback callback, bool forceUpdate,
                        SocialFriendType friendType);
  // Returns the cache itself, which later calls overwrite; copy it to keep it across an
  // asynchronous request.
  FriendsByVendor& GetAllSocialFriends(SocialFriendType friendType);
  void ResetReconnectStates();

  void AddDelegate(engine::Ref<ISocialSubscriber> subscriber);
  void RemoveDelegate(engine::Ref<ISocialSubscriber> subscriber);

  void MergeToLocal(ClientPtr client);
  void MergeToRemote(ClientPtr client);

  bool AllowCreate = true;

  engine::Event<ClientPtr, bool> OnUserDataMerge;
  engine::Event<ClientPtr> OnUserMerge;
  engine::Event<ClientPtr> OnUserSwitch;
  engine::Event<> OnSameUser, OnUserAdd, OnUnknownError, OnBannedUser, OnUserCreate;
  // Not part of ISocialSubscriber, so AddDelegate does not connect it; FriendManager subscribes to
  // it directly.
  engine::Event<VendorType> OnVendorLoggedIn;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  // Overrides the base's handling of a pause with nothing.
  void OnPauseChanged(bool) override {}

  void Init();
  void LoginAllVendors();
  void LoginAndHandle(SocialApi* vendor, const std::string& identity);
  void OnMerged(ClientPtr client, bool isLocal, const engine::Json& answer);
  void OnMergeFailed(ClientPtr client, bool isLocal, const Core::Client::ApiException& error);
  void RaiseDataMerge(ClientPtr client, bool isLocal);
  void RaiseSwitch(ClientPtr client);

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::InjectAll<SocialApi> socialApiList;

  // Plain pointers to the injected vendors, which this map does not own.
  std::map<VendorType, SocialApi*> socialApiDictionary;
  std::map<SocialFriendType, FriendsByVendor> allFriends;
  bool isInitialized = false;
  bool isOfflineReady = false;
};

}  // namespace quimbrell
