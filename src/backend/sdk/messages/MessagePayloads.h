#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/api/model/CounterRecords.h"
#include "backend/api/model/PaymentRecords.h"
#include "backend/sdk/messages/NimbMessageType.h"
#include "data/sections/LiveSections.h"
#include "economy/ExchangeData.h"

namespace NimbCore {

// Gifts.

struct GiftDetails : NimbMessageBase {
  explicit GiftDetails(std::string friendId = "", int giftType = 0, int giftSubType = 0)
      : FriendNimbId(std::move(friendId)), GiftType(giftType), GiftSubType(giftSubType) {}
  void Fields(engine::Archive& a) override;

  std::string FriendNimbId;  // the receiver
  int GiftType;              // 0 is a life
  int GiftSubType;
};

struct NimbGiftMessage : GiftDetails {
  using GiftDetails::GiftDetails;
};

struct NimbGiftRequestMessage : GiftDetails {
  using GiftDetails::GiftDetails;
};

// From the maker.

enum class SupportMessageType { Compensation = 1 };

struct NimbSupportMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  SupportMessageType supportMessageType{};
  std::string messageInfo;
  std::string customData;
  std::vector<quimbrell::ExchangeData> rewardList;
};

struct NimbNewspaperMessage : NimbMessageBase {
  NimbNewspaperMessage() = default;
  explicit NimbNewspaperMessage(quimbrell::NimbNewspaperData newspaper)
      : NimbNewspaperData(std::move(newspaper)) {}
  void Fields(engine::Archive& a) override { a("nd", NimbNewspaperData); }

  std::optional<quimbrell::NimbNewspaperData> NimbNewspaperData;
};

// Payments.

struct NimbPaymentMessage : NimbMessageBase {};

template <class Price>
struct OrderUpdateDetails {
  void Fields(engine::Archive& a) {
    a("id", id);
    a("status", status);
    a("price", price);
    a("currency", currency);
    a("usdExchange", usdExchange);
    a("packageId", packageId);
    a("items", items);
  }

  int id = 0;
  std::string status;
  Price price = 0;
  std::string currency;
  int usdExchange = 0;
  int packageId = 0;
  std::vector<Core::Model::PackageItem> items;
};

struct NimbOrderUpdateMessage : NimbMessageBase, OrderUpdateDetails<double> {
  void Fields(engine::Archive& a) override { OrderUpdateDetails::Fields(a); }
};

// The form in which an order update is saved.
struct NimbOrderUpdateMessageData : quimbrell::CloneableData<NimbOrderUpdateMessageData>,
                                    OrderUpdateDetails<int> {
  void Fields(engine::Archive& a) override { OrderUpdateDetails::Fields(a); }
};

struct NimbPaymentSupportMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  int PackageId = 0;
  int OrderId = 0;
  int IncreaseTotalPayment = 0;  // not 0: the package counts towards the player's total
  int TriggerAdTracking = 0;
};

// Clans.

enum class ClanChatMessageTypes { Chat, Join, Leave, Kick };
enum class ClanGiftTypes { Gold, Silver, Bronze };

struct NimbClanSystemMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  std::string ActorId;
  int ClanId = 0;
  std::string Message;
  int SubType = 0;
};

struct NimbClanChatMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  std::string message;
  ClanChatMessageTypes chatMessageType = ClanChatMessageTypes::Chat;
  std::string id;  // of the member whom the line is about
  std::string name;
  std::string customData;
};

struct NimbClanRewardMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  ClanGiftTypes clanGiftTypes = ClanGiftTypes::Gold;
  std::string message;
  std::string customData;
};

struct NimbClanHelpNotificationMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  std::string message;
  std::string name;
  std::string customData;
};

// Why a clan's counter paid a reward.
struct ClanServiceMessageData {
  void Fields(engine::Archive& a);

  int counterType = 0;
  std::string creatorId;
  std::string reason;
  int clanTaskOrder = 0;
  std::string extra;
  std::vector<quimbrell::ExchangeData> Rewards;  // from the message's assets; not written

  // Appends a reward for each asset of a known exchange type (its number or its name) and a numeric sub-type;
  // others are left out.
  void FillRewards(const std::vector<Core::Model::Asset>& assets);
};

// The counter that paid it.
struct CounterServiceData {
  void Fields(engine::Archive& a);

  int ClanID = 0;
  std::string UserID;
  std::string Label;
  std::string CounterID;
};

struct NimbCounterServiceMessage : NimbMessageBase {
  void Fields(engine::Archive& a) override;

  std::optional<ClanServiceMessageData> Data;
  std::optional<CounterServiceData> Provider;
  std::vector<Core::Model::Asset> Assets;
};

struct NimbMessageFactory {
  // Null for a type that has no payload. An empty text or "null" gives a default one; one that does not
  // fit throws RecordError.
  static std::shared_ptr<NimbMessageBase> CreateMessage(NimbMessageType type, std::string_view json);
};

}  // namespace NimbCore
