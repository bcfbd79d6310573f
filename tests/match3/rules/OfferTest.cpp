/*
 * Checks the offers made when moves run out: how they are looked up, when a purchase is charged,
 * and where the granted power-ups go. A purchase takes effect after a short delay, while a video
 * grants at once, so the tests look at coins, moves and board on both sides of that delay and end
 * the level within it.
 */
#include "match3/model/drops/DropManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/boosters/OutOfMovesOfferManager.h"
#include "match3/rules/state/StateManager.h"
#include "session/MockScoreManager.h"
#include "session/progress/MetricsManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using quimbrell::ScoreType;

class OfferTest : public BoardTest {
 protected:
  OutOfMovesOfferManager& Offers() { return *Get<OutOfMovesOfferManager>(); }

  static int Count(DropType type) {
    return std::ranges::count_if(PositionsInPlay(),
                                 [&](SquarePosition at) { return at.Square()->Holds(type); });
  }

  static constexpr char board[] = "? ? ? ? ? / ? ? ? ? ? / ? ? ? ? ?";
  // Four power-ups in all. The tests pass this offer in directly, so apart from the lookup test
  // they do not depend on the catalogue's entries.
  const OutOfMovesOfferInfo offer{
      .order = 2, .coinPrice = 700, .moveAmount = 5, .bombAmount = 1, .fireworkAmount = 2, .planeAmount = 1};
};

TEST_F(OfferTest, TheCatalogueIsSearchedByOrderWithinThePlayersLevel) {
  Start<OutOfMovesOfferManager, quimbrell::MockScoreManager>();
  ASSERT_TRUE(Offers().GetOfferInfo(2));
  EXPECT_EQ(Offers().GetOfferInfo(2)->order, 2);
  EXPECT_FALSE(Offers().GetOfferInfo(99));

  // The lookup returns a pointer to the stored entry, so raising its minimum here affects the next
  // search. The bound is inclusive: level 19 is refused and 20 accepted.
  const_cast<OutOfMovesOfferInfo*>(Offers().GetOfferInfo(2))->minLevel = 20;
  Get<quimbrell::MockScoreManager>()->SetLevelCheat(19);
  EXPECT_FALSE(Offers().GetOfferInfo(2));
  Get<quimbrell::MockScoreManager>()->SetLevelCheat(20);
  EXPECT_TRUE(Offers().GetOfferInfo(2));
}

TEST_F(OfferTest, APurchaseIsChargedAndGrantedAMomentLater) {
  Play(board);
  StateManager::Instance->state = BoardState::Fail;
  // One coin short is refused; the exact price is enough.
  Hold(ScoreType::Coin, 699);
  EXPECT_FALSE(Offers().PurchaseOffer(offer));
  Hold(ScoreType::Coin, 700);
  EXPECT_TRUE(Offers().PurchaseOffer(offer));
  // The purchase is accepted but still pending: coins and moves change together between 0.5 and
  // 0.7 seconds.
  RunFor(0.5);
  EXPECT_EQ(Held(ScoreType::Coin), 700);
  EXPECT_EQ(MovesLeft(), 99);

  RunFor(0.2);
  EXPECT_EQ(Held(ScoreType::Coin), 0);
  EXPECT_EQ(MovesLeft(), 104);
  EXPECT_EQ(Count(DropType::Bomb), 1);
  EXPECT_EQ(Count(DropType::Plane), 1);
  EXPECT_EQ(Count(DropType::FireworkHorizontal) + Count(DropType::FireworkVertical), 2);
  EXPECT_EQ(quimbrell::MetricsManager::Instance->GetOfferIndex(), 2);
  EXPECT_FALSE(StateManager::Instance->IsUserActionsLocked());
}

TEST_F(OfferTest, AVideoGrantsAtOnceAndDropsThePowerUpsThatFindNoSquare) {
  Play("r box cup");
  Hold(ScoreType::Coin, 700);
  EXPECT_TRUE(Offers().OnAdOffer(offer));
  // Only the r can be replaced, so the plane takes it and the bomb and fireworks are lost. The
  // five moves are granted all the same.
  EXPECT_EQ(Board(), "plane box1 cup");
  EXPECT_EQ(MovesLeft(), 104);
  EXPECT_EQ(Held(ScoreType::Coin), 700);
}

TEST_F(OfferTest, NothingIsChargedOrGrantedOnceTheLevelIsOver) {
  const std::pair<std::string, engine::Action<>> endings[] = {
      {"given up", [] { StateManager::Instance->LeaveLevel(); }},
      {"won", [] { StateManager::Instance->CompleteLevel(); }},
      {"cleared", [&] { Get<LevelManager>()->ClearAll(); }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    Play(board);
    Hold(ScoreType::Coin, 700);
    Offers().PurchaseOffer(offer);
    // The level ends while the purchase is pending, and the video comes after the end; neither may
    // have any effect.
    end();
    Offers().OnAdOffer(offer);
    RunFor(0.7);
    EXPECT_EQ(Held(ScoreType::Coin), 700);
    EXPECT_EQ(quimbrell::MetricsManager::Instance->GetExtraMoveBuyCount(), 0);
  }

  Play(board);
  Offers().PurchaseOffer(offer);
  // The same board is played again, but the pending purchase belongs to the earlier attempt and
  // must not add its five moves.
  Play(board);
  EXPECT_EQ(MovesLeft(), 99) << "a retry is another attempt";
}

TEST_F(OfferTest, SquaresLeftOverFromTheBoostersAreNotOverwritten) {
  // One column cannot spread four power-ups, so all of its squares are reserved.
  Build("r / b / y / g / r / b / y");
  BoosterSelections selections;
  selections.Add(BoosterType::BombAndFirework, true);
  selections.Add(BoosterType::Rainbow, true);
  Get<LevelManager>()->ResetCurrentLevel(selections);
  RunFor(2);
  const Positions leftOver = BoosterManager::Instance->ReservedSquares();
  // Seven squares were reserved and four used, so three remain.
  ASSERT_EQ(leftOver.size(), 3u);
  DiscardContainerAt(leftOver.front());
  // The cup now stands on a square that is still listed as reserved, so the plane has to check
  // what a square holds before it takes it.
  DropManager::Instance->CreateDrop(leftOver.front(), DropType::CookieAnimal1, /*isStable=*/true);

  Offers().OnAdOffer({.planeAmount = 1});
  EXPECT_EQ(Count(DropType::CookieAnimal1), 1);
  EXPECT_EQ(Count(DropType::Plane), 1);
}

}  // namespace
}  // namespace Match3
