/*
 * Checks how the scenery around the pieces is drawn. A level is laid out from text, changed by
 * hits or direct calls, and what the renderers then show is read back as short strings, sorting
 * orders or bounds. Frames, jam and wall joints are made of tiles that sit on the corners between
 * squares, so their look depends on the squares or walls that meet there. Several tests meet the
 * same pooled object a second time, because a changed order, layer or part must not survive into
 * its next use.
 */
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/input/Collider.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "engine/ui/Image.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/view/blocks/BlockView.h"
#include "match3/view/board/BoardAreaMaskController.h"
#include "match3/view/borders/CornerTiles.h"
#include "match3/view/borders/GarlandBorderController.h"
#include "match3/view/fixtures/GeneratorController.h"
#include "match3/view/fixtures/GnomeController.h"
#include "match3/view/obstacles/ObstacleView.h"
#include "match3/view/squares/SquareView.h"
#include "tests/drive/Gestures.h"
#include "tests/support/BoardTest.h"
#include "tools/DebugManager.h"
#include "tools/leveltest/SquareDebugView.h"

using namespace Match3;

namespace {

std::string BareName(const std::shared_ptr<engine::Sprite>& sprite) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name is kept whole:
  // "tiles/Box5" and "Box5" both give "Box5".
  return sprite ? sprite->name.substr(sprite->name.rfind('/') + 1) : "none";
}

class SceneryTest : public BoardTest {
 protected:
  // The sprite of the tile on the square's top-right corner, and its turn if it has one: "frame_side_top 90".
  static std::string Tile(std::string_view region, int col, int row) {
    // A tile belongs to the corner above and to the right of its square, so the corners along the
    // left and lower edges of the board are asked for with -1.
    const auto tile = drive::Require(region)->Get<CornerTilesView>()->TileAt(At(col, row));
    if (!tile || !tile->SpriteRef->sprite) return "none";
    const engine::Vec3 turn = tile->node->localEuler;
    // A turn about z is printed with its angle, but one about y as a mere "mirrored", whatever the
    // angle: {0, 180, 90} adds " 90 mirrored" to the sprite's name.
    return BareName(tile->SpriteRef->sprite) + (turn.z != 0 ? fmt::format(" {}", turn.z) : "") +
           (turn.y != 0 ? " mirrored" : "");
  }

  static std::vector<int> OrdersOf(std::string_view name) {
    std::vector<int> orders;
    for (const auto& sprite : drive::Require(name)->GetAllInChildren<engine::SpriteRenderer>(true)) {
      orders.push_back(sprite->sorting.order);
    }
    return orders;
  }

  static std::string Shown(std::string_view name) {
    return BareName(drive::Require(name)->Get<engine::SpriteRenderer>()->sprite);
  }
};

TEST_F(SceneryTest, TheFrameFollowsEdgesHolesAndSquaresThatTouchAtACorner) {
  // The first row of the text is the top one, row 3. This gives a ring of three by three squares
  // with a hole at 1,1, and a lone square at 3,3 that touches the ring at one corner.
  Build(". . . _ / _ _ _ . / _ . _ . / _ _ _ .");
  const std::tuple<int, int, const char*> cases[] = {
      {-1, -1, "frame_corner_bl 180"}, {2, -1, "frame_corner_bl 270"},
      {-1, 2, "frame_corner_bl 90"},   {3, 3, "frame_corner_bl"},
      {0, 2, "frame_side_top"},        {-1, 0, "frame_side_top 90"},
      {0, -1, "frame_side_top 180"},   {2, 0, "frame_side_top 270"},
      {1, 1, "frame_inner_bl"},        {0, 1, "frame_inner_bl 90"},
      {0, 0, "frame_inner_bl 180"},    {1, 0, "frame_inner_bl 270"},
      {2, 2, "frame_diagonal_up"},     {0, 3, "none"},
  };
  // Four squares meet at a corner. For 0,1 these are 0,1 and 1,1 with 0,2 and 1,2 above them; the
  // hole alone is empty, so an inner corner is drawn, turned to suit it. For 2,2 just the square
  // itself and 3,3 are filled, which makes the diagonal.
  for (const auto& [col, row, expected] : cases) {
    EXPECT_EQ(Tile("boardBordersController", col, row), expected) << col << "," << row;
  }

  Build("_ _ / _ _");
  EXPECT_EQ(Tile("boardBordersController", 0, 0), "frame_inside");
  // The fill keeps whatever turn the tile had.
  const auto inside = drive::Require("boardBordersController")->Get<CornerTilesView>()->TileAt(At(0, 0));
  inside->node->localEuler = {0, 0, 90};
  inside->SetBorder();
  EXPECT_EQ(Tile("boardBordersController", 0, 0), "frame_inside 90");
  // Two by two squares have three by three corners, those on the outer edge included.
  EXPECT_EQ(drive::Require("boardBordersController")->ChildCount(), 9);
  EXPECT_EQ(drive::Require("boardSquaresController")->ChildCount(), 4);
}

TEST_F(SceneryTest, JamIsOneRegionThatShrinksWhenPartOfItIsHit) {
  Play("jam jam / jam jam");
  const auto jam = [](int col, int row) { return Tile("jamBordersController", col, row); };
  EXPECT_EQ(jam(0, 0), "jam_inside");
  // Unlike the frame, jam names the direction in the sprite and leaves the tile unturned.
  EXPECT_EQ(jam(0, 1), "jam_side_top");
  EXPECT_EQ(jam(-1, 0), "jam_side_left");
  EXPECT_EQ(jam(-1, -1), "jam_corner_tr");

  Hit(1, 1, TriggerSource::PowerUp);
  Rest();
  EXPECT_EQ(jam(0, 0), "jam_inner_tr");
  EXPECT_EQ(jam(1, 1), "none");

  Hit(0, 0, TriggerSource::PowerUp);
  Rest();
  EXPECT_EQ(jam(0, 0), "jam_diagonal_down");
}

TEST_F(SceneryTest, WallsAreJoinedWhereTwoOrMoreMeet) {
  // The corner of 0,0 has a wall to its left, one below and one to its right, hence joint_three.
  // At 1,0 two walls run on in a line, and at 2,0 a single wall ends, which needs no joint.
  Play("_ _ _ / _+wall-up+wall-right _+wall-up _+wall-up");
  EXPECT_EQ(Tile("wallConnectorsController", 0, 0), "joint_three 180");
  EXPECT_EQ(Tile("wallConnectorsController", 1, 0), "joint_straight");
  EXPECT_EQ(Tile("wallConnectorsController", 2, 0), "none");

  WallManager::Instance->DecreaseWallBetween(At(1, 0), At(1, 1));
  RunFor(1);
  // The wall to the right of the corner is gone, which leaves the left and the lower one at a
  // right angle.
  EXPECT_EQ(Tile("wallConnectorsController", 0, 0), "joint_corner mirrored");
  EXPECT_EQ(Tile("wallConnectorsController", 1, 0), "none");
  EXPECT_EQ(drive::FindAll("Wall").size(), 3u);

  Play("_+wall-right _ / _+wall-up+wall-right _+wall-up");
  const auto cross = drive::Require("wallConnectorsController")->Get<CornerTilesView>()->TileAt(At(0, 0));
  cross->node->localEuler = {0, 180, 90};
  // With four walls SetBorder picks the sprite and leaves the turn alone, so the value set by hand
  // shows in the result.
  cross->SetBorder();
  EXPECT_EQ(Tile("wallConnectorsController", 0, 0), "joint_four 90 mirrored");
}

TEST_F(SceneryTest, GarlandsAreLinkedOnceAndOnlyWhileBothAreInFront) {
  Play("garland2 garland2+box / garland2 garland");
  const auto garlands = drive::Require("garlandBorderController")->Get<GarlandBorderController>();
  const auto links = garlands->GetBordersFor(At(0, 0));
  // The four garlands make four pairs of neighbours, but the box covers the one at 1,1, which
  // rules out its two pairs. The remaining two both include 0,0.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]->localEuler.z, 0);
  EXPECT_EQ(links[1]->localEuler.z, 90);
  EXPECT_EQ(garlands->node->ChildCount(), 2);

  Hit(1, 0, TriggerSource::PowerUp);
  Rest();
  EXPECT_EQ(garlands->node->ChildCount(), 0);
}

TEST_F(SceneryTest, EveryStageShowsItselfAndThenWhatAHitLeaves) {
  const std::pair<const char*, const char*> families[] = {
      {"box5", "Box5 Box4 Box3 Box2 Box1"},
      {"r+chain2", "Chain2 Chain1"},
      {"coconut3", "Coconut3 Coconut2 Coconut1"},
      {"candle2", "Candle2 Candle1"},
      {"r+icecube2", "IceCube2 IceCube1"},
      {"r+honey6", "Honey6 Honey5 Honey4 Honey3 Honey2 Honey1"},
      {"icecream2", "IceCream2 IceCream1"},
      {"icecreamspecial2", "IceCreamSpecial2 IceCreamSpecial1"},
      {"garland4", "Garland4 Garland3 Garland2 Garland1"},
      {"bowl2", "Bowl2 Bowl1"},
      {"popcorn2", "PopCorn2 PopCorn1"},
      {"_+biscuit3", "Biscuit3 Biscuit2 Biscuit1"},
  };
  for (const auto& [cell, stages] : families) {
    Play(cell);
    // Found once and kept through the hits, so the loop also shows that one object passes through
    // its stages and is despawned by the hit on the last: box5 takes five.
    const auto view = BoardManager::Instance->Match3Roots->GetInChildren<ObstacleView>();
    for (const std::string_view stage : engine::Split(stages)) {
      ASSERT_TRUE(engine::Pool::IsSpawned(view->node)) << stage;
      EXPECT_EQ(BareName(view->defaultSpriteRenderer->sprite), stage);
      EXPECT_EQ(view->defaultSpriteRenderer->node->localScale, engine::Vec3(1)) << stage;
      Hit(0, 0, TriggerSource::PowerUp);
      Rest();
    }
    EXPECT_FALSE(engine::Pool::IsSpawned(view->node)) << cell;
  }
}

TEST_F(SceneryTest, AShakenCandleKeepsItsStage) {
  Play("candle2");
  const auto animator = drive::Require("CandleObstacle")->Get<engine::Animator>();
  animator->Play("ShakeLeft");
  Step(3);
  // The shake moves the same body that shows the stage. The angle below proves that the clip was
  // at work when the sprite was read.
  EXPECT_EQ(Shown("CandleObstacle/Body"), "Candle2");
  EXPECT_GT(drive::Require("CandleObstacle/Body")->localEuler.z, 0);
}

TEST_F(SceneryTest, APooledChainHasItsSecondChainAgain) {
  Build("r b");
  const auto pool = engine::Pool::Of("ChainObstacle");
  const auto chain = pool->Spawn();
  chain->Get<ObstacleView>()->SetObstacleType(ObstacleType::Chain1);
  chain->Get<ObstacleView>()->SetObstacleType(ObstacleType::Chain2);
  // A chain reduced to its first stage has lost the second chain, and setting Chain2 again does
  // not bring it back; that takes a trip through the pool.
  EXPECT_FALSE(drive::Find("SecondChain"));

  engine::Pool::Despawn(chain);
  ASSERT_EQ(pool->Spawn(), chain);
  chain->Get<ObstacleView>()->SetObstacleType(ObstacleType::Chain2);
  EXPECT_TRUE(drive::Find("SecondChain"));
}

TEST_F(SceneryTest, PooledBlocksAndBreadstersAreNotRaisedAgain) {
  constexpr char level[] = "breadsterdouble cupcake:1 # / _ # #";
  Play(level);
  const auto tray = drive::Require("CupcakeBlock");
  const std::vector<int> trayOrders = OrdersOf("CupcakeBlock");
  const std::vector<int> breadsterOrders = OrdersOf("BreadsterDoubleObstacle");

  // Cleared while the tray slides away, in front of everything.
  Hit(1, 1, TriggerSource::PowerUp);
  // Long enough for the slide to begin and short enough to catch it unfinished, so the rebuild
  // takes back a tray whose orders are still raised.
  RunFor(0.6);
  Play(level);
  ASSERT_EQ(drive::Require("CupcakeBlock"), tray);
  EXPECT_EQ(OrdersOf("CupcakeBlock"), trayOrders);
  EXPECT_EQ(tray->Position(), WorldPositionOf(At(1, 1)));
  EXPECT_EQ(OrdersOf("BreadsterDoubleObstacle"), breadsterOrders);

  tray->Get<BlockView>()->SetOrderLayer(7, 0);
  // A first argument of 7 puts the tray 7 * 20 = 140 above its usual order.
  EXPECT_EQ(OrdersOf("CupcakeBlock").back(), trayOrders.back() + 140);
}

TEST_F(SceneryTest, ABreadsterKeepsItsOrderUnderACloth) {
  Play("_ breadsterdouble");
  const std::vector<int> orders = OrdersOf("BreadsterDoubleObstacle");
  Play("_ breadsterdouble+cloth:1x1,b,1");
  Hit(1, 0, TriggerSource::TableClothTarget);
  Rest();
  EXPECT_EQ(OrdersOf("BreadsterDoubleObstacle"), orders);
}

TEST_F(SceneryTest, ATableClothCoversItsSquaresAndShowsWhatItWants) {
  Build("cloth:3x2,b,20 # # / # # #");
  const auto collider = drive::Require("TableClothBlock")->Get<engine::BoxCollider>();
  // Measured from the cloth's own square at the top left, 0,1: the middle of its three columns is
  // 1 to the right, and that of its two rows half a square down.
  EXPECT_EQ(engine::Vec2(collider->center), engine::Vec2(1, -0.5f));
  EXPECT_EQ(engine::Vec2(collider->size), engine::Vec2(3, 2));
  const engine::Bounds cloth = drive::Require("baseRenderer")->Get<engine::SpriteRenderer>()->WorldBounds();
  // Half a square plus the 0.05 by which the cloth hangs over its squares.
  EXPECT_NEAR(cloth.min.x, WorldPositionOf(At(0, 0)).x - 0.55f, 1e-4);
  EXPECT_NEAR(cloth.max.y, WorldPositionOf(At(0, 1)).y + 0.55f, 1e-4);
  EXPECT_EQ(Shown("TableClothBlock/targetView"), "color2");
  EXPECT_EQ(drive::TextOf("TableClothBlock/amountText"), "20");
}

TEST_F(SceneryTest, AGeneratorShowsItsFirstThreeKindsAndAnimatesOnlyThose) {
  // Six entries come down to three thumbnails: the second bomb is a duplicate, r and icecream get
  // no place, and the bomb and the plane come before the coconut although the list starts with it.
  Build("pattern p generator coconut2 r bomb icecream bomb plane\ngrid\nr+spawn:p");
  const auto generator = drive::Require("Generator");
  const auto slots = generator->FindDeep("Three")->Children();
  EXPECT_EQ(slots[0]->Child(0)->name, "BombThumbnail");
  EXPECT_EQ(slots[1]->Child(0)->name, "PlaneThumbnail");
  EXPECT_EQ(slots[2]->Child(0)->name, "Coconut2Thumbnail");
  EXPECT_EQ(OrdersOf("PlaneThumbnail")[0], OrdersOf("BombThumbnail")[0] + 5);

  const auto animator = generator->Get<engine::Animator>();
  // An ice cream is in the pattern but not among the thumbnails, so spawning it must not start the
  // action.
  generator->Get<GeneratorController>()->AnimateSpawn(DropType::Color1, {ObstacleType::IceCream1});
  EXPECT_FALSE(animator->IsIn("Generator_Action"));
  generator->Get<GeneratorController>()->AnimateSpawn(DropType::Color1, {ObstacleType::Coconut2});
  EXPECT_TRUE(animator->IsIn("Generator_Action"));
  EXPECT_FALSE(slots[2]->Child(0)->IsActive());
  RunFor(1);
  EXPECT_EQ(drive::FindAll("Coconut2Thumbnail"), std::vector{slots[2]->Child(0)});

  Build("pattern p generator cup\ngrid\nr+spawn:p");
  EXPECT_EQ(drive::Require("Generator")->GetAllInChildren<GeneratorThumbnailComponent>(true).size(), 1u);
}

TEST_F(SceneryTest, AFreedGnomeRisesOverTheBoardAndComesBackLyingDown) {
  constexpr char level[] = "goal gnome 2\ngrid\n_+biscuit+gnome:2x1h _+biscuit";
  Play(level);
  // Kept across both levels: after the second Play it shows whether the reused gnome went back to
  // its layer and its lying width.
  const auto sprite = drive::Require("Gnome")->Get<GnomeView>()->activeSprite;
  const engine::Bounds lying = sprite->WorldBounds();
  EXPECT_NEAR(lying.min.x, WorldPositionOf(At(0, 0)).x - 0.5f, 0.01);
  EXPECT_NEAR(lying.max.x, WorldPositionOf(At(1, 0)).x + 0.5f, 0.01);

  Hit(0, 0, TriggerSource::PowerUp);
  Hit(1, 0, TriggerSource::PowerUp);
  RunFor(0.5);
  EXPECT_EQ(sprite->sorting.layer, "Match3.UI");
  EXPECT_EQ(sprite->sorting.order, 10101);
  Rest();
  EXPECT_EQ(Collected(TargetType::Gnome), 1);

  Play(level);
  EXPECT_EQ(sprite->sorting.layer, "Match3.Board");
  EXPECT_NEAR(sprite->WorldBounds().Size().x, lying.Size().x, 0.01);
}

TEST_F(SceneryTest, TheMaskOpensOnTheActiveArea) {
  Play("area 0,0..1,1\narea 0,2..1,3\ngrid\nr b / b r / r b / b r");
  const auto image = drive::Require("maskImage")->Get<engine::Image>();
  const auto windowInWorld = [&] {
    // The cut-out is kept in fractions of the image, so it is scaled by the image's size: on an
    // image from -5 to 5, a maximum of 0.6 lies at -5 + 0.6 * 10 = 1.
    const engine::Rect whole = image->rect->WorldRect();
    return engine::Rect{whole.min + image->cutOut->min * whole.Size(),
                        whole.min + image->cutOut->max * whole.Size()};
  };
  // Only the edge that faces the other area is closed.
  EXPECT_EQ(image->cutOut->min, engine::Vec2(0));
  EXPECT_EQ(image->cutOut->max.x, 1);
  // The window ends 0.1 beyond the squares of row 1, whose border is 0.5 from their centres.
  EXPECT_NEAR(windowInWorld().max.y, WorldPositionOf(At(1, 1)).y + 0.6f, 1e-3);

  engine::Screen::Resize(2520, 1080);
  EXPECT_NEAR(image->rect->ScreenRect().Size().x, 2520, 1);
  EXPECT_NEAR(windowInWorld().max.y, WorldPositionOf(At(1, 1)).y + 0.6f, 1e-3);

  BoardManager::Instance->boardAreaMaskController->InitMasks(true, false);
  RunFor(0.2);
  EXPECT_NEAR(windowInWorld().min.x, WorldPositionOf(At(0, 0)).x - 0.9f, 1e-3);

  Play("r b");
  EXPECT_FALSE(drive::Find("maskImage"));
}

// A developer's overlay over the squares is made only once they turn it on, for every square, as a level has
// dozens of squares and the overlay is most of what each one would build; it then marks a square's state.
TEST_F(SceneryTest, TheSquaresOverlayIsMadeOnlyOnceADeveloperTurnsItOn) {
  options.isDevelopment = true;
  Play("r b g / b _ r");
  const auto overlays = [] {
    std::vector<engine::Ref<SquareDebugView>> found;
    BoardManager::Instance->ForEachSquareView([&](SquareView& view) {
      if (const auto overlay = view.node->GetInChildren<SquareDebugView>(true)) found.push_back(overlay);
    });
    return found;
  };
  EXPECT_TRUE(overlays().empty());

  DebugManager::Instance->ToggleSquareDebug();
  RunFor(0.1);
  // The empty square gets an overlay as well, so the count is that of the squares, 3 * 2 = 6.
  ASSERT_EQ(overlays().size(), 6);
  for (const auto& overlay : overlays()) EXPECT_TRUE(overlay->IsActiveAndEnabled());
  EXPECT_EQ(drive::FindAll("DebugMarks").size(), 6);
  EXPECT_EQ(drive::FindAll("DebugMarks/Drop").size(), 5);  // the empty square holds none

  DebugManager::Instance->ToggleSquareDebug();
  RunFor(0.1);
  for (const auto& overlay : overlays()) EXPECT_FALSE(overlay->IsEnabled());
  EXPECT_TRUE(drive::FindAll("DebugMarks").empty());
}

}  // namespace
