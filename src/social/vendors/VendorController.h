/*
 * Declares the controller that connects vendors and the interface through which it reaches the
 * player. The controller decides what happens and IVendorHandler presents it, so neither popups
 * nor texts appear here. StartVendorConnection opens an attempt, the ISocialSubscriber overrides
 * receive its outcomes, and the private members hold what must survive between asynchronous
 * answers.
 */
#pragma once

#include "data/sections/SerializableData.h"
#include "social/SocialApiManager.h"
#include "social/vendors/VendorTypeExtensions.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class DataManager;
class FriendManager;
class MessageManager;

// Success, Cancel and Same are told apart by the controller, though VendorHandler opens a popup
// only for the other three.
ENGINE_ENUM(ConnectionResult, Success = 0, Fail = 1, Cancel = 2, Same = 3, Banned = 4, CannotCreate = 5);
ENGINE_ENUM(SelectionPopUpTypes, Switch = 0, Merge = 1, OnlyLocalMerge = 2);

using SectionMap = std::map<std::string, std::shared_ptr<SerializableData>>;

// What the player sees of a connection: the indicator, the results, the choice of data, the reward.
struct IVendorHandler {
  virtual ~IVendorHandler() = default;
  virtual void endLoading() = 0;
  // Exactly one side is picked through `choose`, where true means this device's data. The maps are
  // passed by value, so the popup has its own map while the sections themselves stay shared.
  virtual void ShowSelectionPopUp(VendorType vendor, SectionMap local, SectionMap remote,
                                  SelectionPopUpTypes type, engine::Action<bool> choose,
                                  engine::Action<> cancel) = 0;
  // Ends the loading state and runs `action`, then the completion stored by setOnComplete.
  virtual void ShowInfo(ConnectionResult result, engine::Action<> action) = 0;
  // Not virtual. A class that overrides the two-argument form hides this one unless it adds a
  // using declaration, so call it through the interface, as the controller does.
  void ShowInfo(ConnectionResult result) { ShowInfo(result, {}); }
  virtual void giveReward(VendorType vendor) = 0;
  virtual void reload(const std::string& anonymousUserId) = 0;
  virtual void startLoading(VendorType vendor) = 0;
  // Must be called before the ShowInfo that ends the attempt, or that attempt's completion is not
  // run.
  virtual void setOnComplete(engine::Action<> action) = 0;
  virtual void cleanUpClient(ClientPtr client) = 0;
};

// Connects a sign-in vendor to the player's account: signs in, links the identity on the backend, and
// answers what the backend says of it.
class VendorController : public engine::Object, public ISocialSubscriber {
 public:
  void StartVendorConnection(VendorType vt, bool isSwitch, engine::Action<> onComplete);
  // Expects the loading indicator to be up already, which StartVendorConnection sees to.
  void StartSocialApiLogin(VendorType vt, bool isSwitch, engine::Action<> onComplete);

  void OnUserDataMerge(ClientPtr client, bool isLocal) override;
  void OnUserSwitch(ClientPtr client) override;
  void OnUserAdd() override;
  void OnUserMerge(ClientPtr client) override;
  void OnSameUser() override;
  void OnBannedUser() override;
  void OnUnknownError() override;
  void OnUserCreate() override;

  VendorType NewVendor() const { return newVendor; }

 private:
  void LinkIdentity(SocialApi* api, VendorType vt, LoginType loginType);
  engine::Routine SendLinkOnceWritten(std::string vuid, std::string token, VendorType vt, bool isOwed,
                                      std::uint64_t written);
  void SendLink(const std::string& vuid, const std::string& token, VendorType vt, bool isOwed);
  bool IsLinkUnanswered(const std::string& vuid) const;
  void SetLinkUnanswered(const std::string& vuid, bool isUnanswered);
  void Log(VendorType vt, LoginType loginType, JoxVendorAction action, JoxVendorSubAction subAction) const;
  void SignInToOtherAccount(const std::string& vuid, bool isMerge);
  void RefreshFriends(engine::Action<> then);
  void SignOutNewVendor(bool markReconnect);
  void KeepLocalData();
  void ShowSwitchChoice();
  void SwitchToRemote();
  void PrepareOtherAccount(ClientPtr client, engine::Action<> next);
  bool IdentitiesConflict(const Core::Model::UserDetail& other) const;
  void ShowOnlyLocalMergeChoice(ClientPtr client);

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<FriendManager> friendManager;
  engine::Inject<MessageManager> messageManager;
  engine::Inject<SocialApiManager> socialApiManager;
  engine::Inject<IVendorHandler> vendorHandler;
  // Allows the OnlyLocalMerge choice when both accounts hold more than one identity.
  engine::Inject<bool> OnlyLocalMergeIsOK{"OnlyLocalMergeIsOK"};

  ClientPtr tmpClient;
  // The other account's sections by keyword, filled by PrepareOtherAccount and shown as the remote
  // side of the choice.
  SectionMap data;
  // The other account's anonymous identity with its marker; empty until it has been read.
  std::optional<std::string> remoteAnon;
  VendorType newVendor{};
  // Ties callbacks to this object. As the last member it is destroyed first, before the fields
  // those callbacks use.
  engine::Lifetime lifetime;
};

}  // namespace quimbrell
