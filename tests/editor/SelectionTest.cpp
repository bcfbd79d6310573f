// The rectangle pointer of the editor's grid, worked with the mouse and the keys as a designer works it.
#include <gmock/gmock.h>

#include "app/loading/LoadingManager.h"
#include "editor/content/Level.h"
#include "editor/model/EditorLevel.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/input/Input.h"
#include "tests/app/AppTest.h"

namespace {

using namespace Match3Editor;
using engine::Input;
using engine::KeyFor;
using engine::MouseButton;
using Match3::SquareType;
using testing::ElementsAre;

// A 5 by 5 level whose column 1 is holes, in the editor with the square tool and the rectangle chosen.
class SelectionTest : public AppTest {
 protected:
  void SetUp() override {
    Match3::LevelData data = LevelConversion::NewLevelData(5, 5);
    for (Match3::SquareData& square : data.squares) {
      if (square.x == 1) square.squareType = SquareType::None;
    }
    Boot();
    const engine::Inject<quimbrell::LoadingManager> loading;
    ASSERT_TRUE(RunUntil([&] { return !loading->IsLoading(); }));
    loading->Load(quimbrell::SceneNames::Match3Editor);
    ASSERT_TRUE(RunUntil([&] { return ServiceLocator::Instance && !loading->IsLoading(); }, 60));
    const engine::Ref<ServiceLocator> first = ServiceLocator::Instance;
    Level level;
    level.data = std::move(data);
    first->EditorLevelManager->New(std::move(level), false);
    ASSERT_TRUE(RunUntil(
        [&] {
          return ServiceLocator::Instance && ServiceLocator::Instance != first && !loading->IsLoading() &&
                 ServiceLocator::Instance->Board->HasGrid();
        },
        60));
    RunFor(0.5);
    locator = ServiceLocator::Instance;
    const auto& entries = locator->EditorLevelManager->Editor().palette.entries;
    const auto square = std::ranges::find(entries, std::string("Square"),
                                          [](const PaletteEntry& entry) { return entry.tool.Name; });
    ASSERT_NE(square, entries.end());
    locator->ToolManager->ClickTool(int(square - entries.begin()));
    Strike('2');
    ASSERT_EQ(locator->ToolManager->GetPointerType(), PointerType::Rectangle);
    ASSERT_THAT(HolesOfColumn1(), ElementsAre(0, 1, 2, 3, 4));
  }

  Board& GetBoard() const { return locator->EditorLevelManager->Editor().board; }

  // The rows of column 1 that are holes.
  std::vector<int> HolesOfColumn1() const {
    std::vector<int> rows;
    for (int y = 0; y < 5; ++y) {
      if (GetBoard().GetSquareType(1, y) == SquareType::None) rows.push_back(y);
    }
    return rows;
  }

  void Strike(char key) {
    Input::Post(engine::KeyChanged{KeyFor(key), true});
    Step();
    Input::Post(engine::KeyChanged{KeyFor(key), false});
    Step();
  }

  // Presses the left button on one square and moves to another, holding it.
  void DragOver(int fromX, int fromY, int toX, int toY) {
    const engine::Vec2 from = locator->Board->ScreenCentreOf(fromX, fromY);
    const engine::Vec2 to = locator->Board->ScreenCentreOf(toX, toY);
    Input::Post(engine::MouseMoved{from});
    Step();
    Input::Post(engine::ButtonChanged{MouseButton::Left, true});
    Step();
    for (int frame = 1; frame <= 8; ++frame) {
      Input::Post(engine::MouseMoved{from + (to - from) * (float(frame) / 8)});
      Step();
    }
  }

  void LetGo() {
    Input::Post(engine::ButtonChanged{MouseButton::Left, false});
    Step(2);
  }

  engine::Ref<ServiceLocator> locator;
};

// A drag that another pointer's key cuts short paints nothing. Its previews stayed on the squares, where the
// square tool's made holes read as Base squares, and choosing the rectangle again later applied the old drag
// at once, with no button pressed. Only the square that the pen is then held over becomes a Base one.
TEST_F(SelectionTest, ADragCutShortByAnotherPointerPaintsNothing) {
  DragOver(1, 0, 1, 3);
  Strike('1');
  EXPECT_EQ(locator->ToolManager->GetPointerType(), PointerType::Pen);
  LetGo();
  EXPECT_THAT(HolesOfColumn1(), ElementsAre(0, 1, 2, 4)) << "the pen paints the square it is held over";

  Strike('2');
  Step(3);
  EXPECT_EQ(locator->ToolManager->GetPointerType(), PointerType::Rectangle);
  EXPECT_THAT(HolesOfColumn1(), ElementsAre(0, 1, 2, 4));
  const Match3::LevelData built = locator->EditorLevelManager->GenerateLevel();
  EXPECT_EQ(std::ranges::count(built.squares, SquareType::None, &Match3::SquareData::squareType), 4);
}

// A tool of another layer chosen during a drag, by its group's key, takes back the previews of the tool
// before it: the square tool's, left on the holes, made them read as Base squares. The drag then paints the
// new tool, the drops' first, and the holes stay holes.
TEST_F(SelectionTest, AToolChosenDuringADragTakesBackThePreviewsOfTheOneBefore) {
  DragOver(1, 0, 1, 3);
  Strike('w');
  ASSERT_EQ(locator->ToolManager->CurrentTool().DropType, Match3::DropType::Color1);
  LetGo();
  EXPECT_THAT(HolesOfColumn1(), ElementsAre(0, 1, 2, 3, 4));
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(GetBoard().TryGetSquare(1, y)->GetSquareData().drop.dropType, Match3::DropType::Color1) << y;
    for (const auto& [layer, item] : GetBoard().TryGetSquare(1, y)->Items.GetItems())
      EXPECT_FALSE(item->IsPreviewing()) << y << " " << engine::EnumName(layer);
  }
}

}  // namespace
