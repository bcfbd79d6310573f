#pragma once

#include "backend/api/model/PaymentRecords.h"
#include "core/extensions/JoxListExtensions.h"
#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class SignalBus;
}
namespace NimbCore {
class NimbManager;
class NimbPaymentManager;
struct PaymentSuccessSignal;
}  // namespace NimbCore

namespace quimbrell {

class DataManager;
class InventoryManager;
class MockScoreManager;
class TimeManager;
class UnlimitedTypeManager;
struct NimbSpecialOfferData;
struct NimbSpecialOffersData;

// One package sold for a while, to the players within its ranges.
struct SpecialOffer : IPrioritised, IWeighted {
  void Fields(engine::Archive& a);
  int GetPriority() const override { return Priority; }
  int GetWeight() const override { return Probability; }
  const std::string& GetReferenceId() const { return GoogleRefId; }
  Match3::TestGroup GetTestGroup() const;

  // All ranges are inclusive. The optional times are absent for an offer never shown, a player who never
  // saw an offer, and one who never paid.
  bool IsAvailable(std::int64_t now, std::optional<std::int64_t> lastShownTime,
                   std::optional<std::int64_t> timeSinceLastOffer,
                   std::optional<std::int64_t> timeSinceLastPayment, int level, int totalPayment, int coins,
                   int lives, Match3::TestGroup testGroup) const;

  int Id = 0;
  int OfferNo = 0;
  std::string Name;
  std::string Description;
  int Priority = 0;
  int Probability = 0;
  int LevelMin = 0, LevelMax = 0;
  int CoinMin = 0, CoinMax = 2147483647;
  int LifeMax = 2147483647;
  int TotalPaymentMin = 0, TotalPaymentMax = 0;
  int LastPaymentMin = 0, LastPaymentMax = 0;
  int CycleTime = 0;
  int RealTimeSinceLastOffer = 0;
  std::int64_t StartDate = 0, EndDate = 0;
  std::string GoogleRefId;
  std::string AppleRefId;
  int Duration = 0;
  int OffAmount = 0;
  std::string TestGroup;
  std::string PopupName = "SpecialOfferPopup";
  std::optional<Core::Model::Package> PaymentPackage;  // linked at start-up
};

class SpecialOfferCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<SpecialOffer> SpecialOffers;  // in the catalogue's order, which the draw follows
};

struct SpecialOfferSignal {
  SpecialOffer SpecialOffer;
  bool IsStarted = false;  // false when it ran out or was bought
};

// Picks at most one offer at a time and keeps it running on a timer that survives restarts. It shows
// nothing itself: the start checks ask for an offer, and its popup activates it.
class SpecialOfferManager : public BaseManager, public ITimeRegister {
 public:
  static constexpr char CollectionPath[] = "SpecialOffers";
  static constexpr char TimeEntryKey[] = "SpecialOffer";

  bool HaveActiveOffer() const { return _activeOffer.has_value(); }
  const SpecialOffer* GetActiveSpecialOffer() const { return _activeOffer ? &*_activeOffer : nullptr; }
  // -1 without an active offer; negative when overdue.
  int GetActiveOfferTimeLeft() const;
  std::optional<SpecialOffer> RequestNewSpecialOffer();
  void ActivateSpecialOffer(const SpecialOffer& offer);
  void DeactivateActiveOffer();
  void OnPaymentSuccess(const NimbCore::PaymentSuccessSignal& signal);
  void onTimeFinish(const std::string& subscribeKey, int callTimes) override;

  const std::vector<SpecialOffer>& Offers() const;
  // Each offer sells the first of the packages whose reference is its own, or nothing.
  static void LinkPackages(std::vector<SpecialOffer>& offers,
                           const std::vector<Core::Model::Package>& packages);

 private:
  bool CanInitialize() const override;
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void Dispose() override;
  void LoadData() override;
  std::shared_ptr<NimbSpecialOffersData> Section() const;
  static NimbSpecialOfferData& HistoryOf(NimbSpecialOffersData& section, int offerNo);

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<DataManager> dataManager;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<NimbCore::NimbPaymentManager> payments;
  engine::Inject<TimeManager> timers;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<UnlimitedTypeManager> unlimited;
  engine::Inject<engine::SignalBus> signalBus;

  std::shared_ptr<SpecialOfferCollection> collection;
  std::optional<SpecialOffer> _activeOffer;
};

}  // namespace quimbrell
