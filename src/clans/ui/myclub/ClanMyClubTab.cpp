/*
 * Shows the player's own club: its details, its members and, for those allowed to accept them, the
 * requests to join. The tab hands the club to the member list and switches between the two lists,
 * which fetch their own data and build the rows. The member list also has a peek mode, in which
 * rows offer no editing. Rows send changes to the club manager, with replies tied to that manager
 * because a row may be gone when the answer comes. A row needs Init before it is activated, since
 * its start does nothing without data.
 */
#include "clans/ui/myclub/ClanMyClubTab.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/ClanSignals.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/emblem/ClanEmblem.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/manager/ClanManager.h"
#include "clans/ui/ClanEditPopup.h"
#include "clans/ui/ClanLoadPopup.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "tools/CheatManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanMemberItem);
ENGINE_COMPONENT(ClanMyClubTabMembers);
ENGINE_COMPONENT(ClanMemberRequestItem);
ENGINE_COMPONENT(ClanMyClubTabRequests);
ENGINE_COMPONENT(ClanMyClubTab);

namespace {

constexpr char defaultName[] = "default.name";
constexpr char nameKey[] = "ui.popup.clan.name";

std::string NameOf(const std::shared_ptr<NimbCommonData>& data) {
  const std::string& name = ClanCommonOf(data).Name;
  return name.empty() ? defaultName : name;
}

// A label with a localized component gets the name as a replacement inside its translated text;
// setting the plain text there would bypass the translation.
void SetName(const engine::Ref<engine::Label>& label, const std::string& name) {
  if (!label) return;
  if (const auto localized = label->node->Get<LocalizedLabelUI>()) {
    localized->SetLocalizationTextKey(nameKey, {"Name", name});
  } else {
    label->SetText(name);
  }
}

void DestroyChildren(const engine::Ref<engine::Node>& content) {
  if (!content) return;
  for (const auto& child : content->Children()) child->DestroyNow();
}

}  // namespace

const NimbCommonData& ClanCommonOf(const std::shared_ptr<NimbCommonData>& data) {
  static const NimbCommonData empty = [] {
    NimbCommonData common;
    common.Name = defaultName;
    common.Level = 0;
    return common;
  }();
  return data ? *data : empty;
}

// Three outcomes for a club that requires level 20: a requester at 19 is Declined, one at 20 is
// Listed, and a request without Data is Ignored, since there is no level to judge it by.
JoinRequestFate FateOf(const ClanJoinRequest& request, int requiredLevel) {
  if (!request.Data) return JoinRequestFate::Ignored;
  // A requester at exactly the club's level may join it, as the join tab lets them apply.
  return request.Data->Level < requiredLevel ? JoinRequestFate::Declined : JoinRequestFate::Listed;
}

// For display alone; the club's required level is unchanged. The lowest setting is shown one
// higher, so if ClanMinLevel were 0, clubs requiring 0 and 1 would both read 1, and one requiring
// 2 would read 2.
int ShownClanMinLevel(const ClanData& clan) {
  const int level = clan.RequiredLevel();
  return level == ClanConstants::ClanMinLevel ? ClanConstants::ClanMinLevel + 1 : level;
}

// The result is non-null even when the manager has no member record: a bare one is then built from
// the user id, with no role set here, which is why callers test HasType before Type. An existing
// record is not copied, so the common data is written into the object the caller passed.
ClanMemberPtr SelfMemberOf(const ClanMemberPtr& own, const std::string& userId,
                           std::shared_ptr<NimbCommonData> common) {
  ClanMemberPtr self = own;
  if (!self) {
    Core::Model::ClanMemberResponse plain;
    plain.userId = userId;
    self = std::make_shared<ClanMember>(plain);
  }
  self->CommonData = std::move(common);
  return self;
}

// The id and name are those of the member the notice is about, who need not be the sender: a kick
// notice carries the kicked member. The reply does nothing, so callers go on without learning
// whether the notice was sent. The kind is a ClanChatMessageTypes value passed as an int.
void PostClanNotice(ClanMessageManager& messages, int kind, const std::string& userId,
                    const std::string& name) {
  auto notice = std::make_shared<NimbCore::NimbClanChatMessage>();
  notice->message = "";
  notice->chatMessageType = static_cast<NimbCore::ClanChatMessageTypes>(kind);
  notice->id = userId;
  notice->name = name;
  notice->customData = "";
  messages.SendClanMessage(notice, NimbCore::NimbMessageType::ClanChatMessage,
                           NoClanReply<std::shared_ptr<NimbCore::NimbMessageInfo>>());
}

// The member row.

void ClanMemberItem::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Level", Level);
  a("HelpPoint", HelpPoint);
  a("LevelLabel", LevelLabel);
  a("Bg", Bg);
  a("Divider", Divider);
  a("Divider2", Divider2);
  a("ModImage", ModImage);
  a("AdminImage", AdminImage);
  a("DefaultRoot", DefaultRoot);
  a("SelectedRoot", SelectedRoot);
  a("SelectedName", SelectedName);
  a("Outline", Outline);
  a("EditButton", EditButton);
  a("OutsideClickButton", OutsideClickButton);
  a("PromoteButton", PromoteButton);
  a("DemoteButton", DemoteButton);
  a("KickButton", KickButton);
  a("SelfColor", SelfColor);
  a("SelfNameColor", SelfNameColor);
  a("SelfLabelColor", SelfLabelColor);
}

// Call this before the row is activated. The list is kept as a plain pointer with an Owner beside
// it, and the pointer may be used only after IsAlive has been checked, as the list can be
// destroyed while a request of the row's is under way.
void ClanMemberItem::Init(ClanMemberPtr member, int helpPoints, ClanMyClubTabMembers* list, bool peekMode) {
  _clanMember = std::move(member);
  _helpPoint = helpPoints;
  _tab = list;
  _tabAlive = engine::Owner(list);
  _peakMode = peekMode;
}

std::string ClanMemberItem::ShownName() const { return NameOf(_clanMember->CommonData); }

void ClanMemberItem::OnStart() {
  if (!_clanMember) return;
  PromoteButton->onClick.Subscribe(
      this, [this] { Confirm("promote", [this] { ChangeType(ClanMemberType::Moderator); }); });
  DemoteButton->onClick.Subscribe(
      this, [this] { Confirm("demote", [this] { ChangeType(ClanMemberType::User); }); });
  KickButton->onClick.Subscribe(this, [this] { Confirm("kick", [this] { Kick(); }); });
  EditButton->onClick.Subscribe(this, &ClanMemberItem::Select);
  OutsideClickButton->onClick.Subscribe(this, &ClanMemberItem::Deselect);
  Draw();
}

// Falls back to the role User when peeking or when the own role is unknown, so missing information
// does not bring moderator or owner rights.
ClanMemberType ClanMemberItem::OwnRole() const {
  if (_peakMode) return ClanMemberType::User;
  const ClanMemberPtr& own = clanManager->GetActiveClanMemberInfo();
  return own && own->HasType() ? own->Type() : ClanMemberType::User;
}

// Runs at the start and again after a role change, so the badges and buttons are set both ways
// here. It also returns the row to its unselected look.
void ClanMemberItem::Draw() {
  const NimbCommonData& common = ClanCommonOf(_clanMember->CommonData);
  SetName(Name, ShownName());
  SetName(SelectedName, ShownName());
  Level->SetText(std::to_string(common.Level));
  HelpPoint->SetText(std::to_string(_helpPoint));
  if (_peakMode) {
    // The badges stay beside the name, where this layout keeps them.
    if (const auto group = HelpPoint->node->Parent()) group->SetActive(false);
    if (Divider2) Divider2->node->SetActive(false);
  }
  DefaultRoot->SetActive(true);
  SelectedRoot->SetActive(false);
  _self = _clanMember->UserId() == nimbManager->GetNimbAppUID();
  if (_self) {
    for (const auto& image : {Bg, Divider, Divider2}) {
      if (image) image->color = SelfColor;
    }
    Name->color = SelfNameColor;
    Level->color = SelfNameColor;
    if (LevelLabel) {
      if (const auto label = LevelLabel->node->Get<engine::Label>()) label->color = SelfLabelColor;
    }
  }
  ModImage->SetActive(_clanMember->Type() == ClanMemberType::Moderator);
  AdminImage->SetActive(_clanMember->Type() == ClanMemberType::Owner);
  SetEditButtons();
  const ClanMemberType role = OwnRole();
  // Either right is enough to open the edit view, where SetEditButtons decides which actions
  // appear. The player's own row and peeked rows have no way into it.
  const bool mayAct = accessController->CanIKickMember(role, _clanMember->Type()) ||
                      accessController->CanIEditMember(role, _clanMember->Type());
  EditButton->node->SetActive(mayAct && !_self && !_peakMode);
  OutsideClickButton->node->SetActive(false);
}

// Everything is hidden first, so buttons from an earlier role do not linger. Select calls this
// again because the moderator count may have changed since the row was drawn.
void ClanMemberItem::SetEditButtons() {
  PromoteButton->node->SetActive(false);
  DemoteButton->node->SetActive(false);
  KickButton->node->SetActive(false);
  const ClanMemberType role = OwnRole();
  const ClanMemberType target = _clanMember->Type();
  if (accessController->CanIKickMember(role, target)) KickButton->node->SetActive(true);
  if (accessController->CanIEditMember(role, target)) {
    // The count lives in the list because it concerns all rows. Once it reaches ModeratorLimit, a
    // User row loses its promote button, while a Moderator can still be demoted. If the list is
    // gone the count is taken as 0.
    const int moderators = _tab && _tabAlive.IsAlive() ? _tab->ModCount : 0;
    if (target == ClanMemberType::User && moderators < ModeratorLimit) PromoteButton->node->SetActive(true);
    if (target == ClanMemberType::Moderator) DemoteButton->node->SetActive(true);
  }
}

// The list first closes the other rows, which keeps one row open at a time.
void ClanMemberItem::Select() {
  if (_tab && _tabAlive.IsAlive()) _tab->OnRowSelected(this);
  Outline->SetActive(true);
  DefaultRoot->SetActive(false);
  SelectedRoot->SetActive(true);
  OutsideClickButton->node->SetActive(true);
  SetEditButtons();
}

void ClanMemberItem::Deselect() {
  Outline->SetActive(false);
  OutsideClickButton->node->SetActive(false);
  DefaultRoot->SetActive(true);
  SelectedRoot->SetActive(false);
}

// The action word selects the texts: "kick" gives ui.popup.clan.confirmation.kick.title and its
// siblings. The outside-click button is hidden while the popup is up and comes back on decline,
// leaving the row selected. On accept it stays hidden, as Kick and ChangeType both begin with
// Deselect.
void ClanMemberItem::Confirm(const std::string& action, engine::Action<> accept) {
  OutsideClickButton->node->SetActive(false);
  const std::string stem = "ui.popup.clan.confirmation." + action;
  popupManager->Show<ConfirmationPopup>(
      {.Title = stem + ".title",
       .Message = stem + ".message",
       .MessageReplacementList = {"Player", ShownName()},
       .AcceptCallback = engine::Guard(this, std::move(accept)),
       .AcceptText = stem + ".yes",
       .DeclineCallback = engine::Guard(this, [this] { OutsideClickButton->node->SetActive(true); }),
       .DeclineText = stem + ".no"});
}

void ClanMemberItem::Kick() {
  Deselect();
  ClanLoadPopup::Show(*popupManager);
  // The row goes before the answer is done with, so the rest must not need it.
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  ClanMessageManager* messages = &*clanMessageManager;
  const engine::Ref<ClanMemberItem> row = this;
  ClanMyClubTabMembers* list = _tab;
  const engine::Owner listAlive = _tabAlive;
  const ClanMemberPtr member = _clanMember;
  const std::string name = ShownName();
  // The success callback copies the locals above with [=]. Naming a member of the row inside it
  // would capture this implicitly and tie the callback to a row that it destroys itself.
  clanManager->RemoveMember(member->UserId(), "",
                            {clanManager.GetRef(),
                             [=](const ClanDone&) {
                               PostClanNotice(*messages,
                                              static_cast<int>(NimbCore::ClanChatMessageTypes::Kick),
                                              member->UserId(), name);
                               // The count is lowered at once so that the remaining rows see the
                               // free moderator place before the new list arrives. Show then
                               // counts afresh, so the two do not add up. The refresh asks for
                               // uncached members, and it comes after the row has been removed.
                               if (listAlive.IsAlive()) {
                                 if (member->Type() == ClanMemberType::Moderator) list->ModCount--;
                               }
                               if (row) row->node->DestroyNow();
                               if (listAlive.IsAlive()) list->Refresh(false);
                               ClanLoadPopup::Hide(*popups);
                             },
                             [popups, errors](const NimbCore::ApiException& error) {
                               ClanLoadPopup::Hide(*popups);
                               errors->Handle(error);
                             }});
}

void ClanMemberItem::ChangeType(ClanMemberType type) {
  Deselect();
  ClanLoadPopup::Show(*popupManager);
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  const engine::Ref<ClanMemberItem> row = this;
  clanManager->UpdateClanMemberType(_clanMember->UserId(), "", type,
                                    {clanManager.GetRef(),
                                     [row, popups, type](const ClanMemberPtr& updated) {
                                       // The updated member takes over the row's common data,
                                       // which keeps the name and level on screen. The count must
                                       // change before Draw, which reads it for the promote
                                       // button: promoting with 2 moderators makes it 3, demoting
                                       // makes it 1.
                                       if (row && updated) {
                                         updated->CommonData = row->_clanMember->CommonData;
                                         row->_clanMember = updated;
                                         if (row->_tab && row->_tabAlive.IsAlive())
                                           row->_tab->ModCount += type == ClanMemberType::Moderator ? 1 : -1;
                                         row->Deselect();
                                         row->Draw();
                                       }
                                       ClanLoadPopup::Hide(*popups);
                                     },
                                     [popups, errors](const NimbCore::ApiException& error) {
                                       ClanLoadPopup::Hide(*popups);
                                       errors->Handle(error);
                                     }});
}

// The member list.

void ClanMyClubTabMembers::Fields(engine::Archive& a) {
  a("RowTemplate", RowTemplate);
  a("MembersScroll", MembersScroll);
  a("MemberCountText", MemberCountText);
  a("Loading", Loading);
}

void ClanMyClubTabMembers::Init(ClanPtr clan, bool peekMode) {
  _clanData = std::move(clan);
  _peekMode = peekMode;
}

void ClanMyClubTabMembers::OnStart() {
  // The flag is set after the first fetch, so an enable that comes before the start does not fetch
  // as well. Later enables, such as switching back from the requests, refresh with the cache
  // allowed.
  Refresh(false);
  _started = true;
}

void ClanMyClubTabMembers::OnEnable() {
  if (_started) Refresh(true);
}

engine::Ref<engine::Node> ClanMyClubTabMembers::Content() const {
  return MembersScroll ? MembersScroll->Find("Content") : nullptr;
}

// Old rows go at once, and the number taken here marks the latest fetch. If fetch 4 starts while 3
// is pending, both the answer and the failure of 3 are dropped, so an old error cannot replace
// newer members with "-/-". Peeking fetches by club id, with -1 when there is no club.
void ClanMyClubTabMembers::Refresh(bool useCache) {
  DestroyChildren(Content());
  Loading->SetActive(true);
  const int index = ++_requestIndex;
  const auto answer = [this, index](const ClanMemberList& members) {
    if (index != _requestIndex) return;
    Show(members);
  };
  const auto failure = [this, index](const NimbCore::ApiException& error) {
    if (index != _requestIndex) return;
    Loading->SetActive(false);
    MemberCountText->SetText("-/-");
    clanErrorHandler->Handle(error);
  };
  if (_peekMode) {
    clanManager->GetClanMembers(_clanData ? _clanData->Id() : -1, {this, answer, failure});
  } else {
    clanManager->GetMyClanMembers({this, answer, failure}, useCache);
  }
}

void ClanMyClubTabMembers::Show(ClanMemberList members) {
  // Highest level first. The sort is stable, so levels 30, 12, 30 become 30, 30, 12 with the two
  // 30s in the order they came. Members without common data count as level 0. The list is taken by
  // value because it is reordered here.
  std::stable_sort(members.begin(), members.end(), [](const ClanMemberPtr& a, const ClanMemberPtr& b) {
    return ClanCommonOf(a->CommonData).Level > ClanCommonOf(b->CommonData).Level;
  });
  engine::OrderedMap<std::string, int> points;
  // The moderator count must be ready before rows are activated, since drawing a row reads it.
  // When peeking, the points stay empty and the rows hide them; otherwise a member missing from
  // the points gets 0.
  if (!_peekMode) {
    ModCount = static_cast<int>(std::ranges::count_if(
        members, [](const ClanMemberPtr& member) { return member->Type() == ClanMemberType::Moderator; }));
    points = clanHelpManager->GetMemberHelpPoints();
  }
  const engine::Ref<engine::Node> content = Content();
  DestroyChildren(content);
  for (const ClanMemberPtr& member : members) {
    if (!member) continue;
    const auto found = points.find(member->UserId());
    const int helps = found == points.end() ? 0 : found->second;
    const auto row = engine::InstantiateInactive(RowTemplate, content)->Get<ClanMemberItem>();
    row->Init(member, helps, this, _peekMode);
    row->node->name = NameOf(member->CommonData);
    row->node->SetActive(true);
  }
  Loading->SetActive(false);
  MemberCountText->SetText(fmt::format("{}/{}", members.size(), ClanConstants::MaxUserCount));
}

void ClanMyClubTabMembers::OnRowSelected(const ClanMemberItem* selected) {
  const engine::Ref<engine::Node> content = Content();
  if (!content) return;
  for (const auto& child : content->Children()) {
    if (const auto row = child->Get<ClanMemberItem>(); row && row.Get() != selected) row->Deselect();
  }
}

// The request rows.

void ClanMemberRequestItem::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Level", Level);
  a("AcceptButton", AcceptButton);
  a("DeclineButton", DeclineButton);
}

void ClanMemberRequestItem::Init(ClanJoinRequestPtr request, ClanMyClubTabRequests* list) {
  _joinRequest = std::move(request);
  _tab = list;
}

void ClanMemberRequestItem::OnStart() {
  if (!_joinRequest) return;
  AcceptButton->onClick.Subscribe(this, &ClanMemberRequestItem::Accept);
  DeclineButton->onClick.Subscribe(this, &ClanMemberRequestItem::Decline);
  SetName(Name, NameOf(_joinRequest->Data));
  Level->SetText(std::to_string(ClanCommonOf(_joinRequest->Data).Level));
}

void ClanMemberRequestItem::Accept() {
  ClanLoadPopup::Show(*popupManager);
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  ClanMessageManager* messages = &*clanMessageManager;
  const engine::Ref<ClanMemberRequestItem> row = this;
  const ClanJoinRequestPtr request = _joinRequest;
  // The join notice goes out after the member has been added, so a failed accept announces nobody.
  // The request is held by its own shared pointer, because its user id and name are needed even if
  // the row has gone.
  clanManager->AddMember(request->UserId(), "",
                         {clanManager.GetRef(),
                          [=](const ClanMemberPtr&) {
                            PostClanNotice(*messages, static_cast<int>(NimbCore::ClanChatMessageTypes::Join),
                                           request->UserId(), NameOf(request->Data));
                            ClanLoadPopup::Hide(*popups);
                            if (row) row->node->Destroy();
                          },
                          [=](const NimbCore::ApiException& error) {
                            ClanLoadPopup::Hide(*popups);
                            errors->Handle(error);
                            // A full club keeps the request, to be declined or accepted later.
                            const bool full = error.ErrorData && error.ErrorData->code == "clan-is-full";
                            if (row && !full) row->node->Destroy();
                          }});
}

void ClanMemberRequestItem::Decline() {
  ClanLoadPopup::Show(*popupManager);
  PopupManager* popups = &*popupManager;
  const engine::Ref<ClanMemberRequestItem> row = this;
  // Success and failure end alike: the popup closes and the row goes, without a message from the
  // error handler.
  const auto done = [popups, row] {
    ClanLoadPopup::Hide(*popups);
    if (row) row->node->Destroy();
  };
  clanManager->UpdateClanJoinRequest(_joinRequest, ClanJoinRequestResponseStatus::rejected,
                                     {clanManager.GetRef(), [done](const ClanJoinRequestPtr&) { done(); },
                                      [done](const NimbCore::ApiException&) { done(); }});
}

// The request list.

void ClanMyClubTabRequests::Fields(engine::Archive& a) {
  a("RowTemplate", RowTemplate);
  a("RequestScroll", RequestScroll);
  a("Loading", Loading);
  a("Empty", Empty);
}

void ClanMyClubTabRequests::OnStart() {
  Refresh();
  _started = true;
}

void ClanMyClubTabRequests::OnEnable() {
  if (_started) Refresh();
}

engine::Ref<engine::Node> ClanMyClubTabRequests::Content() const {
  return RequestScroll ? RequestScroll->Find("Content") : nullptr;
}

void ClanMyClubTabRequests::Refresh() {
  // The club is read again on each refresh, so that a required level edited in the meantime
  // applies to the requests about to be judged.
  _clanData = clanManager->CachedClanData();
  DestroyChildren(Content());
  Loading->SetActive(true);
  if (Empty) Empty->SetActive(false);
  const int index = ++_requestIndex;
  clanManager->GetClanJoinRequests({this,
                                    [this, index](const ClanJoinRequestList& requests) {
                                      if (index == _requestIndex) Show(requests);
                                    }},
                                   true);
}

// Sorts the requests by FateOf. For a club requiring level 20, requesters at 19 and 25 and one
// without data give one rejection, one row and nothing for the last. The empty sign depends on the
// rows alone, so it appears when every request was rejected or ignored. Without a club the lowest
// level applies.
void ClanMyClubTabRequests::Show(const ClanJoinRequestList& requests) {
  const int required = _clanData ? _clanData->RequiredLevel() : ClanConstants::ClanMinLevel;
  ClanJoinRequestList rejected;
  const engine::Ref<engine::Node> content = Content();
  int shown = 0;
  for (const ClanJoinRequestPtr& request : requests) {
    if (!request) continue;
    const JoinRequestFate fate = FateOf(*request, required);
    if (fate == JoinRequestFate::Ignored) continue;
    if (fate == JoinRequestFate::Declined) {
      rejected.push_back(request);
      continue;
    }
    const auto row = engine::InstantiateInactive(RowTemplate, content)->Get<ClanMemberRequestItem>();
    row->Init(request, this);
    row->node->SetActive(true);
    ++shown;
  }
  // Rejections wait until the loop over the requests has ended, so no update runs while that list
  // is being walked. Each goes out in a batch of its own and nothing waits for the answer.
  for (const ClanJoinRequestPtr& request : rejected) {
    nimbManager->Client().startBatch();
    clanManager->UpdateClanJoinRequest(request, ClanJoinRequestResponseStatus::rejected,
                                       NoClanReply<ClanJoinRequestPtr>());
    nimbManager->Client().sendBatch();
  }
  Loading->SetActive(false);
  if (Empty) Empty->SetActive(shown == 0);
}

// The tab.

void ClanMyClubTab::Fields(engine::Archive& a) {
  ClanPopupTab::Fields(a);
  a("ClanEmblem", Emblem);
  a("DescriptionText", DescriptionText);
  a("ClanName", ClanName);
  a("MinLevelText", MinLevelText);
  a("PublicText", PublicText);
  a("PrivateText", PrivateText);
  a("EditButton", EditButton);
  a("LeaveButton", LeaveButton);
  a("MemberToggle", MemberToggle);
  a("RequestsToggle", RequestsToggle);
  a("ClanMyClubTabMembers", Members);
  a("ClanMyClubTabRequests", Requests);
}

void ClanMyClubTab::OnStart() {
  _clanData = clanManager->CachedClanData();
  _selfMemberData = SelfMemberOf(clanManager->GetActiveClanMemberInfo(), nimbManager->GetNimbAppUID(),
                                 dataManager->GetData<NimbCommonData>());
  LeaveButton->onClick.Subscribe(this, &ClanMyClubTab::Leave);
  // Init comes before activation, because the list's start fetches at once and needs to know which
  // mode it is in. The request list stays inactive until its toggle is used.
  Members->Init(_clanData, false);
  Members->node->SetActive(true);
  Requests->node->SetActive(false);
  signalBus->Subscribe<ClanUpdateSignal>(this, [this](const ClanUpdateSignal& signal) {
    // A signal without a club keeps the present one and still redraws the details.
    if (signal.clanData) _clanData = signal.clanData;
    Refresh();
  });
  _subscribed = true;
  const ClanMemberType role = _selfMemberData->HasType() ? _selfMemberData->Type() : ClanMemberType::User;
  if (accessController->CanIEditClanInfo(role)) {
    EditButton->node->SetActive(true);
    EditButton->onClick.Subscribe(this, [this] { popupManager->Show<ClanEditPopup>(); });
  } else {
    EditButton->node->SetActive(false);
  }
  // These handlers are in place before Refresh below, which may switch MemberToggle on and relies
  // on them to bring up the member list.
  MemberToggle->onValueChanged.Subscribe(this, [this](bool on) { Members->node->SetActive(on); });
  RequestsToggle->onValueChanged.Subscribe(this, [this](bool on) { Requests->node->SetActive(on); });
  Refresh();
}

// Runs again on each club update, as an edit may open or close the club.
void ClanMyClubTab::Refresh() {
  if (!_clanData) return;
  Emblem->SetData(_clanData->EmblemText());
  std::string description = _clanData->Description();
  if (cheatManager->CanCheat())
    description += " ctry: " + _clanData->Country() + " lang: " + _clanData->Language();
  DescriptionText->SetText(description);
  ClanName->SetText(_clanData->Name());
  MinLevelText->SetLocalizationTextKey("ui.popup.clan.myclub.minlevel",
                                       {"Level", ShownClanMinLevel(*_clanData)});
  const bool open = _clanData->JoinMethod() == ClanJoinMethods::Open;
  PublicText->SetActive(open);
  PrivateText->SetActive(!open);
  const ClanMemberType role = _selfMemberData->HasType() ? _selfMemberData->Type() : ClanMemberType::User;
  const bool showRequests = !open && accessController->CanIAcceptMember(role);
  // If the club becomes open while its requests are on view, the toggles are about to vanish and
  // the player could not get back. Selecting the members first avoids that.
  if (!showRequests) MemberToggle->SetOn(true);
  MemberToggle->node->SetActive(showRequests);
  RequestsToggle->node->SetActive(showRequests);
}

void ClanMyClubTab::Leave() {
  // The cached list includes the player, so more than one entry means others remain. With one
  // entry or none, the message for the last member is used.
  const bool others = clanManager->CachedMyClanMembers().size() > 1;
  popupManager->Show<ConfirmationPopup>(
      {.Title = "ui.popup.clan.confirmation.leave.title",
       .Message = others ? "ui.popup.clan.confirmation.leave.message"
                         : "ui.popup.clan.confirmation.lastmemberleave.message",
       .AcceptCallback = engine::Guard(this, [this] { LeaveNow(); }),
       .AcceptText = "ui.popup.clan.confirmation.leave.yes",
       .DeclineCallback = [] {},
       .DeclineText = "ui.popup.clan.confirmation.leave.no"});
}

void ClanMyClubTab::LeaveNow() {
  ClanLoadPopup::Show(*popupManager);
  // The notice goes out before the request to leave, while the player still belongs to the club
  // whose chat receives it. Kick and Accept do the reverse and announce the change once it has
  // succeeded.
  PostClanNotice(*clanMessageManager, static_cast<int>(NimbCore::ClanChatMessageTypes::Leave),
                 _selfMemberData->UserId(), NameOf(_selfMemberData->CommonData));
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  clanManager->LeaveClan({clanManager.GetRef(), [popups](const ClanDone&) { ClanLoadPopup::Hide(*popups); },
                          [popups, errors](const NimbCore::ApiException& error) {
                            ClanLoadPopup::Hide(*popups);
                            errors->Handle(error);
                          }});
}

void ClanMyClubTab::OnDestroy() {
  // Destruction can come before the start has subscribed, and the flag covers that case.
  if (_subscribed && signalBus) signalBus->Unsubscribe<ClanUpdateSignal>(this);
}

}  // namespace quimbrell
