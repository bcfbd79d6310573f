#pragma once

#include "clans/model/ClanData.h"
#include "clans/ui/ClanPopupTab.h"

namespace NimbCore {
class NimbManager;
}

namespace engine {
class Button;
class Image;
class Label;
class SignalBus;
class Template;
class Toggle;
}  // namespace engine

namespace quimbrell {

class CheatManager;
class ClanEmblem;
class ClanErrorHandler;
class ClanHelpManager;
class ClanManager;
class ClanMessageManager;
class ClanMyClubTabMembers;
class DataManager;
class LocalizedLabelUI;
class PopupManager;
struct ClanUpdateSignal;

// What the screens draw for a member or requester whose section did not come: "default.name", level 0.
const NimbCommonData& ClanCommonOf(const std::shared_ptr<NimbCommonData>& data);
// Whether a request to join is listed, declined at once (its requester's level is below the club's), or left
// alone (it came without the requester's section).
enum class JoinRequestFate { Listed, Declined, Ignored };
JoinRequestFate FateOf(const ClanJoinRequest& request, int requiredLevel);

// The club's requirement as the screens show it: the default 39 reads 40.
int ShownClanMinLevel(const ClanData& clan);
// The player as the tab treats it: its member record, or without one a member of that user id and no role;
// either way given the player's own section.
ClanMemberPtr SelfMemberOf(const ClanMemberPtr& own, const std::string& userId,
                           std::shared_ptr<NimbCommonData> common);
// Posts a join, leave or kick notice to the club's chat, expecting no answer.
void PostClanNotice(ClanMessageManager& messages, int kind, const std::string& userId,
                    const std::string& name);

// One member of the list. The player's own row is tinted; owners see promote, demote and kick on a row they
// select.
class ClanMemberItem : public engine::Component {
 public:
  static constexpr int ModeratorLimit = 2;

  void Fields(engine::Archive& a) override;
  void Init(ClanMemberPtr member, int helpPoints, ClanMyClubTabMembers* list, bool peekMode);
  void Deselect();
  const ClanMemberPtr& Member() const { return _clanMember; }
  std::string ShownName() const;

  engine::Ref<engine::Label> Name, Level, HelpPoint;
  engine::Ref<LocalizedLabelUI> LevelLabel;
  engine::Ref<engine::Image> Bg, Divider, Divider2;
  engine::Ref<engine::Node> ModImage, AdminImage, DefaultRoot, SelectedRoot, Outline;
  engine::Ref<engine::Label> SelectedName;
  engine::Ref<engine::Button> EditButton, OutsideClickButton, PromoteButton, DemoteButton, KickButton;
  engine::Color SelfColor, SelfNameColor, SelfLabelColor;

 private:
  void OnStart() override;
  void Draw();
  void SetEditButtons();
  void Select();
  ClanMemberType OwnRole() const;
  void Confirm(const std::string& action, engine::Action<> accept);
  void Kick();
  void ChangeType(ClanMemberType type);

  engine::Inject<ClanManager> clanManager;
  engine::Inject<IMemberAccessController> accessController;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<PopupManager> popupManager;

  ClanMyClubTabMembers* _tab = nullptr;
  engine::Owner _tabAlive;
  ClanMemberPtr _clanMember;
  bool _self = false;
  bool _peakMode = false;
  int _helpPoint = 0;
};

// The members of a club, highest level first: the player's own club, or another one read-only.
class ClanMyClubTabMembers : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(ClanPtr clan, bool peekMode);
  void Refresh(bool useCache);
  // A row was selected: the others leave their selected look.
  void OnRowSelected(const ClanMemberItem* selected);

  std::shared_ptr<engine::Template> RowTemplate;
  engine::Ref<engine::Node> MembersScroll;  // its Content holds the rows
  engine::Ref<engine::Label> MemberCountText;
  engine::Ref<engine::Node> Loading;
  int ModCount = 0;

 private:
  void OnStart() override;
  void OnEnable() override;
  void Show(ClanMemberList members);
  engine::Ref<engine::Node> Content() const;

  engine::Inject<ClanManager> clanManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<ClanHelpManager> clanHelpManager;

  ClanPtr _clanData;
  bool _peekMode = false;
  bool _started = false;
  int _requestIndex = 0;
};

// One request to join, with accept and decline.
class ClanMyClubTabRequests;
class ClanMemberRequestItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(ClanJoinRequestPtr request, ClanMyClubTabRequests* list);

  engine::Ref<engine::Label> Name, Level;
  engine::Ref<engine::Button> AcceptButton, DeclineButton;

 private:
  void OnStart() override;
  void Accept();
  void Decline();

  engine::Inject<ClanManager> clanManager;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<PopupManager> popupManager;

  ClanMyClubTabRequests* _tab = nullptr;
  ClanJoinRequestPtr _joinRequest;
};

// The requests to join the club. Those whose requester's level is below the club's requirement are declined
// as the list is read.
class ClanMyClubTabRequests : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh();

  std::shared_ptr<engine::Template> RowTemplate;
  engine::Ref<engine::Node> RequestScroll;
  engine::Ref<engine::Node> Loading;
  engine::Ref<engine::Node> Empty;

 private:
  void OnStart() override;
  void OnEnable() override;
  void Show(const ClanJoinRequestList& requests);
  engine::Ref<engine::Node> Content() const;

  engine::Inject<ClanManager> clanManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  ClanPtr _clanData;
  int _requestIndex = 0;
  bool _started = false;
};

// The player's club: its emblem and details, its members and, for owner and moderators, its requests.
class ClanMyClubTab : public ClanPopupTab {
 public:
  void Fields(engine::Archive& a) override;
  void Refresh();

  engine::Ref<ClanEmblem> Emblem;
  engine::Ref<engine::Label> DescriptionText, ClanName;
  engine::Ref<LocalizedLabelUI> MinLevelText;
  engine::Ref<engine::Node> PublicText, PrivateText;
  engine::Ref<engine::Button> EditButton, LeaveButton;
  engine::Ref<engine::Toggle> MemberToggle, RequestsToggle;
  engine::Ref<ClanMyClubTabMembers> Members;
  engine::Ref<ClanMyClubTabRequests> Requests;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Leave();
  void LeaveNow();

  engine::Inject<PopupManager> popupManager;
  engine::Inject<ClanManager> clanManager;
  engine::Inject<IMemberAccessController> accessController;
  engine::Inject<ClanErrorHandler> clanErrorHandler;
  engine::Inject<ClanMessageManager> clanMessageManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<CheatManager> cheatManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<engine::SignalBus> signalBus;

  ClanPtr _clanData;
  ClanMemberPtr _selfMemberData;
  bool _subscribed = false;
};

}  // namespace quimbrell
