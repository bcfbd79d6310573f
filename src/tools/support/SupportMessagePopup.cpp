/*
 * Composes a support newspaper from reward rows and sends it to a list of players. The rows, made
 * by hand or from a preset, share one list of reward kinds, and a row's dropdown index points into
 * that list. The send button first runs IsValid, which also cleans the id field, and then
 * SendManyRoutine, which reads the rows and ids again. Each send ends in OnSent or OnFailed, and
 * both count down the same number, so the last answer opens the summary.
 */
#include "tools/support/SupportMessagePopup.h"

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeExtension.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "liveops/news/Newspaper.h"
#include "liveops/news/NewspaperManager.h"
#include "social/MessageManager.h"

namespace quimbrell {
namespace {

constexpr char className[] = "SupportMessagePopup";
// Both result handlers log under this name, since they report on the sends that routine started.
constexpr char methodName[] = "SendManyRoutine";
constexpr int supportNewspaperId = 1;

// How a kind reads in a row's list: "Coin", "Hammer", "Unlimited Life".
std::string KindName(const ExchangeData& kind) {
  // SubType is a bare number whose enum depends on Type, so each case casts it to its own. Other
  // types show the name of the type alone.
  switch (kind.Type) {
    case ExchangeType::Score:
      return engine::EnumName(static_cast<ScoreType>(kind.SubType));
    case ExchangeType::Booster:
      return engine::EnumName(static_cast<BoosterType>(kind.SubType));
    case ExchangeType::Unlimited:
      return "Unlimited " + engine::EnumName(static_cast<UnlimitedType>(kind.SubType));
    default:
      return engine::EnumName(kind.Type);
  }
}

// ApplyPreset makes one row for each entry, in this order. A kind used here must also be in the
// popup's Rewards, or the row's dropdown has no option to select for it.
const std::vector<ExchangeData> preset1 = {ExchangeData::Of(BoosterType::Rainbow, 1),
                                           ExchangeData::Of(BoosterType::Hammer, 1),
                                           ExchangeData::Of(UnlimitedType::Life, 10800)};
const std::vector<ExchangeData> preset2 = {
    ExchangeData::Of(BoosterType::RainbowHammer, 1), ExchangeData::Of(BoosterType::Hammer, 1),
    ExchangeData::Of(BoosterType::Rainbow, 1), ExchangeData::Of(UnlimitedType::Life, 21600)};
const std::vector<ExchangeData> preset3 = {
    ExchangeData::Of(BoosterType::Hammer, 2), ExchangeData::Of(BoosterType::Rainbow, 2),
    ExchangeData::Of(BoosterType::BombAndFirework, 2), ExchangeData::Of(ScoreType::Coin, 2500),
    ExchangeData::Of(UnlimitedType::Life, 10800)};

}  // namespace

ENGINE_COMPONENT(SupportMessageRewardItem);
ENGINE_COMPONENT(SupportMessagePopup);

void SupportMessageRewardItem::Fields(engine::Archive& a) {
  a("RewardTypeDropdown", RewardTypeDropdown);
  a("Value", Value);
  a("Image", Image);
  a("CancelButton", CancelButton);
}

// Must run before SetReward and GetReward, which use the list unchecked. Options are added in list
// order, so option 0 is the first kind, and so on.
void SupportMessageRewardItem::Init(RewardKinds list) {
  kinds = std::move(list);
  std::vector<std::string> options;
  for (const ExchangeData& kind : *kinds) options.push_back(KindName(kind));
  RewardTypeDropdown->SetOptions(std::move(options));
}

void SupportMessageRewardItem::OnStart() {
  ShowIcon();
  RewardTypeDropdown->onValueChanged.Subscribe(this, [this](int) { ShowIcon(); });
  // The row removes itself without telling the popup, which looks through the area's children
  // afresh whenever it needs the rows.
  CancelButton->onClick.Subscribe(this, [this] { node->Destroy(); });
}

void SupportMessageRewardItem::ShowIcon() {
  // Does nothing before Init has given a list, or when the index lies past its end, as index 0
  // does for an empty list.
  if (!kinds || RewardTypeDropdown->Value() >= std::ssize(*kinds)) return;
  Image->SetSprite(ExchangeExtension::GetSprite((*kinds)[RewardTypeDropdown->Value()]));
}

void SupportMessageRewardItem::SetReward(const ExchangeData& reward) {
  // Only type and sub-type are compared, because the amounts in the list are placeholders: Hammer
  // with 2 matches the list's Hammer with 0.
  const auto found = std::ranges::find_if(*kinds, [&](const ExchangeData& kind) {
    return kind.Type == reward.Type && kind.SubType == reward.SubType;
  });
  if (found != kinds->end()) RewardTypeDropdown->SetValue(static_cast<int>(found - kinds->begin()));
  Value->SetText(std::to_string(reward.Value));
  // Refreshes the icon directly, so that it does not depend on the change handler that OnStart
  // subscribes.
  ShowIcon();
}

ExchangeData SupportMessageRewardItem::GetReward() const {
  // The kind comes from the list and the amount from the text: Coin with "2500" gives a Score
  // reward of 2500 coins. An index outside the list throws.
  const ExchangeData& kind = kinds->at(RewardTypeDropdown->Value());
  const std::optional<int> value = engine::ParseNumber<int>(Value->Text());
  if (!value) throw engine::Error("'{}' is not a whole number", Value->Text());
  return {kind.Type, kind.SubType, *value};
}

bool SupportMessageRewardItem::IsValid() const {
  const std::optional<int> value = engine::ParseNumber<int>(Value->Text());
  // Zero and negative amounts fail as well as text that is no number, so a row fresh from the add
  // button, which starts at 0, fails until an amount is typed.
  return value && *value > 0;
}

void SupportMessagePopup::Fields(engine::Archive& a) {
  BasePopup::Fields(a);
  a("SupportRewardItemTemplate", SupportRewardItemTemplate);
  a("PlayerId", PlayerId);
  a("SendButton", SendButton);
  a("AddButton", AddButton);
  a("CloseButton", CloseButton);
  a("PresetButton1", PresetButton1);
  a("PresetButton2", PresetButton2);
  a("PresetButton3", PresetButton3);
  a("RewardArea", RewardArea);
  a("Rewards", Rewards);
}

void SupportMessagePopup::OnStart() {
  // One read-only copy serves all rows. It has to exist before the first AddReward, and later
  // changes to Rewards do not reach it.
  kinds = std::make_shared<const std::vector<ExchangeData>>(Rewards);
  SendButton->onClick.Subscribe(this, [this] {
    if (IsValid()) Run(SendManyRoutine());
  });
  AddButton->onClick.Subscribe(this, [this] { AddReward(ExchangeData::Of(ScoreType::Coin, 0)); });
  CloseButton->onClick.Subscribe(this, [this] { popupManager->Hide<SupportMessagePopup>(); });
  PresetButton1->onClick.Subscribe(this, [this] { ApplyPreset(preset1); });
  PresetButton2->onClick.Subscribe(this, [this] { ApplyPreset(preset2); });
  PresetButton3->onClick.Subscribe(this, [this] { ApplyPreset(preset3); });
}

std::vector<engine::Ref<SupportMessageRewardItem>> SupportMessagePopup::Rows() const {
  std::vector<engine::Ref<SupportMessageRewardItem>> rows;
  for (const auto& child : RewardArea->Children()) {
    // Skips children that are not rows, such as the add button.
    if (const auto row = child->Get<SupportMessageRewardItem>()) rows.push_back(row);
  }
  return rows;
}

void SupportMessagePopup::AddReward(const ExchangeData& reward) {
  if (static_cast<std::size_t>(RewardArea->ChildCount()) > MaximumAreaChildren) return;
  const auto row = engine::Instantiate<SupportMessageRewardItem>(SupportRewardItemTemplate, RewardArea);
  row->Init(kinds);
  row->SetReward(reward);
  // The new row was put in after the button, so the button moves back to the end.
  AddButton->node->SetAsLastSibling();
}

void SupportMessagePopup::ApplyPreset(const std::vector<ExchangeData>& rewards) {
  // The old rows must be gone at once, because AddReward checks the area's child count against its
  // limit. Rows returns a separate list, so destroying nodes does not disturb the loop.
  for (const auto& row : Rows()) row->node->DestroyNow();
  for (const ExchangeData& reward : rewards) AddReward(reward);
}

std::string SupportMessagePopup::WithoutWhiteSpace(const std::string& text) {
  std::string cleaned;
  // The cast matters: std::isspace is undefined for negative values, which a plain char can hold
  // in non-ASCII text.
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) cleaned += c;
  return cleaned;
}

// Every part counts, so that an empty field or a trailing comma gives an empty id.
std::vector<std::string> SupportMessagePopup::SplitIds(const std::string& text) {
  // Starts with one empty id and opens another at each comma: "12, 34," gives "12", "34" and "".
  std::vector<std::string> ids(1);
  for (const char c : WithoutWhiteSpace(text)) {
    if (c == ',') {
      ids.emplace_back();
    } else {
      ids.back() += c;
    }
  }
  return ids;
}

// Checks all rows before returning, so that every bad one shakes, but stops at the first bad id,
// since the ids share one field.
bool SupportMessagePopup::IsValid() {
  bool isValid = true;
  const auto rows = Rows();
  for (const auto& row : rows) {
    if (row->IsValid()) continue;
    Shake(row->node);
    isValid = false;
  }
  if (rows.empty()) {
    // With no rows there is nothing of theirs to shake, so the area's first child shows that a
    // reward is needed.
    if (RewardArea->ChildCount() > 0) Shake(RewardArea->Children().front());
    isValid = false;
  }
  PlayerId->SetText(WithoutWhiteSpace(PlayerId->Text()));
  for (const std::string& id : SplitIds(PlayerId->Text())) {
    // An empty field gives one empty id, which fails here. Only the length is checked, not that
    // the characters are digits.
    if (id.size() == PlayerIdLength) continue;
    Shake(PlayerId->node);
    return false;
  }
  return isValid;
}

void SupportMessagePopup::Shake(const engine::Ref<engine::Node>& target) {
  engine::tween::Shake(target, 0.25f, {30, 30, 0}, 10);
}

engine::Routine SupportMessagePopup::SendManyRoutine() {
  // awaited and failed hold a single batch, so the button stays off until ShowSummary to keep a
  // second batch from overwriting them.
  SendButton->SetInteractable(false);
  const NewspaperData* newspaper = newspaperManager->GetNewspaperData(supportNewspaperId);
  if (!newspaper) throw engine::Error("There is no newspaper {} to send.", supportNewspaperId);
  // One message is built for the whole batch and handed to every send.
  auto message = std::make_shared<NimbCore::NimbNewspaperMessage>(newspaper->ToNimbNewspaperMessage());
  message->NimbNewspaperData->NewspaperLayout = static_cast<int>(NewspaperLayout::Support);
  // Drops the rewards that came with the newspaper, so that only those of the rows go out.
  message->NimbNewspaperData->Rewards.clear();
  for (const auto& row : Rows()) message->NimbNewspaperData->Rewards.push_back(row->GetReward());

  const std::vector<std::string> ids = SplitIds(PlayerId->Text());
  // Set to the full number before the first send, so that an early answer cannot bring it to zero
  // while ids remain.
  awaited = static_cast<int>(ids.size());
  failed.clear();
  const auto app = nimbManager->GetUserApp();
  const std::string own = app ? app->appuid.value_or("") : "";
  const std::vector<std::string_view> ownParts = engine::Split(own, ".");
  // Recipients get the second part of the user's own id: if that is "42.7", the typed id
  // "1234567890" becomes "1234567890.7".
  const std::string appId = ownParts.size() > 1 ? std::string(ownParts[1]) : "";
  for (const std::string& id : ids) {
    const std::string recipient = id + "." + appId;
    try {
      messageManager->SendMessage(
          message, recipient, NimbCore::NimbMessageType::NewspaperMessage,
          engine::Guard(this, [this, recipient](const NimbCore::JsonObject&) { OnSent(recipient); }),
          engine::Guard(this, [this, id, recipient] { OnFailed(id, recipient); }));
    } catch (const std::exception&) {
      // A send that throws counts as a failed answer, so the countdown still reaches zero and the
      // other ids are still tried.
      OnFailed(id, recipient);
    }
    // Spreads the batch out, one send a frame.
    co_await engine::Frames(1);
  }
}

void SupportMessagePopup::OnSent(const std::string& recipient) {
  LogManager::LogDev(DevLogLevel::INFO, "Support message sent to:" + recipient, LogPriority::NORMAL,
                     className, methodName);
  if (--awaited == 0) ShowSummary();
}

void SupportMessagePopup::OnFailed(const std::string& id, const std::string& recipient) {
  LogManager::LogDev(DevLogLevel::ERROR, "Support message sent failed for:" + recipient, LogPriority::NORMAL,
                     className, methodName, {}, 0);
  // Keeps the id as typed, without the app part, for the summary.
  failed.push_back(id);
  if (--awaited == 0) ShowSummary();
}

void SupportMessagePopup::ShowSummary() {
  ConfirmationPopupData data;
  data.Title = "Support Message Batch";
  // Ids appear in the order their failures arrived, which may differ from the order typed.
  data.Message = failed.empty() ? "Success" : "Failed for: " + fmt::format("{}", fmt::join(failed, ", "));
  data.AcceptText = "Okay";
  data.AcceptCallback = [] {};
  popupManager->Show<ConfirmationPopup>(std::move(data));
  SendButton->SetInteractable(true);
}

}  // namespace quimbrell
