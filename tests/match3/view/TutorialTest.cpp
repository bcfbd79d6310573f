/*
 * Plays scripted tutorials on small levels and checks which input a step lets through, when it
 * gives way to the next and where its bubble lies on the screen. A level comes from text that
 * holds the steps, Teach builds it and starts them, and gestures carry them on. The layout tests
 * walk through the first level's three steps and run a check at each. Those that change the
 * screen's size hold an object that puts it back when the test ends.
 */
#include "core/localization/LocalizationManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/level/LevelText.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "tests/drive/Gestures.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using namespace quimbrell;

class TutorialTest : public BoardTest {
 protected:
  // Both rows have a swap to make, at column 2 to 3; the plane is at 5,0.
  static LevelData Level(std::string_view steps) {
    // With columns 2 and 3 exchanged, row 1 begins r r r and row 0 begins g g g. The 9 moves are
    // what the tests compare with MovesLeft.
    return LevelText::Parse(
               fmt::format("moves 9\ngoal o 99\n{}\ngrid\n r r b r y g\n g g y g b plane", steps))
        .data;
  }
  void Teach(const LevelData& level) {
    Build(level);
    RunFor(1);
    // The steps are started by hand once the board has had a second to settle, and get 0.3 seconds
    // to appear before a test acts.
    Tutorials().StartTutorials();
    RunFor(0.3);
  }
  static Match3TutorialManager& Tutorials() { return *Match3TutorialManager::Instance; }
  static bool IsShown(std::string_view name) { return !!drive::Find(name); }

  // The first level's board and its steps: a swap with the squares round it lit, the goals, and the moves
  // while the player plays on.
  static LevelData FirstLevel(std::string_view swap = "ui.ok", std::string_view goals = "ui.ok",
                              std::string_view moves = "ui.ok") {
    // The three texts fill the {} marks in the order of the steps. The squares named after show
    // are repeated in the test of the narrower sizes, so the two must change together.
    return LevelText::Parse(fmt::format(R"(moves 19
goal r 24  y 24
tutorial swap from 3,3 to 3,2 show 2,2..4,2 show 3,3 bubble 125,400 text {}
tutorial click-to-continue goals bubble 125,200 text {}
tutorial temporary moves bubble 125,-400 text {}
grid
  . r b y g r .
  y g r b y g r
  b y g r b y g
  r b r g r y b
  g r y b y b r
  . y g r g b .)",
                                        swap, goals, moves))
        .data;
  }
  static engine::Rect ScreenRectOf(std::string_view name) {
    // Layout is brought up to date first, as a rectangle read after a new size or text could be
    // stale.
    engine::RectTransform::LayoutNow();
    return drive::Require(name)->Get<engine::RectTransform>()->ScreenRect();
  }
  static engine::Rect SquareOnScreen(SquarePosition square) {
    const engine::Vec2 a = engine::Camera::Main()->WorldToScreen(WorldPositionOf(square) - 0.5f);
    const engine::Vec2 b = engine::Camera::Main()->WorldToScreen(WorldPositionOf(square) + 0.5f);
    // Sorted again after projection, so that min is the smaller on both axes whichever way the
    // screen's axes run.
    return {glm::min(a, b), glm::max(a, b)};
  }
  static bool Apart(const engine::Rect& a, const engine::Rect& b) {
    // Rectangles that share an edge are apart: one ending at x = 100 and one starting there do not
    // overlap.
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
  }
  static std::string Describe(const engine::Rect& r) {
    return fmt::format("{},{}..{},{}", r.min.x, r.min.y, r.max.x, r.max.y);
  }
  // Plays the first level's swap and taps its goals' bubble on, checking each step where it shows.
  void WalkTheFirstSteps(const std::function<void(const char* step)>& check,
                         const LevelData& level = FirstLevel()) {
    Teach(level);
    RunFor(1);
    check("the swap");
    Swipe(3, 3, 3, 2);
    Rest();
    RunFor(1);
    // A failed ASSERT leaves only this helper, so the later checks are not run but the caller goes
    // on.
    ASSERT_TRUE(Tutorials().HasTutorial());
    RunFor(1);
    check("the goals");
    // The goals step waits for this tap, as the swap step waited for its swipe. The last step is
    // checked but not finished.
    drive::Tap("tutorialBubbleController");
    RunFor(1);
    ASSERT_TRUE(Tutorials().HasTutorial());
    RunFor(1);
    check("the moves");
  }
};

TEST_F(TutorialTest, AGuidedStepAcceptsOnlyItsOwnMove) {
  Teach(Level("tutorial swap from 3,1 to 2,1 text ui.ok\ntutorial double-click from 5,0 text ui.ok"));
  // Both moves are possible on this board, yet neither is the one the step asks for, so no move is
  // spent.
  Swipe(3, 0, 2, 0);
  DoubleTap(5, 0);
  Rest();
  EXPECT_EQ(MovesLeft(), 9);

  // The step names 3,1 to 2,1, and the swipe runs the other way: the pair counts, not the
  // direction.
  Swipe(2, 1, 3, 1);
  Rest();
  // This swap is refused again, now by the double-click step, so one move is gone and not two.
  Swipe(3, 0, 2, 0);
  Rest();
  EXPECT_EQ(MovesLeft(), 8);
  EXPECT_TRUE(IsShown("tutorialDoubleClickHandController/image"));

  DoubleTap(5, 0);
  Rest();
  EXPECT_EQ(MovesLeft(), 7);
  EXPECT_FALSE(Tutorials().HasTutorial());
  EXPECT_FALSE(IsShown("tutorialFade"));
}

TEST_F(TutorialTest, ABubbleKeepsOffTheBoardWhereThereIsRoomOnTheScreen) {
  // Both ask for the middle of the board; the second lights all of it.
  for (const char* kind : {"temporary", "click-to-continue show 0,0..5,1"}) {
    SCOPED_TRACE(kind);
    Teach(Level(fmt::format("tutorial {} bubble 0,0 text ui.ok", kind)));
    const engine::Rect bubble =
        drive::Find("tutorialBubbleController")->Get<engine::RectTransform>()->ScreenRect();
    for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) {
      const engine::Vec2 a = engine::Camera::Main()->WorldToScreen(WorldPositionOf(square->pos) - 0.5f);
      const engine::Vec2 b = engine::Camera::Main()->WorldToScreen(WorldPositionOf(square->pos) + 0.5f);
      const engine::Vec2 least = glm::min(a, b);
      const engine::Vec2 most = glm::max(a, b);
      EXPECT_TRUE(bubble.max.x <= least.x || most.x <= bubble.min.x || bubble.max.y <= least.y ||
                  most.y <= bubble.min.y)
          << square->pos.col << "," << square->pos.row;
    }
  }
}

TEST_F(TutorialTest, OnAWideScreenTheFirstStepsCoverNoPanelAndLightTheGoalsFromJustAboveThem) {
  const engine::Vec2 before = engine::Screen::Size();
  // A shared_ptr to null still calls its deleter when the scope ends, so the old size comes back
  // however the test is left.
  const std::shared_ptr<void> restore(
      nullptr, [before](void*) { engine::Screen::Resize(int(before.x), int(before.y)); });
  engine::Screen::Resize(2520, 1080);
  WalkTheFirstSteps([&](const char* step) {
    SCOPED_TRACE(step);
    const engine::Rect bubble = ScreenRectOf("tutorialBubbleController");
    for (const char* panel : {"GoalsPanel", "levelNameView", "moveLimitView", "hammerButton",
                              "rainbowHammerButton", "SettingsButton"}) {
      EXPECT_TRUE(Apart(bubble, ScreenRectOf(panel)))
          << panel << " at " << Describe(ScreenRectOf(panel)) << "; the bubble at " << Describe(bubble);
    }
    if (std::string_view(step) == "the goals") {
      // The column stays dark above the goals and their ribbon, up to the top of the screen.
      const engine::Rect aboveGoals = ScreenRectOf("leftPanelAboveGoalsFade");
      // Heights count up from the bottom, so the screen's top edge is 1080, and the fade begins 12
      // above the ribbon.
      EXPECT_NEAR(aboveGoals.max.y, 1080, 1);
      EXPECT_NEAR(aboveGoals.min.y, ScreenRectOf("levelNameView").max.y + 12, 1);
    }
  });
}

// Where the screen is too narrow to keep the bubble off every panel, it still leaves the level's ribbon in
// view, and never covers what its step lights: the swap's squares, the goals, or the moves and the whole
// board while the player plays on.
TEST_F(TutorialTest, AtTheNarrowerSizesTheFirstStepsCoverNeitherTheRibbonNorWhatTheyLight) {
  const engine::Vec2 before = engine::Screen::Size();
  const std::shared_ptr<void> restore(
      nullptr, [before](void*) { engine::Screen::Resize(int(before.x), int(before.y)); });
  for (const auto [width, height] : {std::pair(1280, 720), {1024, 768}}) {
    SCOPED_TRACE(fmt::format("{}x{}", width, height));
    engine::Screen::Resize(width, height);
    WalkTheFirstSteps([&](const char* step) {
      SCOPED_TRACE(step);
      const engine::Rect bubble = ScreenRectOf("tutorialBubbleController");
      EXPECT_GE(bubble.min.x, 0);
      EXPECT_GE(bubble.min.y, 0);
      EXPECT_LE(bubble.max.x, width);
      EXPECT_LE(bubble.max.y, height);
      const std::string_view name(step);
      // GoalsPanel and moveLimitView join in the steps that light them; in the others the bubble
      // may cover them at these sizes.
      std::vector<const char*> panels{"levelNameView", "hammerButton", "rainbowHammerButton",
                                      "SettingsButton"};
      if (name == "the goals") panels.push_back("GoalsPanel");
      if (name == "the moves") panels.push_back("moveLimitView");
      for (const char* panel : panels) {
        EXPECT_TRUE(Apart(bubble, ScreenRectOf(panel)))
            << panel << " at " << Describe(ScreenRectOf(panel)) << "; the bubble at " << Describe(bubble);
      }
      std::vector<SquarePosition> lit;
      if (name == "the swap") {
        for (const int col : {2, 3, 4}) lit.push_back(SquarePosition::New(col, 2));
        lit.push_back(SquarePosition::New(3, 3));
      } else if (name == "the moves") {
        for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) {
          if (square->type != SquareType::None) lit.push_back(square->pos);
        }
      }
      for (const SquarePosition square : lit) {
        EXPECT_TRUE(Apart(bubble, SquareOnScreen(square)))
            << square.col << "," << square.row << "; the bubble at " << Describe(bubble);
      }
    });
  }
}

// The first steps' texts end on no line of two characters or fewer in Chinese, or of one word in English, at
// any of the sizes: the goals' in the bubble's full shape, the moves' in its narrowest.
TEST_F(TutorialTest, TheFirstStepsLeaveNoWordAloneOnTheLastLine) {
  const engine::Vec2 before = engine::Screen::Size();
  const std::shared_ptr<void> restore(nullptr, [this, before](void*) {
    engine::Screen::Resize(int(before.x), int(before.y));
    Get<LocalizationManager>()->ChangeLanguage("en");
  });
  // Real texts take the place of "ui.ok" here, since their line breaks are what is tested.
  const LevelData level =
      FirstLevel("puzzle.tutorial.swap", "puzzle.tutorial.goals", "puzzle.tutorial.moves");
  // The game starts with the first level.
  Teach(level);
  for (const auto [width, height] : {std::pair(1280, 720), {1024, 768}, {2520, 1080}}) {
    engine::Screen::Resize(width, height);
    for (const std::string language : {"zh", "en"}) {
      Get<LocalizationManager>()->ChangeLanguage(language);
      RunFor(0.5);
      WalkTheFirstSteps(
          [&](const char* step) {
            SCOPED_TRACE(fmt::format("{} at {}x{} in {}", step, width, height, language));
            engine::RectTransform::LayoutNow();
            std::optional<float> line;
            int visible = 0, words = 0;
            bool inWord = false;
            // The counts start again whenever the pen moves to another line, so after the loop
            // they describe the last one. For "Tap the" followed by "ball now" they end at 7
            // visible letters and 2 words.
            for (const engine::Letter& letter : drive::Require("infoText")->Get<engine::Label>()->Letters()) {
              if (line != letter.pen.y) {
                line = letter.pen.y;
                visible = words = 0;
                inWord = false;
              }
              if (letter.IsVisible()) ++visible;
              // A word is counted at its first visible letter after a gap or a line's start.
              if (letter.IsVisible() && !inWord) ++words;
              inWord = letter.IsVisible();
            }
            ASSERT_TRUE(line);
            if (language == "zh") {
              // Chinese puts no gaps between words, so a whole line could count as one word;
              // characters are counted instead.
              EXPECT_GT(visible, 2);
            } else {
              EXPECT_GT(words, 1);
            }
          },
          level);
    }
  }
}

TEST_F(TutorialTest, AStepReportsOnceAndLeavesTheNextAlone) {
  for (const char* kind : {"temporary", "swap-hint", "double-click-hint"}) {
    SCOPED_TRACE(kind);
    Teach(Level(
        fmt::format("tutorial {} from 3,1 to 2,1 text ui.ok\ntutorial click-to-continue text ui.ok", kind)));
    // Held here because the manager moves on to the next step while the old one goes on being
    // called.
    const auto step = Tutorials().activeTutorial;
    step->OnBoardSwapAction();
    RunFor(0.1);
    // The swap has already ended this step. A second report, from the click or from the step's own
    // time running out, would end the click-to-continue step, which the checks below expect to be
    // still in force.
    step->OnBoardClickAction();
    RunFor(5);
    EXPECT_FALSE(Tutorials().IsSwapActionAllowed(At(2, 1), At(3, 1)));
    EXPECT_FALSE(IsShown("tutorialSwapHandController/image") ||
                 IsShown("tutorialDoubleClickHandController/image"));

    drive::Tap("tutorialBubbleController");
    EXPECT_FALSE(Tutorials().HasTutorial());
  }
}

TEST_F(TutorialTest, StepsOfNoKnownKindAreLeftOutAndOldHandsSeeNone) {
  LevelData level = Level("tutorial temporary text ui.ok");
  // A default step and one of type 99 stand before the good one, so a manager that stopped at the
  // first bad step would show nothing.
  level.tutorials.insert(level.tutorials.begin(),
                         {TutorialData(), TutorialData{static_cast<TutorialType>(99)}});
  Teach(level);
  EXPECT_TRUE(Tutorials().HasTutorial());
  RunFor(4.1);
  EXPECT_FALSE(Tutorials().HasTutorial());

  Teach(Level("tutorials-until 1\ntutorial click-to-continue text ui.ok"));
  // The same kind of step refuses this swap in the test above, so here it has not been started.
  EXPECT_TRUE(Tutorials().IsSwapActionAllowed(At(2, 1), At(3, 1)));
}

TEST_F(TutorialTest, TheHammerStepWantsItsButtonThenItsSquareAndShowsOnlyOnce) {
  options.backend.overrides = R"({"starterSections":{"Inventory":{"bs":{"4":1}},"Unlock":{"ubo":[4]}}})";
  const LevelData level = Level("tutorial hammer from 2,1 arrow 2,1 show 2,1 text ui.ok");
  Teach(level);
  EXPECT_FALSE(Tutorials().IsClickActionAllowed(At(2, 1)));
  drive::Tap("hammerButton");
  RunFor(0.5);
  // Column 1 is the wrong square: its tap leaves the count at 1, as the second pass checks before
  // it taps column 2, the right one.
  for (const int col : {1, 2}) {
    EXPECT_EQ(Get<InventoryManager>()->GetValue(BoosterType::Hammer), 1);
    drive::TapAt(engine::Camera::Main()->WorldToScreen(WorldPositionOf(At(col, 1))));
    RunFor(2);
  }
  EXPECT_EQ(Board(), Grid("r r _ r y g / g g y g b plane"));
  EXPECT_FALSE(Tutorials().HasTutorial());

  Teach(level);
  // The step stays done when the same level is built again.
  EXPECT_FALSE(Tutorials().HasTutorial());
}

}  // namespace
}  // namespace Match3
