/*
 * Searches for clubs and lists them as rows from which the player can enter, ask to enter,
 * withdraw or take a closer look. The tab numbers its searches, and an answer fills the list if
 * its number is still the latest. A row takes its club while inactive, picks one button from the
 * club's size, its join method and the player's cached requests, then talks to the club manager
 * itself. Replies can outlive the row, so they hold the shared managers instead of reaching them
 * through it.
 */
#include "clans/ui/join/ClanJoinTab.h"

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/emblem/ClanEmblem.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/manager/ClanFilterFactory.h"
#include "clans/manager/ClanManager.h"
#include "clans/ui/ClanLoadPopup.h"
#include "clans/ui/ClanPeakPopup.h"
#include "clans/ui/myclub/ClanMyClubTab.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanJoinTabItem);
ENGINE_COMPONENT(ClanJoinTab);

// A row.

void ClanJoinTabItem::Fields(engine::Archive& a) {
  a("ClanEmblem", Emblem);
  a("NameText", NameText);
  a("MemberText", MemberText);
  a("LevelRequirementTweenText", LevelRequirementTweenText);
  a("LockIcon", LockIcon);
  a("JoinButton", JoinButton);
  a("ApplyButton", ApplyButton);
  a("CancelButton", CancelButton);
  a("DisabledApplyButton", DisabledApplyButton);
  a("PeakButton", PeakButton);
  a("MemberTextFullColor", MemberTextFullColor);
}

// One of the four action buttons is turned on and the other three off. PeakButton is outside the
// set and keeps its state.
void ClanJoinTabItem::ShowButton(const engine::Ref<engine::Button>& shown) {
  for (const auto& button : {JoinButton, ApplyButton, CancelButton, DisabledApplyButton})
    button->node->SetActive(button == shown);
}

// A null club leaves the template's contents in place, and Join, Apply, Cancel and Peak then stop
// at their own null check.
void ClanJoinTabItem::SetClanData(ClanPtr clan) {
  _clanData = std::move(clan);
  if (!_clanData) return;
  NameText->SetText(_clanData->Name());
  LevelRequirementTweenText->SetLocalizationTextKey("ui.popup.clanenter.join.item.tween.levelrequirement",
                                                    {"ClubLevel", _clanData->RequiredLevel()});
  const int members = _clanData->MemberCount();
  MemberText->SetText(fmt::format("{}/{}", members, ClanConstants::MaxUserCount));
  if (members == ClanConstants::MaxUserCount) MemberText->color = MemberTextFullColor;
  Emblem->SetData(_clanData->EmblemText());
  const bool open = _clanData->JoinMethod() == ClanJoinMethods::Open;
  LockIcon->SetActive(!open);
  // The order of the tests decides. A full club shows the disabled button even if it is open or
  // the player's request is waiting there. An open one is joined directly, and what is left
  // depends on whether the cache already holds a request for this club.
  if (members >= ClanConstants::MaxUserCount) {
    ShowButton(DisabledApplyButton);
  } else if (open) {
    ShowButton(JoinButton);
  } else {
    const auto& own = clanManager->CachedUserClanJoinRequests();
    const bool requested = std::ranges::any_of(own, [this](const ClanJoinRequestPtr& request) {
      return request && request->ClanId() == _clanData->Id();
    });
    ShowButton(requested ? CancelButton : ApplyButton);
  }
}

void ClanJoinTabItem::OnStart() {
  JoinButton->onClick.Subscribe(this, &ClanJoinTabItem::Join);
  ApplyButton->onClick.Subscribe(this, &ClanJoinTabItem::Apply);
  CancelButton->onClick.Subscribe(this, &ClanJoinTabItem::Cancel);
  PeakButton->onClick.Subscribe(this, &ClanJoinTabItem::Peak);
}

// Join and Apply both ask this before raising the load popup. With a required level of 20, a
// player at 19 gets the hint and false, and a player at 20 goes on. If the label has no parent to
// animate, the answer is still false.
bool ClanJoinTabItem::MeetsLevel() {
  if (scoreManager->GetLevel() >= _clanData->RequiredLevel()) return true;
  if (const auto hint = LevelRequirementTweenText->node->Parent())
    _levelRequirementSequence.Play(hint->Get<engine::CanvasGroup>());
  return false;
}

void ClanJoinTabItem::Failed(const NimbCore::ApiException& error) {
  ClanLoadPopup::Hide(*popupManager);
  clanErrorHandler->Handle(error);
}

// The load popup covers the screen until the answer comes, and goes then even if this row has gone
// meanwhile, as it does when the club join signal replaces the enter popup with the club popup.
ClanReply<ClanJoinRequestPtr> ClanJoinTabItem::Answering(const engine::Ref<engine::Button>& shown) {
  // The callbacks capture the row as a Ref, which tests false once the row is destroyed, and the
  // popup manager and error handler as plain pointers, because reading them through the row would
  // need the row to be there.
  const engine::Ref<ClanJoinTabItem> row = this;
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  return {clanManager.GetRef(),
          [row, popups, shown](const ClanJoinRequestPtr&) {
            ClanLoadPopup::Hide(*popups);
            if (row) row->ShowButton(shown);
          },
          [popups, errors](const NimbCore::ApiException& error) {
            ClanLoadPopup::Hide(*popups);
            errors->Handle(error);
          }};
}

void ClanJoinTabItem::Join() {
  if (!_clanData || !MeetsLevel()) return;
  ClanLoadPopup::Show(*popupManager);
  PopupManager* popups = &*popupManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  ClanMessageManager* messages = &*clanMessageManager;
  DataManager* data = &*dataManager;
  // Unlike Apply and Cancel, success does not touch the row. The player's own NimbCommonData
  // supplies the name for the join notice, or an empty one if it is absent. A null member skips
  // the notice, but the load popup still goes.
  clanManager->JoinAClan(
      _clanData->Id(), {clanManager.GetRef(),
                        [popups, messages, data](const ClanMemberPtr& member) {
                          if (member) {
                            member->CommonData = data->GetData<NimbCommonData>();
                            const std::string name = member->CommonData ? member->CommonData->Name : "";
                            PostClanNotice(*messages, static_cast<int>(NimbCore::ClanChatMessageTypes::Join),
                                           member->UserId(), name);
                          }
                          ClanLoadPopup::Hide(*popups);
                        },
                        [popups, errors](const NimbCore::ApiException& error) {
                          ClanLoadPopup::Hide(*popups);
                          errors->Handle(error);
                        }});
}

void ClanJoinTabItem::Apply() {
  if (!_clanData || !MeetsLevel()) return;
  ClanLoadPopup::Show(*popupManager);
  clanManager->SendClanJoinRequest(_clanData->Id(), Answering(CancelButton));
}

void ClanJoinTabItem::Cancel() {
  if (!_clanData) return;
  const auto& own = clanManager->CachedUserClanJoinRequests();
  const auto found = std::ranges::find_if(own, [this](const ClanJoinRequestPtr& request) {
    return request && request->ClanId() == _clanData->Id();
  });
  // With no cached request for this club there is nothing to update, so a 400 with the code
  // no-request-found is built here and handed to the same error handler as a backend failure,
  // before the load popup is raised.
  if (found == own.end()) {
    NimbCore::ApiException error;
    error.ErrorCode = 400;
    error.ErrorData = Core::Client::ErrorData{.code = "no-request-found"};
    return Failed(error);
  }
  ClanLoadPopup::Show(*popupManager);
  clanManager->UpdateClanJoinRequest(*found, ClanJoinRequestResponseStatus::cancelled,
                                     Answering(ApplyButton));
}

void ClanJoinTabItem::Peak() {
  if (!_clanData) return;
  popupManager->Show<ClanPeakPopup>()->Init(_clanData);
}

// The tab.

void ClanJoinTab::Fields(engine::Archive& a) {
  ClanPopupTab::Fields(a);
  a("RowTemplate", RowTemplate);
  a("SearchButton", SearchButton);
  a("RefreshButton", RefreshButton);
  a("SearchField", SearchField);
  a("NoClanFoundText", NoClanFoundText);
  a("ScrollRect", ScrollRect);
  a("LoadingObject", LoadingObject);
}

void ClanJoinTab::OnStart() {
  SearchButton->onClick.Subscribe(this, &ClanJoinTab::SearchName);
  RefreshButton->onClick.Subscribe(this, &ClanJoinTab::Refresh);
  SearchField->onSubmit.Subscribe(this, [this](const std::string&) { Refresh(); });
  // The rows read these to know where a request is waiting.
  clanManager->GetMyClanJoinRequests(NoClanReply<ClanJoinRequestList>(), false);
  SearchRandom();
}

// Strips spaces at both ends and leaves other whitespace alone. For "  red fox " first is 2 and
// last is 8, so 7 characters are kept. A field that is empty or all spaces has no first and gives
// an empty string.
std::string ClanJoinTab::TrimmedText() const {
  std::string text = SearchField->Text();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Taking the next number makes the answers of earlier searches stale. Disabling the buttons does
// not rule out overlap, since submitting the text field also starts a search. With keepRows the
// new rows are added to the old ones.
int ClanJoinTab::StartSearch(bool keepRows) {
  const int index = ++_searchRequestIndex;
  LoadingObject->SetActive(true);
  NoClanFoundText->SetActive(false);
  SearchButton->SetInteractable(false);
  RefreshButton->SetInteractable(false);
  if (!keepRows) {
    for (const auto& child : ScrollRect->content->node->Children()) child->DestroyNow();
  }
  return index;
}

void ClanJoinTab::Show(int index, const ClanList& clans) {
  // If search 2 starts before search 1 is answered, the late answer 1 stops here, leaving the
  // buttons disabled and the loading sign on until answer 2 arrives.
  if (index != _searchRequestIndex) return;
  SearchButton->SetInteractable(true);
  RefreshButton->SetInteractable(true);
  NoClanFoundText->SetActive(clans.empty());
  LoadingObject->SetActive(false);
  const engine::Ref<engine::Node> content = ScrollRect->content->node;
  for (const ClanPtr& clan : clans) {
    if (!clan) continue;
    const auto row = engine::InstantiateInactive(RowTemplate, content)->Get<ClanJoinTabItem>();
    row->SetClanData(clan);
    row->node->SetActive(true);
  }
}

void ClanJoinTab::SearchRandom() {
  const int index = StartSearch(false);
  const auto app = nimbManager->GetUserApp();
  const std::string country = app && app->cntc ? *app->cntc : "";
  clanManager->SearchClansWithMultiFilter(
      ClanFilterFactory::RecommendedGroups(country),
      ClanFilterFactory::CreateOrderMethod(ClanCompareableParameters::MemberCount, NimbCore::OrderType::ASC),
      {{"level", scoreManager->GetLevel()}},
      {this, [this, index](const ClanList& clans) { Show(index, clans); }});
}

void ClanJoinTab::SearchName() {
  const int index = StartSearch(false);
  clanManager->SearchClans(
      ClanFilterFactory::NameFilters(TrimmedText()),
      ClanFilterFactory::CreateOrderMethod(ClanCompareableParameters::MemberCount, NimbCore::OrderType::ASC),
      {}, false, {this, [this, index](const ClanList& clans) { Show(index, clans); }});
}

// Serves the refresh button and the field's submit. Blank text leads to the recommended clubs, any
// other text to the name search.
void ClanJoinTab::Refresh() {
  if (TrimmedText().empty()) {
    SearchRandom();
  } else {
    SearchName();
  }
}

void ClanJoinTab::DebugNoFilterSearch() {
  const int index = StartSearch(true);
  clanManager->SearchClans(
      {}, ClanFilterFactory::CreateOrderMethod(ClanCompareableParameters::Name, NimbCore::OrderType::ASC), {},
      true, {this, [this, index](const ClanList& clans) { Show(index, clans); }});
}

}  // namespace quimbrell
