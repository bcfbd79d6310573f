/*
 * Declares two kinds of struct: sections, which derive from CloneableData and carry the keyword
 * they are registered under, and the smaller records kept inside them. A section whose records are
 * stored as texts pairs each typed container with a "WithString" twin and overrides parse() and
 * serialize() to copy between the two. The other sections override Fields() alone, as their
 * members are archived as they stand.
 */
#pragma once

#include "data/sections/NimbDataConstants.h"
#include "economy/ExchangeData.h"

// The sections of offers, events, news and payments.
namespace quimbrell {

// One offer's entry in SpecialOfferHistory. With no keyword and no common base, it cannot be
// registered as a section of its own.
struct NimbSpecialOfferData {
  void Fields(engine::Archive& a);

  int BuyCount = 0;
  int OfferNo = 0;
  int LastBuyTime = 0;
  int LastShownTime = 0;
};

struct NimbSpecialOffersData : CloneableData<NimbSpecialOffersData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_SPECIALOFFERS;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  int ActiveOfferNo = 0;                               // 0 when none runs
  std::vector<int> RejectedOffers;                     // since the last purchase
  SavedMap<NimbSpecialOfferData> SpecialOfferHistory;  // by offer number
  // The form that Fields() archives. After a change to SpecialOfferHistory it is out of date until
  // serialize() runs.
  SavedMap<std::string> SpecialOfferHistoryWithString;
};

struct NimbTournamentData {
  void Fields(engine::Archive& a);

  int TournamentEventId = 0;
  std::optional<std::string> TournamentLeaderboardId;  // empty, not absent, once cleared
  int TournamentEventEndTime = 0;
  int Joined = 0;
};

struct NimbTournamentsData : CloneableData<NimbTournamentsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_TOURNAMENTS;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  SavedMap<NimbTournamentData> Tournaments;  // by tournament type
  SavedMap<std::string> TournamentsWithString;
};

// Needs no parse() or serialize(): both maps already hold strings and the buffer holds numbers.
struct NimbWeeklyEventsData : CloneableData<NimbWeeklyEventsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_WEEKLYEVENTS;

  void Fields(engine::Archive& a) override;

  SavedMap<std::string> StartTimes;  // event id -> seconds
  SavedMap<std::string> CompleteTimes;
  // Completed since the last check, which shows their finish popups. Older saves lack it: none waits.
  std::vector<int> CompletedBuffer;
};

// Also the payload of a newspaper message.
struct NimbNewspaperData {
  void Fields(engine::Archive& a);

  std::string Title;
  std::string Text;
  std::string SpriteName;
  int NewspaperLayout = 0;
  std::string CreationTime;
  // Archived with the newspaper's other fields, so they are stored inside its text in
  // NewspapersWithString.
  std::vector<ExchangeData> Rewards;
};

struct NimbNewspapersData : CloneableData<NimbNewspapersData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_NEWSPAPERS;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  // A list, not a map: entries have no key, and nothing here stops the same newspaper from being
  // added twice.
  std::vector<NimbNewspaperData> Newspapers;
  std::vector<std::string> NewspapersWithString;
};

struct NimbCommunityNewsData : CloneableData<NimbCommunityNewsData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_COMMUNITYNEWS;

  void Fields(engine::Archive& a) override;

  // Independent of the deleted ones: nothing here drops an id from this list when it joins the
  // other.
  std::vector<int> SeenCommunityNews;
  std::vector<int> DeletedCommunityNews;
};

struct NimbUpdateRewardData : CloneableData<NimbUpdateRewardData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_UPDATEREWARD;

  void Fields(engine::Archive& a) override;

  std::string VersionOfLastReward;
};

// Kept by package id, so a package has at most one waiting order, and storing another under the
// same id replaces the first.
struct NimbPaymentWaitingOrderData {
  void Fields(engine::Archive& a);

  int OrderId = 0;
  int OrderStatus = 0;
};

struct NimbPaymentData : CloneableData<NimbPaymentData> {
  static constexpr const char* keyword = NimbDataConstants::NIMBDATA_KEYWORD_PAYMENT;

  void Fields(engine::Archive& a) override;
  void parse() override;
  void serialize() override;

  // NimbCommonData has a field of the same name, also stored as "tp", but in its own section;
  // nothing here keeps the two in step.
  int TotalPayment = 0;
  int LastPaymentTime = 0;
  SavedMap<int> PackageBuyCounts;                              // by a package's buy-count key
  SavedMap<NimbPaymentWaitingOrderData> PaymentWaitingOrders;  // by package id
  SavedMap<std::string> PaymentWaitingOrdersWithString;
};

}  // namespace quimbrell
