/*
 * Chooses a special offer for the player, runs it against a timer and records its outcome in the
 * saved section. At start-up the catalogue is linked to the sold packages and the running offer is
 * restored. RequestNewSpecialOffer then picks an offer without starting it, and
 * ActivateSpecialOffer starts it. It ends through DeactivateActiveOffer when its time is up, or
 * through OnPaymentSuccess when bought. `_activeOffer`, the section's ActiveOfferNo and the timer
 * entry describe the same offer, so a change to one has to carry the others along.
 */
#include "liveops/offers/SpecialOfferManager.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "backend/sdk/payment/NimbPaymentManager.h"
#include "backend/sdk/payment/PaymentSignals.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/Engine.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

ENGINE_COMPONENT(SpecialOfferManager);
ENGINE_ASSET(SpecialOfferCollection);

namespace {

constexpr char missingSection[] = "Cannot get nimb special offer data";
constexpr char alreadyActive[] = "Special Offer is already activated, returning current";
// The lives counted for a player with unlimited lives when compared with LifeMax: an offer with
// LifeMax 4 leaves that player out, one with 5 does not.
constexpr int unlimitedLives = 5;

// Formats in UTC and drops fractions of a second; zero gives 1970-01-01T00:00:00. Those 19
// characters and the terminator fit the buffer.
std::string SortableDate(engine::DateTime time) {
  const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text;
}

}  // namespace

void SpecialOffer::Fields(engine::Archive& a) {
  a("Id", Id);
  a("OfferNo", OfferNo);
  a("Name", Name);
  a("Description", Description);
  a("Priority", Priority);
  a("Probability", Probability);
  a("LevelMin", LevelMin);
  a("LevelMax", LevelMax);
  a("CoinMin", CoinMin);
  a("CoinMax", CoinMax);
  a("LifeMax", LifeMax);
  a("TotalPaymentMin", TotalPaymentMin);
  a("TotalPaymentMax", TotalPaymentMax);
  a("LastPaymentMin", LastPaymentMin);
  a("LastPaymentMax", LastPaymentMax);
  a("CycleTime", CycleTime);
  a("RealTimeSinceLastOffer", RealTimeSinceLastOffer);
  a("StartDate", StartDate);
  a("EndDate", EndDate);
  a("GoogleRefId", GoogleRefId);
  a("AppleRefId", AppleRefId);
  a("Duration", Duration);
  a("OffAmount", OffAmount);
  a("TestGroup", TestGroup);
  a("PopupName", PopupName);
}

Match3::TestGroup SpecialOffer::GetTestGroup() const {
  // Text that names no known group counts as None instead of failing.
  return Match3::TestGroupUtility::FromString(TestGroup).value_or(Match3::TestGroup::None);
}

bool SpecialOffer::IsAvailable(std::int64_t now, std::optional<std::int64_t> lastShownTime,
                               std::optional<std::int64_t> timeSinceLastOffer,
                               std::optional<std::int64_t> timeSinceLastPayment, int level, int totalPayment,
                               int coins, int lives, Match3::TestGroup testGroup) const {
  const auto within = [](auto value, auto least, auto most) { return least <= value && value <= most; };
  const int player = static_cast<int>(testGroup);
  // LinkPackages must have run before this check, or no offer would ever pass.
  if (!PaymentPackage) return false;
  // Every bit of the player's group must be in the offer's mask: an offer with 0b011 accepts a
  // player with 0b010, but not 0b100 or 0b110.
  if ((static_cast<int>(GetTestGroup()) & player) != player) return false;
  if (!within(now, StartDate, EndDate)) return false;
  // This wait concerns the same offer, the next one any offer. Shown at 1000 with a CycleTime of
  // 500, it is refused at 1499 and allowed again at 1500.
  if (lastShownTime && *lastShownTime + CycleTime > now) return false;
  if (timeSinceLastOffer && *timeSinceLastOffer < RealTimeSinceLastOffer) return false;
  // A player who never paid skips this range but still has to meet the TotalPayment range below.
  if (timeSinceLastPayment && !within(*timeSinceLastPayment, LastPaymentMin, LastPaymentMax)) return false;
  return within(level, LevelMin, LevelMax) && within(totalPayment, TotalPaymentMin, TotalPaymentMax) &&
         within(coins, CoinMin, CoinMax) && lives <= LifeMax;
}

void SpecialOfferCollection::Fields(engine::Archive& a) { a("SpecialOffers", SpecialOffers); }

bool SpecialOfferManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady() && payments->IsReady() && timers->IsReady();
}

engine::Routine SpecialOfferManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine SpecialOfferManager::InitializeManager() {
  // Later code dereferences `collection` without a check, so a catalogue that did not load becomes
  // an empty one with nothing to offer.
  if (!collection) collection = std::make_shared<SpecialOfferCollection>();
  // Every package of the bank, of whatever category, but those bought up to their limit.
  LinkPackages(collection->SpecialOffers, payments->GetPackages());
  // Copies the saved offer into `_activeOffer`, package included, so it has to follow the linking.
  // It also has to precede the rebinding of the timers, since an expired one ends the offer held
  // there.
  LoadData();
  SetManagerReady();
  signalBus->Subscribe<NimbCore::PaymentSuccessSignal>(this, &SpecialOfferManager::OnPaymentSuccess);
  // An offer whose time ran out while the game was closed ends here.
  timers->reboundAllUnboundedTimeEntries(node);
  co_return;
}

void SpecialOfferManager::Dispose() {
  BaseManager::Dispose();
  if (!timers) return;
  // The running entry is detached and not deleted, unlike after a purchase, because the offer
  // itself has not ended.
  if (const TimeManager::Entry timer = timers->getActiveEntry(node, TimeEntryKey))
    timers->unboundAndFreezeTimeEntry(timer);
}

const std::vector<SpecialOffer>& SpecialOfferManager::Offers() const {
  static const std::vector<SpecialOffer> none;
  return collection ? collection->SpecialOffers : none;
}

void SpecialOfferManager::LinkPackages(std::vector<SpecialOffer>& offers,
                                       const std::vector<Core::Model::Package>& packages) {
  for (SpecialOffer& offer : offers) {
    // Cleared first, so that an offer that finds no package now does not keep one from an earlier
    // linking.
    offer.PaymentPackage.reset();
    const auto sold = std::ranges::find_if(packages, [&](const Core::Model::Package& package) {
      return package.referenceId.value_or("") == offer.GoogleRefId;
    });
    if (sold != packages.end()) offer.PaymentPackage = *sold;
  }
}

std::shared_ptr<NimbSpecialOffersData> SpecialOfferManager::Section() const {
  auto section = dataManager->GetData<NimbSpecialOffersData>();
  if (!section) LogManager::sendLogErrorEvent(missingSection, LogPriority::HIGH);
  return section;
}

// Creates the record on first use, so that callers can write to it directly. The key is the
// offer's number as text, which LoadData's lookup relies on too.
NimbSpecialOfferData& SpecialOfferManager::HistoryOf(NimbSpecialOffersData& section, int offerNo) {
  const std::string key = std::to_string(offerNo);
  if (!section.SpecialOfferHistory.contains(key)) section.SpecialOfferHistory[key] = {.OfferNo = offerNo};
  return section.SpecialOfferHistory[key];
}

void SpecialOfferManager::LoadData() {
  const auto section = Section();
  // A number below 1 means that no offer is active; ending an offer writes 0.
  if (!section || section->ActiveOfferNo < 1) return;
  const auto found =
      std::ranges::find(collection->SpecialOffers, section->ActiveOfferNo, &SpecialOffer::OfferNo);
  if (found == collection->SpecialOffers.end()) {
    // The saved number has no row in the catalogue any more. The number and the timer's record go
    // together, so that neither is left pointing to an offer that cannot be found.
    section->ActiveOfferNo = 0;
    dataManager->SetData(section);
    timers->deleteTimeEntryLog(node, TimeEntryKey);
    return;
  }
  _activeOffer = *found;
  if (timers->activeEntryLogExists(node, TimeEntryKey)) return;

  // The timer's record was lost: it is rebuilt from when the offer was shown.
  const auto history = section->SpecialOfferHistory.find(std::to_string(found->OfferNo));
  if (history == section->SpecialOfferHistory.end()) return;
  const engine::DateTime begin{std::chrono::seconds(history->second.LastShownTime)};
  // The duration counts from the showing, not from now: shown at 10000 with a Duration of 3600,
  // the offer ends at 13600 however late the game starts, so the end may already be past.
  const engine::DateTime end = begin + std::chrono::seconds(found->Duration);
  timers->updateAndReboundTimeEntry(node, TimeEntryKey, end, begin);
  LogManager::sendLogWarningEvent(
      fmt::format("Fixing missing TimeEntry for special offer no {} begin date {} "
                  "end date {}",
                  found->OfferNo, SortableDate(begin), SortableDate(end)),
      LogPriority::NORMAL, "SpecialOfferManager", "LoadNimbData");
}

int SpecialOfferManager::GetActiveOfferTimeLeft() const {
  if (!_activeOffer) return -1;
  const TimeManager::Entry timer = timers->getActiveEntry(node, TimeEntryKey);
  // Rounded up, so 59.2 seconds read as 60 and the last 0.2 as 1; a running offer does not show 0
  // too early.
  return timer ? static_cast<int>(std::ceil(timer->GetSecondsToFinish())) : -1;
}

std::optional<SpecialOffer> SpecialOfferManager::RequestNewSpecialOffer() {
  if (_activeOffer) {
    LogManager::sendLogErrorEvent(alreadyActive, LogPriority::HIGH);
    return _activeOffer;
  }
  const auto section = Section();
  if (!section) return std::nullopt;

  const int level = progress->GetLevel();
  const int coins = inventory->GetValue(ScoreType::Coin);
  const int lives =
      unlimited->IsActive(UnlimitedType::Life) ? unlimitedLives : inventory->GetValue(ScoreType::Life);
  const Match3::TestGroup testGroup = Match3::TestGroupUtility::GetActiveTestGroup(*nimbManager);
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();

  std::optional<std::int64_t> timeSinceLastOffer;
  std::map<int, std::int64_t> lastShown;
  for (const auto& [key, entry] : section->SpecialOfferHistory) {
    lastShown[entry.OfferNo] = entry.LastShownTime;
    const std::int64_t since = now - entry.LastShownTime;
    // Keeps the shortest gap over all offers: at 1000, showings at 400 and 900 give 600 and 100,
    // so 100 is what counts. An empty history leaves the value absent, and the check is skipped.
    timeSinceLastOffer = timeSinceLastOffer ? std::min(*timeSinceLastOffer, since) : since;
  }
  const int totalPayment = payments->GetTotalPayment();
  std::optional<std::int64_t> timeSinceLastPayment;
  if (const std::optional<int> paid = payments->GetLastPaymentTime()) timeSinceLastPayment = now - *paid;

  // These point into the catalogue's vector, which must not change while they are in use.
  std::vector<const SpecialOffer*> eligible;
  for (const SpecialOffer& offer : collection->SpecialOffers) {
    const auto shown = lastShown.find(offer.OfferNo);
    const std::optional<std::int64_t> offerShown =
        shown == lastShown.end() ? std::nullopt : std::optional(shown->second);
    if (offer.IsAvailable(now, offerShown, timeSinceLastOffer, timeSinceLastPayment, level, totalPayment,
                          coins, lives, testGroup)) {
      eligible.push_back(&offer);
    }
  }
  if (eligible.empty()) return std::nullopt;

  // Those that ran out unbought wait until every eligible one has.
  std::vector<const SpecialOffer*> candidates;
  for (const SpecialOffer* offer : eligible) {
    // With offers 3 and 5 eligible and 3 rejected, only 5 remains a candidate.
    if (!(std::ranges::find(section->RejectedOffers, offer->OfferNo) !=
          std::ranges::end(section->RejectedOffers)))
      candidates.push_back(offer);
  }
  // Once 3 and 5 are both rejected, the whole list is cleared and both compete again. That also
  // frees rejected offers that are not eligible at the moment.
  if (candidates.empty()) {
    section->RejectedOffers.clear();
    candidates = eligible;
  }
  // The result is a copy, and nothing starts until ActivateSpecialOffer is called with it. A draw
  // that gives null means no offer.
  const SpecialOffer* chosen = GetWeightedRandom(GetMostPrioritised(candidates));
  return chosen ? std::optional(*chosen) : std::nullopt;
}

void SpecialOfferManager::ActivateSpecialOffer(const SpecialOffer& offer) {
  if (_activeOffer) return LogManager::sendLogErrorEvent(alreadyActive, LogPriority::HIGH);
  const auto section = Section();
  if (!section) return;
  // The reference leads into the section itself, so the showing time has to be written before
  // SetData hands the section over.
  NimbSpecialOfferData& history = HistoryOf(*section, offer.OfferNo);
  section->ActiveOfferNo = offer.OfferNo;
  history.LastShownTime = static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds());
  dataManager->SetData(section);

  _activeOffer = offer;
  timers->startTimeEntry(node, TimeEntryKey, static_cast<float>(offer.Duration));
  LogManager::LogAction(LogConstants::OFFER_ACTIVATED, offer.OfferNo);
  // Fired last, since listeners ask at once for the active offer and its time left, which need
  // both `_activeOffer` and the timer in place.
  signalBus->Fire(SpecialOfferSignal{offer, true});
}

void SpecialOfferManager::DeactivateActiveOffer() {
  // The offer is taken out first, so a repeated call finds none and neither rejects nor announces
  // it again.
  const std::optional<SpecialOffer> ended = std::exchange(_activeOffer, std::nullopt);
  const auto section = Section();
  if (!section) return;
  bool changed = std::exchange(section->ActiveOfferNo, 0) != 0;
  if (ended) {
    // Running out counts as a rejection, which makes RequestNewSpecialOffer prefer the other
    // eligible offers next time.
    section->RejectedOffers.push_back(ended->OfferNo);
    changed = true;
  }
  if (changed) dataManager->SetData(section);
  if (!ended) return;
  LogManager::LogAction(LogConstants::OFFER_TIME_ENDED, ended->OfferNo);
  signalBus->Fire(SpecialOfferSignal{*ended, false});
}

// The arguments can be ignored because this class registers its time under a single key.
void SpecialOfferManager::onTimeFinish(const std::string&, int) { DeactivateActiveOffer(); }

void SpecialOfferManager::OnPaymentSuccess(const NimbCore::PaymentSuccessSignal& signal) {
  const std::string bought = signal.Package.referenceId.value_or("");
  const auto offer = std::ranges::find(collection->SpecialOffers, bought, &SpecialOffer::GoogleRefId);
  // An empty reference could match an offer whose GoogleRefId is empty, so it is ruled out.
  // Purchases that belong to no offer end here too.
  if (bought.empty() || offer == collection->SpecialOffers.end()) return;
  const auto section = Section();
  if (!section) return;

  NimbSpecialOfferData& history = HistoryOf(*section, offer->OfferNo);
  history.LastBuyTime = static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds());
  ++history.BuyCount;
  _activeOffer.reset();
  section->ActiveOfferNo = 0;
  timers->deleteTimeEntryLog(node, TimeEntryKey);
  // A purchase ends the round of rejections, so offers that ran out earlier can be drawn again if
  // they are eligible.
  section->RejectedOffers.clear();
  dataManager->SetData(section);
  LogManager::LogAction(LogConstants::OFFER_BUY, offer->OfferNo);
  signalBus->Fire(SpecialOfferSignal{*offer, false});
}

}  // namespace quimbrell
