/*
 * Lets a player create a club or edit one through a shared form, and accounts for the coins that
 * this costs. Both paths check the name, then the balance, cover the screen with the load popup
 * and hand the form's contents to the club manager. The cost is committed as awaiting an answer; a
 * success submits it, and a failure goes through SettleRefused. Only a changed name makes an edit
 * cost anything. When an edit leaves the club open to anyone, the requests still pending are
 * answered in one batch.
 */
#include "clans/ui/ClanEditPopup.h"

#include <charconv>

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "characters/coins/TableCoinCollectTween.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/emblem/ClanEmblem.h"
#include "clans/manager/ClanErrorHandler.h"
#include "clans/ui/ClanLoadPopup.h"
#include "clans/ui/ClanPopup.h"
#include "clans/ui/myclub/ClanMyClubTab.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/BasePopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogCommonCodes.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/exchange/ExchangeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "liveops/bank/BankPopup.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

ENGINE_COMPONENT(ClanCreateTab);
ENGINE_COMPONENT(ClanEditPopup);

namespace {

constexpr int levelStep = 50;
constexpr char anyoneKey[] = "ui.popup.clanenter.create.leveldropdown.none";

int Reason(JoxLogReason reason) { return static_cast<int>(reason); }

// The cost of a refused creation or rename is given back, but where the backend may have done it all the
// same: that cost waits for the club manager's next read of the club.
void SettleRefused(ExchangeManager& exchange, const NimbCore::ApiException& error, const ExchangeData& cost,
                   JoxLogReason reason) {
  // The return keeps the two outcomes apart: reverting as well would hand back coins for a club
  // that may exist.
  if (ClanManager::IsUntold(error)) return exchange.LeaveUnanswered(cost, Reason(reason), 0);
  exchange.RevertExchange(cost, Reason(reason), 0);
}

// The coins rise in the layer of the popup that was paid in: under a popup that opens over it, such as the
// new club's welcome, and gone with it.
void CoinEffect(const engine::Ref<engine::Button>& at, int value) {
  // The button may be gone by the time the answer arrives, and then the coins are simply not
  // shown.
  if (!at) return;
  const engine::Ref<BasePopup> popup = at->node->GetInParent<BasePopup>();
  const engine::Ref<engine::Node> layer = popup ? popup->node : engine::Scenes::FindNode("DialogCanvas");
  if (!layer) return;
  TableCoinCollectTween::Create(layer, at->node->Get<engine::RectTransform>()->ScreenPosition(),
                                std::to_string(value), {.DeltaY = 75, .IdleDuration = 0.75f});
}

std::string CountryOf(NimbCore::NimbManager& nimb) {
  const auto app = nimb.GetUserApp();
  return app && app->cntc ? *app->cntc : "";
}

}  // namespace

// The shared fields.

std::vector<std::string> ClanForm::LevelOptions(int level, int atLeast, const std::string& anyone) {
  std::vector<std::string> options = {anyone};
  // The list reaches one step past the player's level: level 120 gives 120 / 50 + 1 = 3, so 50,
  // 100 and 150 follow the first option. With atLeast 300 the count rises to 6 and the list ends
  // at 300. The usual minimum of 39 divides to 0 and adds nothing.
  const int last = std::max(level / levelStep + 1, atLeast / levelStep);
  for (int i = 1; i <= last; ++i) options.push_back(std::to_string(levelStep * i));
  return options;
}

int ClanForm::RequirementOf(const std::string& option) {
  int value = 0;
  const auto [end, error] = std::from_chars(option.data(), option.data() + option.size(), value);
  // The whole text must be a number. "150" gives 150, while "", a localized word or "50+" gives
  // 39, the level asked by a club that names none.
  if (error != std::errc() || end != option.data() + option.size() || option.empty())
    return ClanConstants::ClanMinLevel;
  return value;
}

void ClanForm::FormFields(engine::Archive& a) {
  a("NameInputField", NameInputField);
  a("DescriptionInputField", DescriptionInputField);
  a("MinLevelDropdown", MinLevelDropdown);
  a("InvitationOnlyToggle", InvitationOnlyToggle);
  a("EditEmblemButton", EditEmblemButton);
  a("CannotCreateTweenText", CannotCreateTweenText);
  a("ClanEmblem", Emblem);
  a("DropdownDivider", DropdownDivider);
}

void ClanForm::SetLevelOptions(int level, int atLeast, const std::string& anyone) {
  std::vector<std::string> options = LevelOptions(level, atLeast, anyone);
  // Pictures are matched to options by position, so there is one for each, and the first is
  // cleared to leave that option without a divider.
  std::vector<std::shared_ptr<engine::Sprite>> pictures(options.size(), DropdownDivider);
  pictures.front() = nullptr;
  MinLevelDropdown->SetOptions(std::move(options), std::move(pictures));
}

// Only the name is required. A name of blanks counts as text here, and the description may be
// empty.
bool ClanForm::IsInputsValid() const { return !NameInputField->Text().empty(); }

ClanJoinMethods ClanForm::GetJoinMethod() const {
  return InvitationOnlyToggle->IsOn() ? ClanJoinMethods::ByRequest : ClanJoinMethods::Open;
}

ClanManager::Requirements ClanForm::GetRequirements() const {
  ClanManager::Requirements requirements;
  const int index = MinLevelDropdown->Value();
  const auto& options = MinLevelDropdown->Options();
  // The first option is no number, and so the lowest requirement.
  const std::string option = index > 0 && index < static_cast<int>(options.size()) ? options[index] : "";
  // The third option, "100", yields {"level": 100}, and the first yields {"level": 39}, so a
  // requirement is always sent, even when anyone may join.
  requirements[ClanRequirementTypeExtansions::ToRequirementString(ClanRequirementType::Level)] =
      RequirementOf(option);
  return requirements;
}

void ClanForm::PlayInvalidHint() {
  if (!CannotCreateTweenText) return;
  // The group to fade sits two nodes above the text, so a prefab that moves the text to another
  // depth loses the hint without an error.
  if (const auto bubble = CannotCreateTweenText->node->Parent()) {
    if (const auto hint = bubble->Parent()) _hint.Play(hint->Get<engine::CanvasGroup>());
  }
}

// The creation tab.

void ClanCreateTab::Fields(engine::Archive& a) {
  ClanPopupTab::Fields(a);
  FormFields(a);
  a("CreateButton", CreateButton);
}

void ClanCreateTab::OnStart() {
  CreateButton->onClick.Subscribe(this, &ClanCreateTab::Create);
  EditEmblemButton->onClick.Subscribe(this, &ClanCreateTab::EditEmblem);
  // A random emblem stands in from the start, so a player who never opens the emblem editor still
  // sends one.
  Emblem->SetData(ClanEmblemData::CreateRandom());
  SetLevelOptions(scoreManager->GetLevel(), 0, localizationManager->GetLocalizedString(anyoneKey));
  MinLevelDropdown->SetValueSilently(0);
}

void ClanCreateTab::EditEmblem() {
  // The editor starts from the emblem now shown, including changes not yet sent.
  popupManager->Show<ClanEmblemEditPopup>()->Init(this, this, Emblem->GetEmblemData());
}

// The shown emblem is the form's only copy: Create reads it back from there when it sends the
// club.
void ClanCreateTab::SetEmblem(const ClanEmblemData& emblem) { Emblem->SetData(emblem); }

void ClanCreateTab::Create() {
  if (!IsInputsValid()) return PlayInvalidHint();
  // Exactly 500 coins are enough. With fewer the bank opens in place of the enter popup, and
  // creation does not resume by itself afterwards: the player presses the button again.
  if (inventoryManager->GetValue(ScoreType::Coin) < ClanConstants::CreateGold) {
    const auto enter = popupManager->GetActivePopup<ClanEnterPopup>();
    const engine::Ref<engine::Node> enterNode = enter ? enter->node : nullptr;
    if (enterNode) enterNode->SetActive(false);
    popupManager->Show<BankPopup>([enterNode] {
      // The node is tested again because the enter popup may have been destroyed while the bank
      // was open.
      if (enterNode) enterNode->SetActive(true);
    });
    return;
  }
  ClanLoadPopup::Show(*popupManager);
  // The cost is in the journal from now on. A game that ends before the answer leaves it to the next start,
  // where the club manager pays it if the club was made and gives it back if not.
  const ExchangeData cost = ExchangeData::Of(ScoreType::Coin, -ClanConstants::CreateGold);
  // The tab may be closed before the answer comes, so the callbacks copy these pointers and the
  // club manager owns the reply. Naming a member inside those lambdas would capture `this` through
  // [=] and tie them to the tab again.
  PopupManager* popups = &*popupManager;
  ExchangeManager* exchange = &*exchangeManager;
  ClanErrorHandler* errors = &*clanErrorHandler;
  ClanMessageManager* messages = &*clanMessageManager;
  NimbCore::NimbManager* nimb = &*nimbManager;
  DataManager* data = &*dataManager;
  const engine::Ref<engine::Button> button = CreateButton;
  clanManager->CreateClan(NameInputField->Text(), DescriptionInputField->Text(), GetJoinMethod(),
                          CountryOf(*nimbManager), localizationManager->ActiveLanguage(),
                          Emblem->GetEmblemData().Serialize(), GetRequirements(),
                          {clanManager.GetRef(),
                           [=](const ClanPtr&) {
                             CoinEffect(button, cost.Value);
                             // The player's section may be missing, and the join notice then goes
                             // out with an empty name.
                             const auto common = data->GetData<NimbCommonData>();
                             PostClanNotice(*messages, static_cast<int>(NimbCore::ClanChatMessageTypes::Join),
                                            nimb->GetNimbAppUID(), common ? common->Name : "");
                             exchange->SubmitExchange(cost, Reason(JoxLogReason::CLAN_CREATE), 0);
                             ClanLoadPopup::Hide(*popups);
                           },
                           [=](const NimbCore::ApiException& error) {
                             SettleRefused(*exchange, error, cost, JoxLogReason::CLAN_CREATE);
                             ClanLoadPopup::Hide(*popups);
                             errors->Handle(error);
                           }});
  exchangeManager->CommitAwaitingAnswer(cost, Reason(JoxLogReason::CLAN_CREATE), 0);
  _createExchange = cost;
}

// The edit popup.

void ClanEditPopup::Fields(engine::Archive& a) {
  FormFields(a);
  a("UpdateButton", UpdateButton);
  a("PaidUpdateButton", PaidUpdateButton);
  a("CloseButton", CloseButton);
}

void ClanEditPopup::OnStart() {
  _clanData = clanManager->CachedClanData();
  // Without a cached club there is nothing to edit, so the popup closes before any button is wired
  // and _clanData is not read.
  if (!_clanData) return Close();
  // Kept for the popup's whole life: it decides between the free and the paid button, and it
  // refills a name field left empty.
  _startName = _clanData->Name();
  OnTap(UpdateButton, &ClanEditPopup::UpdateClan);
  OnTap(PaidUpdateButton, &ClanEditPopup::PaidUpdateClan);
  OnTap(EditEmblemButton, &ClanEditPopup::EditEmblem);
  OnTap(CloseButton, &ClanEditPopup::Close);
  Emblem->SetData(_clanData->EmblemText());
  // The club's own requirement is offered even when it is above the editing owner's level.
  const int required = _clanData->RequiredLevel();
  SetLevelOptions(scoreManager->GetLevel(), required, localizationManager->GetLocalizedString(anyoneKey));
  // The form is filled through the silent setters and before the handlers below are attached, so
  // filling it does not look like an edit by the player.
  MinLevelDropdown->SetValueSilently(OptionIndexOf(required));
  NameInputField->SetTextSilently(_clanData->Name());
  DescriptionInputField->SetTextSilently(_clanData->Description());
  InvitationOnlyToggle->SetOnSilently(_clanData->JoinMethod() == ClanJoinMethods::ByRequest);
  UpdateButton->node->SetActive(true);
  PaidUpdateButton->node->SetActive(false);
  NameInputField->onValueChanged.Subscribe(this, [this](const std::string& text) {
    // The comparison is exact. A change of case alone counts as a rename and costs 50 coins, and
    // typing the old name back brings the free button again.
    UpdateButton->node->SetActive(text == _startName);
    PaidUpdateButton->node->SetActive(text != _startName);
  });
  NameInputField->onEndEdit.Subscribe(this, [this](const std::string& text) {
    if (!text.empty()) return;
    // The plain SetText is used here, not the silent one, so that the handler above also swaps the
    // buttons back.
    NameInputField->SetText(_startName);
  });
}

void ClanEditPopup::EditEmblem() {
  popupManager->Show<ClanEmblemEditPopup>()->Init(this, this, Emblem->GetEmblemData());
}

void ClanEditPopup::SetEmblem(const ClanEmblemData& emblem) { Emblem->SetData(emblem); }

Core::Model::ClanRequest ClanEditPopup::BuildRequest() const {
  Core::Model::ClanRequest request;
  request.name = NameInputField->Text();
  request.description = DescriptionInputField->Text();
  request.howToJoin = ClanExtentions::ToClanJoinString(GetJoinMethod());
  // Country and language come from the editing player's own session, not from the club's record,
  // so an edit replaces both.
  request.country = CountryOf(*nimbManager);
  request.language = localizationManager->ActiveLanguage();
  request.emblem = Emblem->GetEmblemData().Serialize();
  // The optional map has to exist before the loop dereferences it.
  request.requirements.emplace();
  for (const auto& [key, value] : GetRequirements()) (*request.requirements)[key] = value;
  return request;
}

void ClanEditPopup::UpdateClan() {
  if (!IsInputsValid()) return PlayInvalidHint();
  // No cost is recorded on this path, so _updateExchange stays empty and the answer settles
  // nothing.
  ClanLoadPopup::Show(*popupManager);
  Send();
}

void ClanEditPopup::PaidUpdateClan() {
  if (!IsInputsValid()) return PlayInvalidHint();
  if (inventoryManager->GetValue(ScoreType::Coin) < ClanConstants::EditGold) {
    const auto club = popupManager->GetActivePopup<ClanPopup>();
    // Both this popup and the club popup, if one is active, make way for the bank. The list is
    // copied into the callback, which shows again whatever still exists.
    const std::vector<engine::Ref<engine::Node>> hidden = {node, club ? club->node : nullptr};
    for (const auto& shown : hidden) {
      if (shown) shown->SetActive(false);
    }
    popupManager->Show<BankPopup>([hidden] {
      for (const auto& shown : hidden) {
        if (shown) shown->SetActive(true);
      }
    });
    return;
  }
  // Charged and covered before the manager is asked, which may refuse at once. A game that ends before the
  // answer leaves it to the next start, where the club manager pays it if the club has the name asked for.
  const ExchangeData cost = ExchangeData::Of(ScoreType::Coin, -ClanConstants::EditGold);
  exchangeManager->CommitAwaitingAnswer(cost, Reason(JoxLogReason::CLAN_PROMOTE), 0, NameInputField->Text());
  // Set before Send, because a refusal can arrive during that call and OnFailed finds the cost to
  // settle only here.
  _updateExchange = cost;
  ClanLoadPopup::Show(*popupManager);
  Send();
}

void ClanEditPopup::Send() {
  // The free and the paid update share this call and its answers. The callbacks use this popup's
  // members, which is why it is named as the owner of the reply.
  clanManager->UpdateClan(_clanData->Id(), BuildRequest(),
                          {this, [this](const ClanPtr& updated) { OnUpdated(updated); },
                           [this](const NimbCore::ApiException& error) { OnFailed(error); }});
}

void ClanEditPopup::OnUpdated(const ClanPtr& updated) {
  // Empty after a free update. Clearing it once submitted keeps a later answer from settling the
  // same cost twice.
  if (_updateExchange) {
    CoinEffect(PaidUpdateButton, _updateExchange->Value);
    exchangeManager->SubmitExchange(*_updateExchange, Reason(JoxLogReason::CLAN_PROMOTE), 0);
    _updateExchange.reset();
  }
  // Judged by the club as it came back, not by the toggle. A null club skips the requests but
  // still closes the popup.
  if (updated && updated->JoinMethod() == ClanJoinMethods::Open)
    AcceptAllPendingRequests(*clanManager, *clanMessageManager, *nimbManager, updated->MemberCount());
  ClanLoadPopup::Hide(*popupManager);
  Close();
}

void ClanEditPopup::OnFailed(const NimbCore::ApiException& error) {
  if (_updateExchange) {
    SettleRefused(*exchangeManager, error, *_updateExchange, JoxLogReason::CLAN_PROMOTE);
    // The popup stays open with its contents after a failure, so the cost must be forgotten here,
    // or the next answer would settle it again.
    _updateExchange.reset();
  }
  ClanLoadPopup::Hide(*popupManager);
  clanErrorHandler->Handle(error);
}

void AcceptAllPendingRequests(ClanManager& clans, ClanMessageManager& messages, NimbCore::NimbManager& nimb,
                              int memberCount) {
  // Owned by the managers, since it runs on after the popup has closed.
  ClanManager* manager = &clans;
  ClanMessageManager* chat = &messages;
  NimbCore::NimbManager* backend = &nimb;
  clans.GetClanJoinRequests(
      {engine::Owner(manager),
       [manager, chat, backend, memberCount](const ClanJoinRequestList& requests) {
         // Leaving before startBatch matters: once a batch is started, it has to reach sendBatch
         // below.
         if (requests.empty()) return;
         backend->Client().startBatch();
         // Counts places as they are asked for, not as they are confirmed. With 28 members and
         // four requests, the first two bring it to 30 and the other two are rejected.
         int count = memberCount;
         for (const ClanJoinRequestPtr& request : requests) {
           // Skips only this entry. A return here would leave the batch started but unsent.
           if (!request) continue;
           if (count < ClanConstants::MaxUserCount) {
             // The requester's section may be absent. The empty name is replaced by "default.name"
             // when the notice is posted.
             const std::string name = request->Data ? request->Data->Name : "";
             // The notice is posted from the reply and not beside the request, so the chat does
             // not announce a member before the backend has answered.
             manager->AddMember(request->UserId(), "",
                                {engine::Owner(manager), [chat, request, name](const ClanMemberPtr&) {
                                   PostClanNotice(*chat,
                                                  static_cast<int>(NimbCore::ClanChatMessageTypes::Join),
                                                  request->UserId(), name.empty() ? "default.name" : name);
                                 }});
             ++count;
           } else {
             manager->UpdateClanJoinRequest(request, ClanJoinRequestResponseStatus::rejected,
                                            NoClanReply<ClanJoinRequestPtr>());
           }
         }
         backend->Client().sendBatch();
       }},
      true);
}

}  // namespace quimbrell
