#pragma once

#include "core/managers/BaseManager.h"
#include "match3/model/Vocabulary.h"

namespace quimbrell {
class InventoryManager;
class MockScoreManager;
}  // namespace quimbrell

namespace Match3 {

struct OutOfMovesOfferInfo {
  void Fields(engine::Archive& a);
  // For display, where every firework is horizontal.
  std::vector<DropType> ToDropTypeList() const;

  int id = 0;
  int order = 0;  // 1 for the first offer of an attempt, and so on
  // Authored, but every row serves every group.
  bool testGroupA = false, testGroupB = false, testGroupC = false, testGroupD = false;
  int minLevel = 0;
  int coinPrice = 0;
  int moveAmount = 0;
  int bombAmount = 0;
  int fireworkAmount = 0;
  int planeAmount = 0;
  int rainbowAmount = 0;
};

class OutOfMovesOfferCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("OutOfMovesOffers", OutOfMovesOffers); }

  std::vector<OutOfMovesOfferInfo> OutOfMovesOffers;
};

// Sells extra moves to a player who has run out. Nothing is charged or granted once the level has been
// won, given up or left.
class OutOfMovesOfferManager : public quimbrell::BaseManager {
 public:
  static constexpr char collectionPath[] = "OutOfMovesOffers";

  // Null when the player's level has no row of that order. Rows last as long as the manager.
  const OutOfMovesOfferInfo* GetOfferInfo(int offerIndex) const;
  // False when the player cannot pay. The moves arrive a moment later, when the popup has closed.
  bool PurchaseOffer(const OutOfMovesOfferInfo& offer);
  bool OnAdOffer(const OutOfMovesOfferInfo& offer);

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  engine::Routine Purchase(OutOfMovesOfferInfo offer, engine::Owner attempt);

  engine::Inject<quimbrell::InventoryManager> inventoryManager;
  engine::Inject<quimbrell::MockScoreManager> mockScoreManager;
  std::shared_ptr<OutOfMovesOfferCollection> offers;
};

}  // namespace Match3
