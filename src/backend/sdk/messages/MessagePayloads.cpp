/*
 * Turns the JSON of a backend message into the record that its type calls for. CreateMessage picks
 * the record by name, and the Fields methods tie each record's members to the keys of the JSON.
 * Rewards are the exception: FillRewards converts them from a list of assets.
 */
#include "backend/sdk/messages/MessagePayloads.h"

#include "data/store/JsonSupport.h"

namespace NimbCore {
namespace {

using Payload = std::shared_ptr<NimbMessageBase>;

// Tries the records one after another by comparing type names, and parses the JSON only for the
// one that matches. The result stays null when none does.
template <class... Records>
Payload ReadNamed(std::string_view name, std::string_view json) {
  Payload payload;
  const auto readIfNamed = [&]<class Record>() {
    if (engine::TypeName<Record>() != name) return;
    payload = std::make_shared<Record>(quimbrell::JsonSupport::LoadFromString<Record>(json));
  };
  (readIfNamed.template operator()<Records>(), ...);
  return payload;
}

}  // namespace

Payload NimbMessageFactory::CreateMessage(NimbMessageType type, std::string_view json) {
  // An enum name "GiftMessage" selects NimbGiftMessage, so both names must stay in step. A new
  // message type needs its record in this list, or it yields null.
  return ReadNamed<NimbGiftMessage, NimbGiftRequestMessage, NimbSupportMessage, NimbNewspaperMessage,
                   NimbPaymentMessage, NimbOrderUpdateMessage, NimbPaymentSupportMessage,
                   NimbClanSystemMessage, NimbClanChatMessage, NimbClanRewardMessage,
                   NimbClanHelpNotificationMessage, NimbCounterServiceMessage>(
      "Nimb" + engine::EnumName(type), json);
}

void GiftDetails::Fields(engine::Archive& a) {
  // The short keys are those of the payload, so a member can be renamed freely but its key cannot.
  a("fId", FriendNimbId);
  a("gty", GiftType);
  a("gsty", GiftSubType);
}

void NimbSupportMessage::Fields(engine::Archive& a) {
  a("smt", supportMessageType);
  a("mi", messageInfo);
  a("cd", customData);
  a("rwl", rewardList);
}

void NimbPaymentSupportMessage::Fields(engine::Archive& a) {
  a("pid", PackageId);
  a("oid", OrderId);
  a("itp", IncreaseTotalPayment);
  a("tat", TriggerAdTracking);
}

void NimbClanSystemMessage::Fields(engine::Archive& a) {
  a("aId", ActorId);
  a("cid", ClanId);
  a("mes", Message);
  a("st", SubType);
}

void NimbClanChatMessage::Fields(engine::Archive& a) {
  a("m", message);
  a("typ", chatMessageType);
  a("id", id);
  a("name", name);
  a("cd", customData);
}

void NimbClanRewardMessage::Fields(engine::Archive& a) {
  a("cgt", clanGiftTypes);
  a("msg", message);
  a("cd", customData);
}

void NimbClanHelpNotificationMessage::Fields(engine::Archive& a) {
  a("msg", message);
  a("name", name);
  a("cd", customData);
}

void ClanServiceMessageData::Fields(engine::Archive& a) {
  // Rewards has no key here, so reading the JSON does not fill it.
  a("ct", counterType);
  a("crid", creatorId);
  a("rs", reason);
  a("cto", clanTaskOrder);
  a("ex", extra);
}

// Appends to Rewards without clearing it, so a second call with the same assets doubles them.
void ClanServiceMessageData::FillRewards(const std::vector<Core::Model::Asset>& assets) {
  const auto decimal = [](const std::optional<std::string>& text) -> std::optional<int> {
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number that fits an int: "12" passes, while "12a", "+5" and an
    // empty text give nothing.
    return error == std::errc() && end == text->data() + text->size() ? std::optional(value) : std::nullopt;
  };
  for (const auto& asset : assets) {
    // Counters are made with the type's name, so the backend may hand that back.
    auto type = decimal(asset.type);
    // A name is looked up only when the type is not a number.
    if (!type && asset.type) {
      if (const auto named = engine::ParseEnum<quimbrell::ExchangeType>(*asset.type))
        type = static_cast<int>(*named);
    }
    const auto subtype = decimal(asset.subtype);
    // An asset that lacks a usable type, subtype or value is skipped and the rest still count. The
    // value is tested for presence, so a 0 is kept. A subtype has no lookup by name.
    if (!type || !subtype || !asset.value) continue;
    Rewards.push_back({static_cast<quimbrell::ExchangeType>(*type), *subtype, *asset.value});
  }
}

void CounterServiceData::Fields(engine::Archive& a) {
  // Unlike the short keys above, these match the member names in full, capitals included.
  a("ClanID", ClanID);
  a("UserID", UserID);
  a("Label", Label);
  a("CounterID", CounterID);
}

void NimbCounterServiceMessage::Fields(engine::Archive& a) {
  a("Data", Data);
  a("Provider", Provider);
  a("Assets", Assets);
}

}  // namespace NimbCore
