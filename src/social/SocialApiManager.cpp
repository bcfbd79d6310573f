/*
 * Starts the sign-in vendors, merges accounts through the backend and then brings the vendors'
 * log-ins in line with the account. InitializeManager indexes the vendors by type and starts them
 * if there is a network and the game is not offline. A merge ends in OnMerged or OnMergeFailed,
 * which tell subscribers through OnUserDataMerge or OnUserSwitch. After a local merge the account
 * details are read anew and LoginAllVendors acts on them. An identity is written as the vendor's
 * user id, a dot and the vendor code, and friend lists are kept in allFriends.
 */
#include "social/SocialApiManager.h"

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/services/UserHelper.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "social/vendors/VendorTypeExtensions.h"

namespace quimbrell {
namespace {

// Gives the first vuid that contains a dot followed by the vendor's code, or nothing when the
// details, their vendor list or a match is absent. With the code "xy", the vuid "123.xy" matches
// and "123.zz" does not.
std::optional<std::string> IdentityOf(const Core::Model::UserDetail* detail, VendorType type) {
  if (!detail || !detail->vendors) return std::nullopt;
  const std::string suffix = "." + VendorCode(type);
  for (const auto& vendor : *detail->vendors) {
    if (vendor.vuid && vendor.vuid->find(suffix) != std::string::npos) return vendor.vuid;
  }
  return std::nullopt;
}

// The token of the vendor whose player that identity is, which the backend wants to see before it merges the
// identity's account; empty for an identity of no sign-in vendor, such as a device's.
std::string TokenOf(const std::vector<SocialApi*>& vendors, const std::string& vuid) {
  for (const SocialApi* each : vendors) {
    // A vendor without a user id is passed over, since its identity would be no more than a dot
    // and the code.
    if (!each->VendorUserId.empty() && vuid == each->VendorUserId + "." + VendorCode(each->GetVendorType()))
      return each->VendorAccessToken;
  }
  return "";
}

}  // namespace

ENGINE_COMPONENT(SocialApiManager);

bool SocialApiManager::IsReady() const {
  if (isOfflineReady) return true;
  const auto all = *socialApiList;
  // all_of is true for an empty range, so without the empty() test a manager with no vendors would
  // report itself ready.
  return !all.empty() && std::ranges::all_of(all, [](const SocialApi* each) { return each->IsReady(); });
}

bool SocialApiManager::CanInitialize() const {
  return BaseManager::CanInitialize() && connectionManager->IsReady() && nimbManager->IsReady();
}

engine::Routine SocialApiManager::InitializeManager() {
  // try_emplace keeps the first vendor of a type. A second one of that type stays in socialApiList
  // but cannot be reached through getSocialApi.
  for (SocialApi* each : *socialApiList) socialApiDictionary.try_emplace(each->GetVendorType(), each);
  if (connectionManager->HasNetworkConnection() && !nimbManager->OfflineReady()) Init();
  co_return;
}

void SocialApiManager::Init() {
  if (isInitialized) return;
  if (nimbManager->IsOfflineModeEnabled() && nimbManager->OfflineReady()) {
    isOfflineReady = true;
    return;
  }
  for (SocialApi* each : *socialApiList) each->Init();
  // Set after the loop, so that if a vendor's Init throws, a later call starts again from the
  // first vendor.
  isInitialized = true;
}

SocialApi* SocialApiManager::getSocialApi(VendorType type) const {
  const auto found = socialApiDictionary.find(type);
  return found == socialApiDictionary.end() ? nullptr : found->second;
}

std::shared_ptr<Core::Model::UserDetail> SocialApiManager::UserDetail() const {
  return nimbManager->GetUserDetail();
}

std::optional<std::string> SocialApiManager::getvendorId(VendorType type) const {
  // The temporary shared_ptr lives until the end of this statement, which keeps the raw pointer
  // valid while IdentityOf copies the vuid out.
  return IdentityOf(UserDetail().get(), type);
}

void SocialApiManager::GetSocialFriends(VendorType type, SocialApi::FriendsCallback callback,
                                        bool forceUpdate, SocialFriendType friendType) {
  // Without forceUpdate the vendor is not asked. The callback gets the last list kept, or an empty
  // one, before this method returns.
  if (!forceUpdate) {
    const auto& cached = allFriends[friendType];
    const auto found = cached.find(type);
    if (callback) callback(found == cached.end() ? std::make_shared<SocialFriendList>() : found->second);
    return;
  }
  SocialApi* vendor = getSocialApi(type);
  if (!vendor) {
    // An unknown vendor still answers, with an empty list, so a caller waiting on its callback is
    // not left hanging.
    if (callback) callback(std::make_shared<SocialFriendList>());
    return;
  }
  vendor->GetSocialFriends(engine::Guard(this,
                                         [this, type, friendType, callback](SocialFriendsPtr list) {
                                           // The cache is filled before the callback runs, so a
                                           // callback that reads the cache finds the new list
                                           // there.
                                           allFriends[friendType][type] = list;
                                           if (callback) callback(list);
                                         }),
                           friendType);
}

SocialApiManager::FriendsByVendor& SocialApiManager::GetAllSocialFriends(SocialFriendType friendType) {
  auto& cache = allFriends[friendType];
  for (SocialApi* each : *socialApiList) cache[each->GetVendorType()] = each->GetSocialFriends(friendType);
  return cache;
}

void SocialApiManager::ResetReconnectStates() {
  for (SocialApi* each : *socialApiList) each->SetReconnectNeeded(false);
}

void SocialApiManager::AddDelegate(engine::Ref<ISocialSubscriber> subscriber) {
  if (!subscriber) return;
  const engine::Owner owner = subscriber;
  // The lambdas hold this plain pointer, which does not keep the subscriber alive. The
  // subscriptions are filed under owner, the key by which RemoveDelegate ends them.
  ISocialSubscriber* s = &*subscriber;
  OnUserDataMerge.Subscribe(owner,
                            [s](ClientPtr client, bool isLocal) { s->OnUserDataMerge(client, isLocal); });
  OnUserSwitch.Subscribe(owner, [s](ClientPtr client) { s->OnUserSwitch(client); });
  OnUserAdd.Subscribe(owner, [s] { s->OnUserAdd(); });
  OnUserMerge.Subscribe(owner, [s](ClientPtr client) { s->OnUserMerge(client); });
  OnSameUser.Subscribe(owner, [s] { s->OnSameUser(); });
  OnBannedUser.Subscribe(owner, [s] { s->OnBannedUser(); });
  OnUnknownError.Subscribe(owner, [s] { s->OnUnknownError(); });
  OnUserCreate.Subscribe(owner, [s] { s->OnUserCreate(); });
}

void SocialApiManager::RemoveDelegate(engine::Ref<ISocialSubscriber> subscriber) {
  if (!subscriber) return;
  const engine::Owner owner = subscriber;
  // An event added to AddDelegate belongs in this list too, or its subscription would outlast
  // RemoveDelegate.
  for (engine::detail::Subscribers* event : std::initializer_list<engine::detail::Subscribers*>{
           &OnUserDataMerge, &OnUserSwitch, &OnUserAdd, &OnUserMerge, &OnSameUser, &OnBannedUser,
           &OnUnknownError, &OnUserCreate}) {
    event->Unsubscribe(owner);
  }
}

// Asks as the current player to merge client's identity, and passes the access token of the vendor
// that this identity belongs to.
void SocialApiManager::MergeToLocal(ClientPtr client) {
  nimbManager->GetUserHelper().mergeVendorAsync(
      client->uvid,
      {this, [this, client](const engine::Json& answer) { OnMerged(client, true, answer); },
       [this, client](const NimbCore::ApiException& error) { OnMergeFailed(client, true, error); }},
      TokenOf(*socialApiList, client->uvid));
}

// The mirror of MergeToLocal: it asks as client, names the current player's uvid and passes no
// token.
void SocialApiManager::MergeToRemote(ClientPtr client) {
  NimbCore::UserHelper(*client).mergeVendorAsync(
      nimbManager->Client().uvid,
      {this, [this, client](const engine::Json& answer) { OnMerged(client, false, answer); },
       [this, client](const NimbCore::ApiException& error) { OnMergeFailed(client, false, error); }});
}

void SocialApiManager::OnMerged(ClientPtr client, bool isLocal, const engine::Json& answer) {
  // Subscribers hear of the merge before the details are fetched, so UserDetail() may still give
  // them the account as it was before.
  RaiseDataMerge(client, isLocal);
  LogManager::sendLogEvent("OnPlayerVendorMerge:" + engine::PrintJson(answer));
  if (!isLocal) return;
  nimbManager->GetUserHelper().getUserDetails({this, [this](const Core::Model::UserDetail& detail) {
                                                 // Stored first, because LoginAllVendors reads the
                                                 // vendor list back through UserDetail().
                                                 nimbManager->SetUserDetail(detail);
                                                 LoginAllVendors();
                                               }});
}

void SocialApiManager::OnMergeFailed(ClientPtr client, bool isLocal, const NimbCore::ApiException& error) {
  LogManager::sendLogErrorEvent(std::string("OnPlayerVendorMergeError: ") + error.what());
  // A server error or a 403 is reported as a data merge with a null client, so subscribers must
  // take null as a failed merge. Another code, such as 409, offers a switch to the client's
  // account instead.
  if (error.ErrorCode > 499 || error.ErrorCode == 403) return RaiseDataMerge(nullptr, isLocal);
  RaiseSwitch(client);
}

void SocialApiManager::RaiseDataMerge(ClientPtr client, bool isLocal) {
  if (!OnUserDataMerge.HasSubscribers()) {
    return LogManager::sendLogWarningEvent("OnUserDataMerge: Not Imlemented. Does nothing");
  }
  OnUserDataMerge.Fire(client, isLocal);
}

void SocialApiManager::RaiseSwitch(ClientPtr client) {
  if (!OnUserSwitch.HasSubscribers()) {
    return LogManager::sendLogWarningEvent("OnUserSwitch: Not Imlemented. Does nothing");
  }
  OnUserSwitch.Fire(client);
}

// Settles each vendor by the account's vendor list. An active one is left alone, and one the
// account does not list gets InvalidLogIn. A listed one is logged in silently if it allows auto
// log-in; otherwise it is logged out and marked for reconnecting.
void SocialApiManager::LoginAllVendors() {
  for (SocialApi* vendor : *socialApiList) {
    const std::string code = VendorCode(vendor->GetVendorType());
    // The try stands inside the loop so that one vendor's failure does not stop the rest. Missing
    // account details are therefore logged once for each vendor.
    try {
      const auto detail = UserDetail();
      if (!detail || !detail->vendors) throw engine::Error("the account lists no vendors");
      const std::optional<std::string> identity = IdentityOf(detail.get(), vendor->GetVendorType());
      if (vendor->IsActive()) {
        engine::Log::Info(
            fmt::format("SocialApiManager--> LoginAllVendors --> SocialApi: {}  id already active", code));
      } else if (!identity) {
        vendor->InvalidLogIn();
      } else if (vendor->IsAutoLogin()) {
        LoginAndHandle(vendor, *identity);
      } else {
        vendor->SetReconnectNeeded(true);
        vendor->LogOut();
      }
    } catch (const std::exception& error) {
      engine::Log::Error(fmt::format("SocialApiManager--> LoginAllVendors --> SocialApi: {}  Exception :{}",
                                     code, error.what()));
    }
  }
}

void SocialApiManager::LoginAndHandle(SocialApi* vendor, const std::string& identity) {
  const VendorType type = vendor->GetVendorType();
  // Copies type rather than referring to it, because the log-in callback uses this lambda after
  // the method has returned.
  const auto log = [type](NimbVendorSubAction step) {
    LogManager::LogAction(
        VendorTypeExtensions::GetNimbLogReason(type, LoginType::Loading, NimbVendorAction::Token, step));
  };
  log(NimbVendorSubAction::Check);
  vendor->LogIn(engine::Guard(this,
                              [this, vendor, identity, type, log](SocialApiResponseState state) {
                                if (state != SocialApiResponseState::Success) {
                                  vendor->SetReconnectNeeded(true);
                                  return log(NimbVendorSubAction::Error);
                                }
                                // A successful log-in may still be for another user. If the
                                // account lists "123.xy" and the vendor signs in user "456", the
                                // vendor is logged out and marked for reconnecting, and
                                // OnVendorLoggedIn does not fire.
                                if (identity != vendor->VendorUserId + "." + VendorCode(type)) {
                                  LogManager::sendLogWarningEvent("OnLogin: Different user, logout");
                                  vendor->SetReconnectNeeded(true);
                                  return vendor->LogOut();
                                }
                                // OnVendorLoggedIn waits for the friends to arrive, because
                                // FriendManager reads the vendors' friend lists as soon as it
                                // hears the event.
                                vendor->GetSocialFriends(engine::Guard(this,
                                                                       [this, type](SocialFriendsPtr) {
                                                                         OnVendorLoggedIn.Fire(type);
                                                                       }),
                                                         SocialFriendType::Playing);
                                log(NimbVendorSubAction::Success);
                              }),
                /*isSilent=*/true);
}

}  // namespace quimbrell
