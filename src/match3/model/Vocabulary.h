#pragma once

#include "engine/base/Enum.h"

namespace NimbCore {
class NimbManager;
}

// The closed sets of values that the whole board shares. Level files store the numbers, and views build
// animator states from the names, so neither may change.
namespace Match3 {

// CookieAnimal1 is the teacup. RandomColor stands only in level files, for a colour yet to be drawn.
ENGINE_ENUM(DropType, None, Color1, Color2, Color3, Color4, Color5, Color6, CookieAnimal1 = 25,
            RandomColor = 50, Bomb = 100, FireworkHorizontal = 200, FireworkVertical = 300, Rainbow = 400,
            Plane = 500, Almond = 700);

// The members of a family differ only in the last digit. Biscuit is the ice over gnomes.
ENGINE_ENUM(ObstacleType, None, BlockPlaceholder,                       //
            Biscuit1 = 51, Biscuit2, Biscuit3,                          //
            Box1 = 101, Box2, Box3, Box4, Box5,                         //
            Chain1 = 151, Chain2,                                       //
            Coconut1 = 201, Coconut2, Coconut3,                         //
            Candle1 = 301, Candle2,                                     //
            IceCube1 = 401, IceCube2,                                   //
            BreadsterDouble1 = 451, BreadsterDouble2, BreadsterSingle,  //
            Honey1 = 501, Honey2, Honey3, Honey4, Honey5, Honey6,       //
            IceCream1 = 551, IceCream2,                                 //
            WallLeft = 601, WallRight, WallUp, WallDown,                //
            Jam1 = 651,                                                 //
            Carpet1 = 701,                                              //
            Garland1 = 751, Garland2, Garland3, Garland4,               //
            IceCreamSpecial1 = 851, IceCreamSpecial2,                   //
            Bowl1 = 901, Bowl2,                                         //
            PiggyBank1 = 951,                                           //
            Chest1 = 1001, Chest2, Chest3,                              //
            PopCorn1 = 1051, PopCorn2);

// The kind of a goal. One that counts drops has their DropType's number; Firework counts both directions.
ENGINE_ENUM(TargetType, None, Color1, Color2, Color3, Color4, Color5, Color6, CookieAnimal1 = 25,
            AnyCookie = 29, Gnome = 30, Bomb = 100, Firework = 200, Rainbow = 400, Plane = 500,
            AnyPowerUp = 600, Almond = 700, Box = 1000, Biscuit = 1500, Chain = 2000, Candle = 2300,
            Coconut = 2400, IceCube = 2500, Breadster = 2600, Cupcake = 2700, Honey = 2800, IceCream = 2900,
            IceCreamSpecial = 2901, Jam = 3000, Carpet = 3100, Smoothie = 3200, Pie = 3400, Bowl = 3500,
            PopCorn = 3600);

ENGINE_ENUM(BlockType, None, CupcakeBlock, SmoothieBlock, TableClothBlock, PieBlock, IceCreamMachineBlock);
ENGINE_ENUM(GnomeType, None, Gnome2x1H, Gnome2x1V, Gnome3x1H, Gnome3x1V, Gnome5x2H, Gnome5x2V);
// None is a hole in the board, or part of the ring around it.
ENGINE_ENUM(SquareType, None, Base);
ENGINE_ENUM(SpawnPatternType, Loop, Shuffle, Once, ShuffleFirst);
ENGINE_ENUM(TutorialType, None, Swap, DoubleClick, ClickToContinue, Hammer, RainbowHammer, Temporary,
            SwapHint, DoubleClickHint);

ENGINE_ENUM(LevelType, Master, Test, QA, Tip);
ENGINE_ENUM(LevelDifficultyType, NormalLevel, HardLevel, SuperHardLevel);
// Flags: the player's test group, or the groups that a variant of a level is meant for.
ENGINE_ENUM(TestGroup, None, A = 1, B = 2, C = 4, D = 8, AB = 3, CD = 12, ABC = 7, ABCD = 15);

// The cause of a hit.
ENGINE_ENUM(TriggerSource, PowerUp, Neighbor, Hammer, Match, Merge, DropDestroy, TableClothTarget);
// Pass: nothing here takes the hit, so it goes on. Deny: something is here, and refuses it.
ENGINE_ENUM(TriggerResult, Pass, Hit, Deny);

constexpr bool IsColor(DropType type) { return type >= DropType::Color1 && type <= DropType::Color6; }

constexpr bool IsPowerUp(DropType type) {
  using enum DropType;
  return type == Bomb || type == FireworkHorizontal || type == FireworkVertical || type == Rainbow ||
         type == Plane;
}

namespace ObstacleTypeExtansions {

// The first member of the type's family.
constexpr ObstacleType GetBaseType(ObstacleType type) {
  const int value = static_cast<int>(type);
  return value == 0 ? type : static_cast<ObstacleType>(value - value % 10 + 1);
}

constexpr bool IsWall(ObstacleType type) {
  return type >= ObstacleType::WallLeft && type <= ObstacleType::WallDown;
}

}  // namespace ObstacleTypeExtansions

using ObstacleTypeExtansions::GetBaseType;

namespace TestGroupUtility {

// Empty unless the text is exactly a member's name.
std::optional<TestGroup> FromString(std::string_view text);
TestGroup GetActiveTestGroup(NimbCore::NimbManager& nimbManager);

}  // namespace TestGroupUtility

}  // namespace Match3
