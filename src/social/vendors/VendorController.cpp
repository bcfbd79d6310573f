/*
 * Takes a vendor sign-in from the request to its end: the vendor's own login, a backend request
 * that links the identity to this account, and a reaction to the backend's word for it. An added
 * or already held identity ends in a friend refresh and a result. Otherwise a second client signs
 * in to the account that holds the identity, its sections and identities are read, and the player
 * picks which progress to keep. newVendor, data and remoteAnon carry one attempt between these
 * callbacks. Results leave through the handler's ShowInfo, which also runs the caller's
 * completion.
 */
#include "social/vendors/VendorController.h"

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/NimbUtils.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/data/DataProvider.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "backend/sdk/services/UserHelper.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/storage/File.h"
#include "social/MessageManager.h"
#include "social/friends/FriendManager.h"

namespace quimbrell {
namespace {

void Fail(const std::string& message, const char* method) {
  LogManager::sendLogErrorEvent(message, LogPriority::HIGH, "VendorController", method);
}

// The sections that the choice of data shows, of this device.
SectionMap LocalSections() {
  engine::Inject<DataManager> dataManager;
  SectionMap sections;
  for (const char* keyword : {NimbCommonData::keyword, NimbInventoryData::keyword}) {
    // A section that the store does not have is left out, so the map holds no null entries for the
    // popup to meet.
    if (auto section = dataManager->GetData(keyword)) sections[keyword] = section;
  }
  return sections;
}

}  // namespace

void VendorController::Log(VendorType vt, LoginType loginType, JoxVendorAction action,
                           JoxVendorSubAction subAction) const {
  LogManager::LogAction(VendorTypeExtensions::GetJoxLogReason(vt, loginType, action, subAction));
}

// A plain connection goes straight to the login. A switch first ends the active session, then
// refreshes the api and logs in from that callback, so that the player can pick another identity
// of the same vendor.
void VendorController::StartVendorConnection(VendorType vt, bool isSwitch, engine::Action<> onComplete) {
  // Comes before the early exits below, because it also tells the handler which vendor its result
  // texts are to name.
  vendorHandler->startLoading(vt);
  if (!isSwitch) return StartSocialApiLogin(vt, isSwitch, std::move(onComplete));
  SocialApi* api = socialApiManager->getSocialApi(vt);
  // onComplete travels as the action here, since setOnComplete has not been called for this
  // attempt yet.
  if (!api) return vendorHandler->ShowInfo(ConnectionResult::Fail, std::move(onComplete));
  if (api->IsActive()) {
    api->SetReconnectNeeded(true);
    api->LogOut();
    Log(vt, LoginType::Switch, JoxVendorAction::Logout, JoxVendorSubAction::None);
  }
  api->Refresh(engine::Guard(lifetime, [this, vt, isSwitch, onComplete](const engine::Json&) {
    StartSocialApiLogin(vt, isSwitch, onComplete);
  }));
}

void VendorController::StartSocialApiLogin(VendorType vt, bool isSwitch, engine::Action<> onComplete) {
  SocialApi* api = socialApiManager->getSocialApi(vt);
  if (!api) return vendorHandler->ShowInfo(ConnectionResult::Fail, std::move(onComplete));
  // A switch outranks the reconnect flag. The value only labels log entries; LinkIdentity takes it
  // without using it.
  const LoginType loginType = isSwitch                   ? LoginType::Switch
                              : api->isReconnectNeeded() ? LoginType::Reconnect
                                                         : LoginType::Connect;
  Log(vt, loginType, JoxVendorAction::Login, JoxVendorSubAction::Starting);
  api->LogIn(engine::Guard(lifetime,
                           [this, api, vt, loginType, onComplete](SocialApiResponseState state) {
                             // Stored before the outcome is examined, because ShowInfo runs it and
                             // both the failures below and the later backend answers end there.
                             vendorHandler->setOnComplete(onComplete);
                             api->SetReady();
                             JoxVendorSubAction step = JoxVendorSubAction::Success;
                             if (state != SocialApiResponseState::Success) {
                               // Reconnect makes sense only for an identity that the account
                               // already holds. A first connection that fails stays a plain
                               // connect.
                               if (socialApiManager->getvendorId(vt)) api->SetReconnectNeeded(true);
                               const bool cancelled = state == SocialApiResponseState::Cancelled;
                               vendorHandler->ShowInfo(cancelled ? ConnectionResult::Cancel
                                                                 : ConnectionResult::Fail);
                               step = cancelled ? JoxVendorSubAction::Cancelled : JoxVendorSubAction::Error;
                             } else {
                               // Set before the link is sent: the handlers of the backend's answer
                               // take no vendor and read newVendor instead. A failed login leaves
                               // the previous value in place.
                               newVendor = vt;
                               api->GetSocialFriends({}, SocialFriendType::Playing);
                               LinkIdentity(api, vt, loginType);
                             }
                             // Records how the vendor's login ended, not the link. After a success
                             // the link request may still be waiting for the disk or for its
                             // answer.
                             Log(vt, loginType, JoxVendorAction::Login, step);
                           }),
             /*isSilent=*/false);
}

// The account event that follows a sign-in: the backend says whose the identity is. An identity that this
// account does not hold yet is kept in the save as unanswered before the request leaves, so that an answer
// that never comes, or a kill while it is on its way, cannot cost the reward if the backend took it.
void VendorController::LinkIdentity(SocialApi* api, VendorType vt, LoginType) {
  // An identity is the vendor's user id, a dot and the vendor code: id 42 with code xy gives
  // 42.xy. IdentitiesConflict relies on this form when it searches for the code.
  const std::string vuid = api->VendorUserId + "." + VendorCode(vt);
  // Read before the record is made below. Asked afterwards, a first request would look like a
  // repeated one, and an answer of "same" would pay a reward that is not owed.
  const bool isOwed = IsLinkUnanswered(vuid);
  if (!isOwed && socialApiManager->getvendorId(vt) != vuid) SetLinkUnanswered(vuid, true);
  // Taken after SetLinkUnanswered, so the count covers the save that it may just have handed over.
  const std::uint64_t written = engine::File::WritesHandedOver();
  // On the stepped clock the frame waits for the disk, as it does for the requests in flight.
  if (engine::Time::IsStepped()) engine::File::AwaitWritten(written);
  if (engine::File::HaveWritten(written)) return SendLink(vuid, api->VendorAccessToken, vt, isOwed);
  engine::Run(lifetime, SendLinkOnceWritten(vuid, api->VendorAccessToken, vt, isOwed, written));
}

// The strings are taken by value because the routine is suspended past the end of LinkIdentity,
// whose local vuid would be gone by the time the request is sent.
engine::Routine VendorController::SendLinkOnceWritten(std::string vuid, std::string token, VendorType vt,
                                                      bool isOwed, std::uint64_t written) {
  co_await engine::Until([written] { return engine::File::HaveWritten(written); });
  SendLink(vuid, token, vt, isOwed);
}

// `isOwed`: an earlier link of this identity got no answer, so "same" may be the backend's word for that one.
void VendorController::SendLink(const std::string& vuid, const std::string& token, VendorType vt,
                                bool isOwed) {
  const Core::Model::UserRequest request{.uvid = vuid, .token = token};
  NimbCore::NimbCoreClient& client = nimbManager->Client();
  client.usersApi.AddMoveVendorAsync(
      request, client.config.appId, nimbManager->GetNimbAppUID(),
      {lifetime,
       [this, vuid, vt, isOwed](const Core::Model::AddMoveVendorResponse& answer) {
         const std::string action = answer.action.value_or("");
         // Linked to this account by this request, or by the earlier one whose answer was lost: paid now, in
         // the save that ends the record, so that a kill in the refresh below neither loses nor repeats it.
         const bool isAdded = action == "add" || (action == "same" && isOwed);
         // Example: the first request for 42.xy is taken but its answer is lost, so the record
         // stays. The next attempt has isOwed true, the backend says "same", and isAdded is true:
         // the reward is paid now. Without the record, the same word pays nothing.
         if (isAdded) vendorHandler->giveReward(vt);
         // Comes after the reward and before SaveNow, so one save holds both changes. Where
         // nothing was added there is no immediate save here.
         SetLinkUnanswered(vuid, false);
         if (isAdded && dataManager->IsReady()) dataManager->SaveNow();
         // The account's identities have changed: read them again, then answer. The backend has taken the
         // identity whatever that read says, so an unread account answers with the details it had, and
         // the next start reads them again.
         auto answered = std::make_shared<engine::Action<>>([this, vuid, action, isAdded] {
           if (isAdded) return OnUserAdd();
           if (action == "same") return OnSameUser();
           // What is neither added nor the same is an identity of another account. "merge" leads
           // to OnUserMerge, any other word to OnUserSwitch.
           SignInToOtherAccount(vuid, action == "merge");
         });
         nimbManager->GetUserHelper().getUserDetails(
             {lifetime,
              [this, answered](const Core::Model::UserDetail& detail) {
                nimbManager->SetUserDetail(detail);
                // Both outcomes of the read share one action through the shared pointer, and
                // CallOnce keeps it from running twice.
                engine::CallOnce(*answered);
              },
              [answered](const NimbCore::ApiException& error) {
                LogManager::sendLogWarningEvent(
                    std::string("The account's details were not read again: ") + error.what(),
                    LogPriority::NORMAL, "VendorController", "LinkIdentity");
                engine::CallOnce(*answered);
              }});
       },
       [this, vuid, isOwed](const NimbCore::ApiException& error) {
         // A refusal of the backend's own says that this request linked nothing; a server error or no answer
         // says nothing of it. Neither says anything of an earlier request.
         if (error.ErrorCode < 500 && !isOwed) SetLinkUnanswered(vuid, false);
         // The status alone is not enough: a 403 with another code, or without error data, is
         // reported as a general failure.
         if (error.ErrorCode == 403 && error.ErrorData && error.ErrorData->code == "banned")
           return OnBannedUser();
         OnUnknownError();
       }});
}

bool VendorController::IsLinkUnanswered(const std::string& vuid) const {
  // Before the save is loaded no link counts as unanswered, and SetLinkUnanswered changes nothing
  // either.
  if (!dataManager->IsReady()) return false;
  const auto& links = dataManager->GetData<NimbAppInfoData>()->UnansweredVendorLinks;
  return std::ranges::find(links, vuid) != links.end();
}

// Kept, the record reaches the disk at once; let go, with the next save.
void VendorController::SetLinkUnanswered(const std::string& vuid, bool isUnanswered) {
  // Returning when the record already stands as asked keeps each identity in the list at most once
  // and avoids a needless save.
  if (!dataManager->IsReady() || IsLinkUnanswered(vuid) == isUnanswered) return;
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  if (isUnanswered) {
    appInfo->UnansweredVendorLinks.push_back(vuid);
  } else {
    std::erase(appInfo->UnansweredVendorLinks, vuid);
  }
  dataManager->SetData(appInfo);
  if (isUnanswered) dataManager->SaveNow();
}

// The other account's own client, with a session of its own beside the device's.
void VendorController::SignInToOtherAccount(const std::string& vuid, bool isMerge) {
  // LinkIdentity built vuid from the same vendor, so the token read through newVendor belongs to
  // that identity.
  SocialApi* api = socialApiManager->getSocialApi(newVendor);
  auto other = std::make_shared<NimbCore::NimbCoreClient>(nimbManager->Client().config, vuid);
  const Core::Model::UserRequest request{
      .uvid = vuid, .token = api ? api->VendorAccessToken : "", .session = "header"};
  // The callback holds the shared pointer, which keeps the second client alive until its answer
  // arrives and then passes it on.
  other->usersApi.LoginOrRegister(
      request, lifetime,
      [this, other, isMerge](const Core::Model::UserCreateResponse& answer) {
        // The user id and session must be in place before OnUserMerge or OnUserSwitch, as both
        // start reading the other account through this client at once. The device's own client
        // keeps its session.
        other->appuid = answer.user_id.value_or("");
        for (const auto& service : {other->client, other->analysis, other->payment, other->brocker}) {
          service->AddDefaultHeader("X-Session", answer.session.value_or(""));
        }
        isMerge ? OnUserMerge(other) : OnUserSwitch(other);
      },
      [this](const NimbCore::ApiException&) { OnUnknownError(); });
}

// Adds the new vendor's friends first, then updates the details of the list, then runs `then`. The
// results of OnUserAdd and OnSameUser are therefore shown only after both steps.
void VendorController::RefreshFriends(engine::Action<> then) {
  const engine::Owner owner = lifetime;
  friendManager->AddAndGetSocialFriendDetails(newVendor, [this, owner, then] {
    // The outer callback is not wrapped in Guard, so it tests a copy of the owner. Reading the
    // member lifetime through `this` would be too late once the controller is gone.
    if (!owner.IsAlive()) return;
    friendManager->UpdateFriendDetails(engine::Guard(owner, [then] {
      if (then) then();
    }));
  });
}

void VendorController::SignOutNewVendor(bool markReconnect) {
  SocialApi* api = socialApiManager->getSocialApi(newVendor);
  if (!api) return;
  api->LogOut();
  // The mark is set only when the account holds an identity of this vendor. An account without one
  // has nothing to reconnect to, so this call leaves its flag alone.
  if (markReconnect && socialApiManager->getvendorId(newVendor)) api->SetReconnectNeeded(true);
}

// The first-connect reward has been paid with the backend's answer, before the refresh.
void VendorController::OnUserAdd() {
  RefreshFriends([this] {
    vendorHandler->ShowInfo(ConnectionResult::Success);
    LogManager::LogAction(VendorTypeExtensions::GetNimbLogReason(
        newVendor, LoginType::Connect, NimbVendorAction::Login, NimbVendorSubAction::Complete));
  });
}

void VendorController::OnSameUser() {
  RefreshFriends([this] { vendorHandler->ShowInfo(ConnectionResult::Same); });
}

void VendorController::OnBannedUser() {
  SignOutNewVendor(true);
  vendorHandler->endLoading();
  vendorHandler->ShowInfo(ConnectionResult::Banned);
}

void VendorController::OnUserCreate() {
  SignOutNewVendor(true);
  vendorHandler->endLoading();
  vendorHandler->ShowInfo(ConnectionResult::CannotCreate);
}

// Shared ending for a link request that failed without a ban and for a failed sign-in to the other
// account. newVendor must already name the vendor of the attempt.
void VendorController::OnUnknownError() {
  SignOutNewVendor(true);
  vendorHandler->endLoading();
  vendorHandler->ShowInfo(ConnectionResult::Fail);
}

void VendorController::OnUserMerge(ClientPtr client) {
  // The popup needs the other account's sections, so it opens only from the continuation.
  // PrepareOtherAccount may offer a different choice instead and never run it.
  PrepareOtherAccount(client, [this, client] {
    vendorHandler->endLoading();
    vendorHandler->ShowSelectionPopUp(newVendor, LocalSections(), data, SelectionPopUpTypes::Merge,
                                      engine::Guard(lifetime,
                                                    [this, client](bool isLocal) {
                                                      // The indicator returns while SocialApiManager
                                                      // merges. Both branches hand over the client, and
                                                      // OnUserDataMerge handles the end of a merge.
                                                      vendorHandler->startLoading(newVendor);
                                                      if (isLocal)
                                                        return socialApiManager->MergeToLocal(client);
                                                      Log(newVendor, LoginType::Connect,
                                                          JoxVendorAction::ChooseGame,
                                                          JoxVendorSubAction::RemoteStart);
                                                      socialApiManager->MergeToRemote(client);
                                                    }),
                                      engine::Guard(lifetime, [this] { KeepLocalData(); }));
  });
}

void VendorController::OnUserSwitch(ClientPtr client) {
  // The client is needed only for the reading: a switch merges nothing and later uses just
  // remoteAnon.
  PrepareOtherAccount(client, [this] { ShowSwitchChoice(); });
}

void VendorController::OnUserDataMerge(ClientPtr client, bool isLocal) {
  // A null client stands for a merge that failed. The vendor is signed out without a reconnect
  // mark, and neither account's data is touched here.
  if (!client) {
    Fail("Something wrong with merge", "OnUserDataMerge");
    SignOutNewVendor(false);
    return vendorHandler->ShowInfo(ConnectionResult::Fail);
  }
  if (isLocal) {
    vendorHandler->cleanUpClient(client);
    RefreshFriends([this] { vendorHandler->ShowInfo(ConnectionResult::Success); });
    // Goes to the other account's user id, which SignInToOtherAccount stored in the client. It
    // does not wait for the friend refresh started above.
    messageManager->SendMessage(std::make_shared<NimbCore::NimbMessageBase>(), client->appuid,
                                NimbCore::NimbMessageType::Session);
    return;
  }
  vendorHandler->cleanUpClient(nullptr);
  // The action runs inside ShowInfo before the stored completion, so the identifier has changed by
  // the time the caller is told.
  vendorHandler->ShowInfo(ConnectionResult::Success, [this] {
    Log(newVendor, LoginType::Connect, JoxVendorAction::ChooseGame, JoxVendorSubAction::RemoteComplete);
    // The marker is cut from the anonymous identity, so 77.anon becomes 77, the id that the device
    // goes on with.
    vendorHandler->reload(engine::ReplaceAll(remoteAnon.value_or(""), ".anon", ""));
  });
}

// Choosing this device's data here means giving up the connection, just as closing the popup does.
// Only the other choice goes on, and it replaces the account instead of merging.
void VendorController::ShowSwitchChoice() {
  vendorHandler->endLoading();
  vendorHandler->ShowSelectionPopUp(newVendor, LocalSections(), data, SelectionPopUpTypes::Switch,
                                    engine::Guard(lifetime,
                                                  [this](bool isLocal) {
                                                    if (isLocal) return KeepLocalData();
                                                    Log(newVendor, LoginType::Switch,
                                                        JoxVendorAction::ChooseGame,
                                                        JoxVendorSubAction::RemoteStart);
                                                    SwitchToRemote();
                                                  }),
                                    engine::Guard(lifetime, [this] { KeepLocalData(); }));
}

// Both accounts hold an identity of one vendor, and they differ: the two cannot become one.
bool VendorController::IdentitiesConflict(const Core::Model::UserDetail& other) const {
  for (const VendorType type : engine::EnumValues<VendorType>()) {
    // Anonymous identities are left out of the comparison, since two accounts differ there without
    // that standing in the way of a merge.
    if (type == VendorType::anon) continue;
    const auto own = socialApiManager->getvendorId(type);
    if (!own) continue;
    const std::string code = "." + VendorCode(type);
    for (const auto& vendor : other.vendors.value_or(std::vector<Core::Model::UserVendor>())) {
      if (vendor.vuid && vendor.vuid->find(code) != std::string::npos) {
        // Own 42.xy against 57.xy is a conflict. Against 42.xy the search moves on to the next
        // vendor type, and a type that one side lacks never conflicts.
        if (*vendor.vuid != *own) return true;
        break;
      }
    }
  }
  return false;
}

// Differs from the choice in OnUserMerge on one side: local data is merged as there, but picking
// the other account switches to it without calling MergeToRemote.
void VendorController::ShowOnlyLocalMergeChoice(ClientPtr client) {
  vendorHandler->endLoading();
  vendorHandler->ShowSelectionPopUp(newVendor, LocalSections(), data, SelectionPopUpTypes::OnlyLocalMerge,
                                    engine::Guard(lifetime,
                                                  [this, client](bool isLocal) {
                                                    vendorHandler->startLoading(newVendor);
                                                    if (isLocal)
                                                      return socialApiManager->MergeToLocal(client);
                                                    Log(newVendor, LoginType::Switch,
                                                        JoxVendorAction::ChooseGame,
                                                        JoxVendorSubAction::RemoteStart);
                                                    SwitchToRemote();
                                                  }),
                                    engine::Guard(lifetime, [this] { KeepLocalData(); }));
}

// Ends the attempt with this device's data unchanged. Cancel opens no popup of its own, yet
// ShowInfo still hides the indicator and runs the completion.
void VendorController::KeepLocalData() {
  SignOutNewVendor(true);
  vendorHandler->ShowInfo(ConnectionResult::Cancel);
}

// Needs remoteAnon from PrepareOtherAccount, which offers no choice until it has found one.
void VendorController::SwitchToRemote() {
  vendorHandler->ShowInfo(ConnectionResult::Success, [this] {
    Log(newVendor, LoginType::Switch, JoxVendorAction::ChooseGame, JoxVendorSubAction::RemoteComplete);
    vendorHandler->reload(engine::ReplaceAll(remoteAnon.value_or(""), ".anon", ""));
  });
}

// Reads the other account's sections and identities, then runs `next`; what cannot be read ends the attempt.
void VendorController::PrepareOtherAccount(ClientPtr client, engine::Action<> next) {
  tmpClient = client;
  // Cleared before the requests leave, so an attempt cannot show sections of an earlier account or
  // pass the remoteAnon check below with its identity.
  data.clear();
  remoteAnon.reset();
  const auto fail = [this](const std::string& message) {
    Fail(message, "prepareTmpUser");
    // No reconnect mark here: it was the other account that could not be read.
    SignOutNewVendor(false);
    vendorHandler->ShowInfo(ConnectionResult::Fail);
  };
  const auto onError = [fail](const NimbCore::ApiException& error) {
    fail(std::string("The other account is unreadable: ") + error.what());
  };
  NimbCore::DataProvider(*client).getDataAsync(
      {lifetime,
       [this, client, next, fail, onError](const NimbCore::JsonObject& answer) {
         // Declared outside the try block so that the catch can name the section being read when
         // the exception came.
         std::string keyword;
         try {
           keyword = NimbCommonData::keyword;
           data[keyword] = std::make_shared<NimbCommonData>(
               NimbCore::NimbUtils::parse<NimbCommonData>(answer.at(keyword)));
           keyword = NimbInventoryData::keyword;
           data[keyword] = std::make_shared<NimbInventoryData>(
               NimbCore::NimbUtils::parse<NimbInventoryData>(answer.at(keyword)));
         } catch (const std::exception& error) {
           return fail(keyword + " data is damaged error: " + error.what());
         }
         NimbCore::UserHelper(*client).getUserDetails(
             {lifetime,
              [this, client, next, fail](const Core::Model::UserDetail& detail) {
                for (const auto& vendor : detail.vendors.value_or(std::vector<Core::Model::UserVendor>())) {
                  if (vendor.vuid && vendor.vuid->find(".anon") != std::string::npos) {
                    // The first anonymous identity found is kept. Its whole form is stored, and
                    // the marker is cut off only when reload is called.
                    remoteAnon = vendor.vuid;
                    break;
                  }
                }
                // Without this identity there would be no id to move the device to, so the attempt
                // ends before the player is asked.
                if (!remoteAnon) return fail("remove anon is missing");
                // Comes before the other choices, so that a merge the backend suggested still
                // turns into a switch when the identities differ.
                if (IdentitiesConflict(detail)) return ShowSwitchChoice();
                const auto local = socialApiManager->UserDetail();
                // A found remoteAnon proves that detail.vendors has a value, hence the direct
                // access. More than one entry means an identity besides the anonymous one: with
                // two on each side and the setting on, this choice replaces `next`; with two and
                // one, `next` runs.
                if (detail.vendors->size() > 1 && local && local->vendors && local->vendors->size() > 1 &&
                    *OnlyLocalMergeIsOK)
                  return ShowOnlyLocalMergeChoice(client);
                if (next) next();
              },
              onError});
       },
       onError});
}

}  // namespace quimbrell
