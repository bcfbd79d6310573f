/*
 * Looks up offers by order and player level, sells them for coins or gives them for a watched ad,
 * and puts the level back into play. Both ways end in Grant, and both first test that the attempt
 * is still alive. A coin purchase tests the price at once but charges after a short delay, so the
 * attempt is remembered from the moment of buying.
 */
#include "match3/rules/boosters/OutOfMovesOfferManager.h"

#include "data/logs/LogConstants.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/hud/MoveLimitView.h"
#include "session/MockScoreManager.h"
#include "session/progress/MetricsManager.h"

namespace Match3 {
namespace {

using quimbrell::MetricsManager;
using quimbrell::ScoreType;

std::vector<DropType> Repeat(std::initializer_list<std::pair<DropType, int>> amounts) {
  std::vector<DropType> types;
  // Negative amounts count as zero, since a negative count would turn into a huge unsigned one in
  // insert. Plane 2, Bomb -1 and Rainbow 1 give Plane, Plane, Rainbow.
  for (const auto& [type, amount] : amounts) types.insert(types.end(), std::max(amount, 0), type);
  return types;
}

// Without a StateManager there is no attempt, and an empty owner is returned.
engine::Owner CurrentAttempt() {
  return StateManager::Instance ? StateManager::Instance->Attempt() : engine::Owner();
}

void Grant(const OutOfMovesOfferInfo& offer) {
  using enum DropType;
  auto powerUps =
      Repeat({{Plane, offer.planeAmount}, {Bomb, offer.bombAmount}, {Rainbow, offer.rainbowAmount}});
  // Each firework draws its own direction. They come last, so they are the first to be lost when
  // squares are short: one plane, one bomb and two fireworks on three squares drop the second
  // firework.
  for (int i = 0; i < offer.fireworkAmount; ++i) powerUps.push_back(RandomFirework());

  // The moves are added before ContinueLevel, so that the level resumes with moves to play.
  LimitManager::Instance->AddMove(offer.moveAmount);
  MetricsManager::Instance->RecordExtraMoveBuy();
  MetricsManager::Instance->RecordOfferIndex(offer.order);
  LimitManager::Instance->moveLimitView->Shake();

  // Squares that were reserved earlier may hold anything by now.
  BoosterManager::Instance->ReleaseReservedSquares();
  BoosterManager::Instance->CreatePowerUps(powerUps);

  StateManager::Instance->ContinueLevel();
  HintManager::Instance->Reset();
  PlayerControlManager::Instance->HideIndicator();
}

}  // namespace

ENGINE_ASSET(OutOfMovesOfferCollection);

void OutOfMovesOfferInfo::Fields(engine::Archive& a) {
  a("id", id);
  a("order", order);
  a("testGroupA", testGroupA);
  a("testGroupB", testGroupB);
  a("testGroupC", testGroupC);
  a("testGroupD", testGroupD);
  a("minLevel", minLevel);
  a("coinPrice", coinPrice);
  a("moveAmount", moveAmount);
  a("bombAmount", bombAmount);
  a("fireworkAmount", fireworkAmount);
  a("planeAmount", planeAmount);
  a("rainbowAmount", rainbowAmount);
}

// The amounts are those Grant uses, so the size equals the number of power-ups; BoosterManager
// counts squares with it for a streak pack.
std::vector<DropType> OutOfMovesOfferInfo::ToDropTypeList() const {
  using enum DropType;
  return Repeat({{Plane, planeAmount},
                 {Rainbow, rainbowAmount},
                 {FireworkHorizontal, fireworkAmount},
                 {Bomb, bombAmount}});
}

engine::Routine OutOfMovesOfferManager::PreloadAssets() {
  ReadCollection(collectionPath, offers);
  co_await WaitForAssets();
}

engine::Routine OutOfMovesOfferManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

const OutOfMovesOfferInfo* OutOfMovesOfferManager::GetOfferInfo(int offerIndex) const {
  if (!offers) return nullptr;
  for (const OutOfMovesOfferInfo& offer : offers->OutOfMovesOffers) {
    // The first fitting row wins. If two rows share an order, with minLevel 20 and 1, the one with
    // 20 must be listed first, or a player at level 30 gets the other.
    if (offer.order == offerIndex && offer.minLevel <= mockScoreManager->GetLevel()) return &offer;
  }
  return nullptr;
}

bool OutOfMovesOfferManager::PurchaseOffer(const OutOfMovesOfferInfo& offer) {
  if (inventoryManager->GetValue(ScoreType::Coin) < offer.coinPrice) return false;
  // True means that the purchase has begun; the coins are taken in Purchase.
  Run(Purchase(offer, CurrentAttempt()));
  return true;
}

// Both parameters are taken by value, because the routine runs on after the caller has returned.
engine::Routine OutOfMovesOfferManager::Purchase(OutOfMovesOfferInfo offer, engine::Owner attempt) {
  co_await engine::Seconds(0.6f);
  if (!attempt.IsAlive()) co_return;
  // Nothing is awaited between the charge and Grant, so the attempt cannot end between the two.
  inventoryManager->Process(quimbrell::ExchangeData::Of(ScoreType::Coin, -offer.coinPrice),
                            quimbrell::LogConstants::M3_EXTRA_MOVE_BUY, offer.id,
                            MetricsManager::Instance->GenerateLogExtras());
  Grant(offer);
}

bool OutOfMovesOfferManager::OnAdOffer(const OutOfMovesOfferInfo& offer) {
  // No delay and no charge here, so the attempt is tested on the spot. The result is true even if
  // it has ended.
  if (CurrentAttempt().IsAlive()) Grant(offer);
  return true;
}

}  // namespace Match3
