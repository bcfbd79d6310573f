/*
 * Ties each field to the short key it is stored under, with one Fields() for both reading and
 * writing. Sections that hold records keep them twice, as typed values and as texts, and Fields()
 * archives just the texts. So parse() has to follow a read to fill the typed side, and serialize()
 * has to precede a write, or changes made to the typed side are missing from what is stored.
 */
#include "data/sections/LiveSections.h"

#include "data/sections/StoredForms.h"

namespace quimbrell {

void NimbSpecialOfferData::Fields(engine::Archive& a) {
  a("sobc", BuyCount);
  a("soid", OfferNo);
  a("solbt", LastBuyTime);
  a("solst", LastShownTime);
}

void NimbSpecialOffersData::Fields(engine::Archive& a) {
  a("soaid", ActiveOfferNo);
  a("soro", RejectedOffers);
  a("soh", SpecialOfferHistoryWithString);
}

void NimbSpecialOffersData::parse() { FromTexts(SpecialOfferHistory, SpecialOfferHistoryWithString); }

void NimbSpecialOffersData::serialize() { SpecialOfferHistoryWithString = ToTexts(SpecialOfferHistory); }

void NimbTournamentData::Fields(engine::Archive& a) {
  a("tei", TournamentEventId);
  // Passed as the optional itself, not through NullWhenEmpty, because a cleared id is an empty
  // string and has to stay distinct from an absent one.
  a("tli", TournamentLeaderboardId);
  a("ted", TournamentEventEndTime);
  a("tj", Joined);
}

void NimbTournamentsData::Fields(engine::Archive& a) { a("trns", TournamentsWithString); }

void NimbTournamentsData::parse() { FromTexts(Tournaments, TournamentsWithString); }

void NimbTournamentsData::serialize() { TournamentsWithString = ToTexts(Tournaments); }

void NimbWeeklyEventsData::Fields(engine::Archive& a) {
  a("wes", StartTimes);
  a("wec", CompleteTimes);
  // While nothing waits, a written save has no such key; a read asks for it regardless.
  if (a.IsReading() || !CompletedBuffer.empty()) a("wecb", CompletedBuffer);
}

void NimbNewspaperData::Fields(engine::Archive& a) {
  NullWhenEmpty(a, "tit", Title);
  NullWhenEmpty(a, "tex", Text);
  NullWhenEmpty(a, "spn", SpriteName);
  a("lyt", NewspaperLayout);
  NullWhenEmpty(a, "cre", CreationTime);
  a("rwl", Rewards);
}

void NimbNewspapersData::Fields(engine::Archive& a) { a("nsp", NewspapersWithString); }

void NimbNewspapersData::parse() { FromTexts(Newspapers, NewspapersWithString); }

void NimbNewspapersData::serialize() { NewspapersWithString = ToTexts(Newspapers); }

void NimbCommunityNewsData::Fields(engine::Archive& a) {
  a("scn", SeenCommunityNews);
  a("dcn", DeletedCommunityNews);
}

void NimbUpdateRewardData::Fields(engine::Archive& a) { NullWhenEmpty(a, "vlr", VersionOfLastReward); }

void NimbPaymentWaitingOrderData::Fields(engine::Archive& a) {
  a("oid", OrderId);
  a("ost", OrderStatus);
}

void NimbPaymentData::Fields(engine::Archive& a) {
  a("tp", TotalPayment);
  a("lpt", LastPaymentTime);
  // Plain numbers go to the archive directly, so a new count needs no serialize(), unlike a change
  // to the waiting orders.
  a("pbc", PackageBuyCounts);
  a("pwo", PaymentWaitingOrdersWithString);
}

void NimbPaymentData::parse() { FromTexts(PaymentWaitingOrders, PaymentWaitingOrdersWithString); }

void NimbPaymentData::serialize() { PaymentWaitingOrdersWithString = ToTexts(PaymentWaitingOrders); }

}  // namespace quimbrell
