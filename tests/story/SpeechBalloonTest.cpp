/*
 * Puts two characters on a cafe floor under a fixed camera and drives their speech balloons: how
 * long a line lasts, when its callback runs, who may speak, and where the balloon stands. Tests
 * move a character, step some frames so that the layout catches up, then compare the balloon's
 * modes, scale and rectangle with the screen. The speaking character and the screen's size are
 * shared between balloons, so a line is hidden before another speaker's turn and a changed size is
 * put back. The last two tests look at the catalogue of lines instead.
 */
#include "characters/character/Character.h"
#include "engine/content/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "story/balloons/SpeechBalloon.h"
#include "story/balloons/SpeechManager.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "tests/characters/CafeTest.h"

namespace quimbrell {
namespace {

// SetUp looks the collection up as "BalloonCutscenes", and the tests fetch its cutscenes as
// "speech" and "conclusion", so these names have to change together.
constexpr char cutscenes[] = R"(
  <CutsceneDataCollection name="BalloonCutscenes"><Cutscenes>
    <Cutscene id="1" name="speech">
      <data><C id="1" commandName="CharacterSpeech"><parameters><entry key="BubbleName" value="rez_click_busy"/></parameters></C></data>
    </Cutscene>
    <Cutscene id="2" name="conclusion"><data><C id="1" commandName="MakeMatch3Conclusion"/></data></Cutscene>
  </Cutscenes></CutsceneDataCollection>)";

class SpeechBalloonTest : public CafeTest {
 protected:
  void SetUp() override {
    Start<SpeechManager, CutsceneDataManager, Match3ResultTracker, TipManager>();
    Open(R"(<Camera name="Main Camera" euler="30 -45 0" size="5"/><Canvas name="DialogCanvas" order="20"/>)",
         cutscenes);
    // The collection comes from the XML handed to Open, so Open has to run before this lookup.
    engine::Container::Current()->Resolve<CutsceneDataManager>()->SetCollection(
        engine::Assets::Find<CutsceneDataCollection>("BalloonCutscenes"));
    rez = Create("Rez");
    mira = Create("Mira");
    rez->SetPosition({0, 0, 0});
    mira->SetPosition({1, 0, 1});
    Step();
  }

  // A place on the floor that the camera shows at that fraction of the screen's width and height.
  engine::Vec3 FloorAt(float x, float y) {
    const auto camera = engine::Camera::Main();
    const engine::Vec2 size = engine::Screen::Size();
    engine::Vec3 best{0};
    float nearest = 1e9f;
    // A plain search instead of inverting the projection: points 0.05 apart on a square from -12
    // to 12 are projected, and the nearest in pixels wins. On a 1280 by 720 screen, (0.5, 0.45)
    // aims at pixel (640, 324). The result belongs to the current screen size, so call this after
    // a resize. A spot outside the square gives the closest point found, not an error.
    for (float u = -12; u <= 12; u += 0.05f) {
      for (float v = -12; v <= 12; v += 0.05f) {
        const engine::Vec3 point{u, 0, v};
        const float distance = glm::length(camera->WorldToScreen(point) - engine::Vec2(x, y) * size);
        if (distance < nearest) nearest = distance, best = point;
      }
    }
    return best;
  }

  engine::Ref<Character> rez, mira;
};

TEST_F(SpeechBalloonTest, ABalloonGrowsInStaysItsTimeAndCallsBackOnce) {
  const auto balloon = rez->SpeechBalloon;
  ASSERT_TRUE(balloon);
  EXPECT_FALSE(mira->Customer);
  EXPECT_FALSE(balloon->node->IsActiveSelf());
  // A count rather than a flag, so that a callback run twice would show.
  int calls = 0;
  balloon->Show("Hello", 1, [&] { ++calls; });
  EXPECT_TRUE(balloon->node->IsActive());
  EXPECT_EQ(SpeechBalloon::SpeakingCharacter, rez);
  // The sign of the scale tells which way the balloon is turned, so only its magnitude is
  // compared. It starts at 0.4 and grows to 1.
  EXPECT_NEAR(std::abs(balloon->Scale().x), 0.4f, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return std::abs(balloon->Scale().x) == 1; }, 0.3));
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(RunUntil([&] { return !balloon->IsShowing(); }, 1.2));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(balloon->node->IsActiveSelf());
  // The scale is back at its starting value, ready for the next line to grow from.
  EXPECT_NEAR(std::abs(balloon->Scale().x), 0.4f, 0.01f);
  EXPECT_FALSE(SpeechBalloon::SpeakingCharacter);

  // Without a duration it stays until hidden; a new line ends the one before first.
  std::vector<std::string> ended;
  balloon->Show("...", 0, [&] { ended.push_back("first"); });
  RunFor(10);
  EXPECT_TRUE(balloon->IsShowing());
  balloon->Show("Next", 0, [&] { ended.push_back("second"); });
  // No frame passes between Show and this check, so the old line's callback has to run inside the
  // call that replaces it.
  EXPECT_EQ(ended, std::vector<std::string>{"first"});
  EXPECT_NEAR(std::abs(balloon->Scale().x), 0.4f, 0.01f);
  // Resetting the character also ends a line without a duration and runs its callback at once. The
  // count from the first line stays at 1, so a finished callback is not kept and run again.
  rez->Reset(true);
  EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(calls, 1);
}

TEST_F(SpeechBalloonTest, OutsideCutscenesOneCharacterSpeaksAtATime) {
  rez->SpeechBalloon->Show("Mine", 0);
  bool refused = false;
  // A refused line still runs its callback at once, so a caller that waits for the end of the line
  // is not left waiting.
  mira->SpeechBalloon->Show("Me too", 0, [&] { refused = true; });
  EXPECT_TRUE(refused);
  EXPECT_FALSE(mira->SpeechBalloon->IsShowing());
  // Hiding gives up the turn; without it the next line would be refused like the one before.
  rez->SpeechBalloon->Hide();
  mira->SpeechBalloon->Show("Now me", 0);
  EXPECT_TRUE(mira->SpeechBalloon->IsShowing());

  // In a cutscene anyone may, and the safe zone is the whole screen.
  const auto cutscenes = Scene<CutsceneManager>();
  // Read before the signal below, because the start of a cutscene changes the zone.
  const engine::Rect zone = rez->SpeechBalloon->SafeZone();
  // No cutscene really plays: an empty one is made the current one, and its start is announced by
  // hand.
  cutscenes->SetCutscene(std::make_shared<Cutscene>("talk", 1));
  engine::Container::Current()->Signals().Fire(CutsceneSignal{.IsStarted = true});
  rez->SpeechBalloon->Show("Both of us", 0);
  EXPECT_TRUE(rez->SpeechBalloon->IsShowing());
  EXPECT_TRUE(mira->SpeechBalloon->IsShowing());
  const engine::Rect whole = rez->SpeechBalloon->SafeZone();
  EXPECT_EQ(whole.min, engine::Vec2(0));
  EXPECT_GT(whole.max.x, zone.max.x);
  EXPECT_LT(whole.min.y, zone.min.y);
}

TEST_F(SpeechBalloonTest, ALongLineWrapsAndTheBalloonTurnsAwayFromTheEdges) {
  const auto balloon = rez->SpeechBalloon;
  balloon->Show("Short", 0);
  Step(20);
  // In the middle of the view there is room on every side, and the balloon stands to the right and
  // above the head.
  EXPECT_TRUE(balloon->IsRightMode());
  EXPECT_TRUE(balloon->IsTopMode());
  const float shortWidth = balloon->node->Get<engine::RectTransform>()->Size().x;
  // Sixty letters without a blank, so the wrapping has to break inside a word.
  balloon->Show(std::string(60, 'w'), 0);
  Step(20);
  const auto text = balloon->Text->node->Get<engine::RectTransform>();
  EXPECT_LE(text->Size().x, SpeechBalloon::MaxTextWidth);
  EXPECT_GT(text->Size().y, balloon->Text->FontSize() * 1.5f);  // more than one line
  EXPECT_GT(balloon->node->Get<engine::RectTransform>()->Size().x, shortWidth);
  balloon->Hide();

  // Just too long for one line: two even lines, not a full one and a word left over.
  std::string words = "word";
  // The line is built by measuring, so the test holds for any font. The loop stops at the first
  // length over the limit, where filling the first line would leave a single word for the second.
  balloon->Text->SetText(words);
  while (balloon->Text->NaturalWidth() <= SpeechBalloon::MaxTextWidth) {
    words += " word";
    balloon->Text->SetText(words);
  }
  balloon->Show(words, 0);
  Step(20);
  EXPECT_GT(text->Size().y, balloon->Text->FontSize() * 1.5f);
  // With a font size of 20, for example, this check and the one above it ask for a height between
  // 30 and 56.
  EXPECT_LT(text->Size().y, balloon->Text->FontSize() * 2.8f);  // two lines, not three
  // Two even halves of a text just over the limit are each a little more than half the limit wide,
  // while a full first line would be close to all of it. Three quarters tells the two apart.
  EXPECT_LT(text->Size().x, SpeechBalloon::MaxTextWidth * 0.75f);
  balloon->Hide();

  rez->SetPosition(FloorAt(0.95f, 0.5f));
  Step();
  balloon->Show("By the right edge", 0);
  Step(20);
  EXPECT_FALSE(balloon->IsRightMode());
  // The balloon turns by a negative scale, which would mirror its text as well. The label is
  // therefore mirrored a second time: -1 times -1 gives 1.
  EXPECT_LT(balloon->Scale().x, 0);
  EXPECT_GT(balloon->Text->node->localScale.x * balloon->Scale().x, 0);  // the text reads the right way
  balloon->Hide();

  rez->SetPosition(FloorAt(0.5f, 0.93f));
  Step();
  balloon->Show("By the top", 0);
  Step(20);
  EXPECT_FALSE(balloon->IsTopMode());
  EXPECT_LT(balloon->Scale().y, 0);
  // Back in the middle it has room again and returns above the head.
  rez->SetPosition({0, 0, 0});
  // Show is not called again, so the balloon has to choose its side anew while it is showing, not
  // just when a line starts.
  Step(20);
  EXPECT_TRUE(balloon->IsTopMode());
}

TEST_F(SpeechBalloonTest, InACutsceneABalloonAtTheTopOfTheViewHangsBelowTheSkipButton) {
  const engine::Vec2 before = engine::Screen::Size();
  // A shared pointer made with a deleter runs it even when it holds null. The old size thus comes
  // back on every way out of the test, also when an ASSERT returns early.
  const std::shared_ptr<void> restore(
      nullptr, [before](void*) { engine::Screen::Resize(int(before.x), int(before.y)); });
  engine::Screen::Resize(1024, 768);
  const auto skip = engine::Instantiate("CutsceneSkipButton", engine::Scenes::FindNode("DialogCanvas"));
  Scene<CutsceneManager>()->SetCutscene(std::make_shared<Cutscene>("talk", 1));
  engine::Container::Current()->Signals().Fire(CutsceneSignal{.IsStarted = true});
  Step();
  skip->SetActive(true);  // it hides itself as it starts
  // No frame passes between switching the button on and reading its rectangle, so the layout is
  // run by hand. The assertion on the width keeps an empty rectangle from making the checks below
  // pointless.
  engine::RectTransform::LayoutNow();
  const engine::Rect button = skip->Get<engine::RectTransform>()->ScreenRect();
  ASSERT_GT(button.Size().x, 0);
  for (const float x : {0.75f, 0.85f}) {
    SCOPED_TRACE(x);
    rez->SetPosition(FloorAt(x, 0.93f));
    Step();
    rez->SpeechBalloon->Show("...", 0);
    Step(20);
    const engine::Rect balloon = rez->SpeechBalloon->node->Get<engine::RectTransform>()->ScreenRect();
    // Two rectangles are apart when one lies wholly beyond the other on at least one side. A
    // balloon that ends at y 650 is clear of a button that begins at 660, wherever they are in x;
    // edges that touch count as overlapping.
    EXPECT_TRUE(balloon.max.y < button.min.y || balloon.min.y > button.max.y ||
                balloon.max.x < button.min.x || balloon.min.x > button.max.x)
        << "the balloon " << balloon.min.x << "," << balloon.min.y << " " << balloon.max.x << ","
        << balloon.max.y << " is under the button";
    // Leaving through the top of the screen does not count as keeping clear of the button.
    EXPECT_LT(balloon.max.y, engine::Screen::Size().y);
    rez->SpeechBalloon->Hide();
  }
}

// A window that changes its size moves the zone's edges with it, for the balloon that shows and for the next:
// a zone kept from the wider screen would hang a balloon over the middle of a taller one below her neck.
TEST_F(SpeechBalloonTest, AfterTheWindowChangesItsSizeTheSafeZoneIsThatOfTheNewSize) {
  const engine::Vec2 before = engine::Screen::Size();
  const std::shared_ptr<void> restore(
      nullptr, [before](void*) { engine::Screen::Resize(int(before.x), int(before.y)); });
  const auto balloon = rez->SpeechBalloon;
  // Works out the expected zone anew at each call from the parent's current size. With a parent of
  // 1280 by 720 and offsets of (20, 30) and (40, 50), it runs from (20, 30) to (1240, 670).
  const auto zoneOf = [&] {
    const engine::Vec2 parent = balloon->node->Parent()->Get<engine::RectTransform>()->Size();
    return engine::Rect{balloon->BottomLeftSafeZoneOffset, parent - balloon->TopRightSafeZoneOffset};
  };
  const auto expectZone = [&](const char* when) {
    SCOPED_TRACE(when);
    const engine::Rect zone = balloon->SafeZone(), expected = zoneOf();
    EXPECT_NEAR(zone.min.x, expected.min.x, 0.5f);
    EXPECT_NEAR(zone.min.y, expected.min.y, 0.5f);
    EXPECT_NEAR(zone.max.x, expected.max.x, 0.5f);
    EXPECT_NEAR(zone.max.y, expected.max.y, 0.5f);
  };
  engine::Screen::Resize(1280, 720);
  Step();
  balloon->Show("...", 0);
  Step(20);
  expectZone("at first");

  // While it shows.
  engine::Screen::Resize(1024, 768);
  rez->SetPosition(FloorAt(0.5f, 0.5f));
  Step(20);
  expectZone("while it shows");
  EXPECT_TRUE(balloon->IsTopMode()) << "over the middle of the screen there is room above her head";
  balloon->Hide();

  // The next line, after a change back and forth while none showed.
  engine::Screen::Resize(2520, 1080);
  // This frame lets the wide size take effect. Without it the two changes would follow each other
  // with no frame drawn in between, and a zone kept from the wide screen would not come to light.
  Step();
  engine::Screen::Resize(1024, 768);
  Step();
  balloon->Show("...", 0);
  // Checked before any frame passes, so the zone has to be right as soon as the line starts. The
  // mode is read now and again after twenty steps, so a balloon that changes sides later fails
  // too.
  expectZone("at the next line");
  EXPECT_TRUE(balloon->IsTopMode());
  Step(20);
  EXPECT_TRUE(balloon->IsTopMode());
  balloon->Hide();
}

// In a cutscene the strip at the top of the screen is the skip button's only where the button is: a balloon
// over someone high in the view, away from it, stands over her head in that strip.
TEST_F(SpeechBalloonTest, InACutsceneABalloonHighInTheViewRisesIntoTheStripBesideTheSkipButton) {
  const engine::Vec2 before = engine::Screen::Size();
  const std::shared_ptr<void> restore(
      nullptr, [before](void*) { engine::Screen::Resize(int(before.x), int(before.y)); });
  const auto skip = engine::Instantiate("CutsceneSkipButton", engine::Scenes::FindNode("DialogCanvas"));
  Scene<CutsceneManager>()->SetCutscene(std::make_shared<Cutscene>("talk", 1));
  engine::Container::Current()->Signals().Fire(CutsceneSignal{.IsStarted = true});
  Step();
  skip->SetActive(true);  // it hides itself as it starts
  // From 4:3 to 7:3, since both the button's place and the room beside it depend on the shape of
  // the screen.
  for (const engine::Vec2 size :
       {engine::Vec2(1280, 720), engine::Vec2(1024, 768), engine::Vec2(2520, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    engine::Screen::Resize(int(size.x), int(size.y));
    // The place is looked up after the resize, because the same fraction of another screen is
    // another point on the floor.
    rez->SetPosition(FloorAt(0.35f, 0.62f));
    Step();
    engine::RectTransform::LayoutNow();
    const engine::Rect button = skip->Get<engine::RectTransform>()->ScreenRect();
    rez->SpeechBalloon->Show("...", 0);
    Step(20);
    EXPECT_TRUE(rez->SpeechBalloon->IsTopMode()) << "over her head";
    const engine::Rect balloon = rez->SpeechBalloon->node->Get<engine::RectTransform>()->ScreenRect();
    EXPECT_LE(balloon.max.y, size.y) << "on the screen";
    EXPECT_TRUE(balloon.max.x < button.min.x || balloon.min.x > button.max.x ||
                balloon.max.y < button.min.y || balloon.min.y > button.max.y)
        << "clear of the skip button";
    rez->SpeechBalloon->Hide();
  }
}

// Where the tail's tip is drawn, on the screen: the tail is pointed and even, its tip the middle of the edge
// nearest to its pivot, and that pivot is what the balloon hangs from.
engine::Vec2 TailTip(const SpeechBalloon& balloon) {
  // The pivot has to lie within one pixel of the tail's middle and less than a fifth of its height
  // from the top or bottom edge: under 4 pixels for a tail 20 high. Either edge will do, as the
  // tail is turned over when the balloon hangs. A failed check is reported and the pivot is
  // returned all the same.
  const engine::Rect drawn = balloon.Tail->ScreenRect();
  const engine::Vec2 pivot = balloon.Tail->ScreenPosition();
  EXPECT_NEAR(pivot.x, (drawn.min.x + drawn.max.x) / 2, 1);
  EXPECT_LT(std::min(pivot.y - drawn.min.y, drawn.max.y - pivot.y), drawn.Size().y * 0.2f);
  return pivot;
}

TEST_F(SpeechBalloonTest, TheTailPointsAtItsOwnSpeakerAtEverySizeAndInEveryMode) {
  const engine::Vec2 before = engine::Screen::Size();
  const std::shared_ptr<void> restore(
      nullptr, [before](void*) { engine::Screen::Resize(int(before.x), int(before.y)); });
  const auto camera = engine::Camera::Main();
  const auto balloon = rez->SpeechBalloon;
  ASSERT_TRUE(balloon->Tail);
  // Half a step along the floor that the camera shows as straight to the right.
  engine::Vec3 beside{0.5f, 0, 0.5f};
  // How far a step on the floor moves a point up or down on the screen. The flatter of the two
  // diagonals is taken and then flipped if it leads to the left, so the test does not rely on the
  // sign of the camera's angle.
  const auto rise = [&](engine::Vec3 step) {
    return std::abs((camera->WorldToScreen(step) - camera->WorldToScreen(engine::Vec3(0))).y);
  };
  if (rise(engine::Vec3(0.5f, 0, -0.5f)) < rise(beside)) beside = {0.5f, 0, -0.5f};
  if (camera->WorldToScreen(beside).x < camera->WorldToScreen(engine::Vec3(0)).x) beside = -beside;
  struct Case {
    const char* name;
    engine::Vec2 at;  // fractions of the screen
  };
  const Case cases[] = {
      {"in the middle", {0.5f, 0.45f}},
      {"by the right edge", {0.97f, 0.45f}},
      {"by the left edge", {0.03f, 0.45f}},
      {"high up", {0.5f, 0.72f}},
  };
  for (const engine::Vec2 size :
       {engine::Vec2(1280, 720), engine::Vec2(1024, 768), engine::Vec2(2520, 1080)}) {
    engine::Screen::Resize(int(size.x), int(size.y));
    Step();
    engine::Container::Current()->Signals().Fire(CutsceneSignal{});  // the safe zone of this size
    // The modes seen at this size. Two entries in each set at the end prove that both values came
    // up, so the checks on the tail cannot pass by testing one mode only.
    std::set<bool> rights, tops;
    for (const Case& c : cases) {
      for (const std::string& text : {std::string("..."), std::string(60, 'w')}) {
        SCOPED_TRACE(fmt::format("{}x{} {} '{}'", size.x, size.y, c.name, text.substr(0, 3)));
        rez->SetPosition(FloorAt(c.at.x, c.at.y));
        // Mira stands close by, so a tail that points at the wrong character is noticed. At 0.97
        // of the width she is to the left of Rez, at 0.5 and 0.03 to the right.
        mira->SetPosition(rez->node->Position() +
                          beside * (c.at.x > 0.5f ? -1.f : 1.f));  // towards the middle
        Step();
        balloon->Show(text, 0);
        Step(20);
        // The distances below are measured from the character's own anchor, so the test stops here
        // if the balloon reports that it is being kept on the screen.
        ASSERT_FALSE(balloon->IsKeepingOnScreen());
        rights.insert(balloon->IsRightMode());
        tops.insert(balloon->IsTopMode());
        const engine::Vec2 tip = TailTip(*balloon);
        // A balloon above hangs from the end of the head, one below from the neck. The same rule
        // serves both characters, so their distances can be compared.
        const auto anchor = [&](const Character& who) {
          return camera->WorldToScreen((balloon->IsTopMode() ? who.HeadEndPoint : who.NeckPoint)->Position());
        };
        const engine::Vec2 head = anchor(*rez);
        const std::string where =
            fmt::format("the tip is at {},{}, her head at {},{}", tip.x, tip.y, head.x, head.y);
        EXPECT_NEAR(tip.x, head.x, 2) << where;
        // Just clear of her: above the head, or below the neck when it hangs.
        const float clearance = (tip.y - head.y) * (balloon->IsTopMode() ? 1 : -1);
        // The sign makes the gap positive in both modes: a tip at 400 over a head at 390 gives 10,
        // and so does a tip at 340 under a neck at 350. On a screen 720 high the gap has to stay
        // below 36.
        EXPECT_GT(clearance, 0) << where;
        EXPECT_LT(clearance, 0.05f * size.y) << where;
        // If the tip is 60 pixels from Mira's anchor in x, it has to be less than 6 from that of
        // Rez.
        EXPECT_LT(std::abs(tip.x - head.x), std::abs(tip.x - anchor(*mira).x) / 10) << "it reads as hers";
        balloon->Hide();
      }
    }
    EXPECT_EQ(rights.size(), 2u) << "to the right and turned to the left";
    EXPECT_EQ(tops.size(), 2u) << "above the head and below the neck";
  }
}

TEST_F(SpeechBalloonTest, TheDeveloperHooksShowTheTestLineTurnTheBalloonAndCapALongText) {
  const auto balloon = rez->SpeechBalloon;
  balloon->DebugShow();
  EXPECT_EQ(balloon->Text->Text(), balloon->DebugText);
  // Stops 0.2 seconds short of the end, and the later run of 0.4 goes 0.2 past it. For a duration
  // of 3 the balloon is seen at 2.8 and gone at 3.2, so turning it in between does not restart its
  // time.
  RunFor(balloon->DebugDuration - 0.2f);
  EXPECT_TRUE(balloon->IsShowing());
  const bool top = balloon->IsTopMode(), right = balloon->IsRightMode();
  balloon->DebugToggleTopMode();
  balloon->DebugToggleRightMode();
  EXPECT_NE(balloon->IsTopMode(), top);
  EXPECT_NE(balloon->IsRightMode(), right);
  // The variable holds the mode from before the toggle: a balloon that was on the right is now
  // turned, and its scale is negative.
  EXPECT_EQ(balloon->Scale().x < 0, right);
  RunFor(0.4f);
  EXPECT_FALSE(balloon->IsShowing());

  balloon->DebugShow();
  const auto layout = balloon->LayoutElementOfText;
  ASSERT_TRUE(layout);
  balloon->DebugSetLongText();
  // The new text reaches the layout in the following frames, so the size is not read at once.
  Step(2);
  EXPECT_NEAR(layout->Size().x, SpeechBalloon::MaxTextWidth, 1);
  EXPECT_GT(layout->Size().y, balloon->Text->FontSize() * 1.5f);  // it wraps
  balloon->DebugSetShortText();
  Step(2);
  EXPECT_EQ(balloon->Text->Text(), "...");
  // Going back to the short text has to shrink the box again, not just change the words.
  EXPECT_LT(layout->Size().y, balloon->Text->FontSize() * 1.5f);
}

TEST_F(SpeechBalloonTest, AGroupShowsItsLinesInTurnAndCallsBackAfterTheLast) {
  std::vector<SpeechBubbleData> lines(2);
  // These are keys for the translation, not words to show, which is why the balloon's text is
  // later expected to differ from them.
  lines[0].Text = "balloon.rez_click_busy.1";
  lines[0].Duration = 0.5f;
  lines[1].Text = "balloon.rez_click_busy.2";
  lines[1].Duration = 0.5f;
  bool done = false;
  rez->ShowSpeechBubbleGroup(lines, [&] { done = true; });
  Step(2);
  EXPECT_NE(rez->SpeechBalloon->Text->Text(), lines[0].Text);  // translated
  const std::string first = rez->SpeechBalloon->Text->Text();
  // The limit is twice the duration of a line. When the text changes the second line has only
  // begun, so the callback for the whole group must not have run yet.
  ASSERT_TRUE(RunUntil([&] { return rez->SpeechBalloon->Text->Text() != first; }, 1));
  EXPECT_FALSE(done);
  ASSERT_TRUE(RunUntil([&] { return done; }, 1));
  EXPECT_FALSE(rez->SpeechBalloon->IsShowing());
}

TEST_F(SpeechBalloonTest, ASkippedSpeechCompletesAtOnceAndShowsNoFurtherLine) {
  const auto cutscene = Scene<CutsceneManager>()->GetCutscene("speech");
  ASSERT_TRUE(cutscene);
  bool completed = false;
  cutscene->Start().Then(lifetime, [&] { completed = true; });
  Step();
  ASSERT_TRUE(rez->SpeechBalloon->IsShowing());
  const std::string first = rez->SpeechBalloon->Text->Text();
  // The completion is checked with no frame in between, so skipping has to complete the cutscene
  // inside this call.
  cutscene->Skip();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(rez->SpeechBalloon->IsShowing());  // the line on screen finishes by itself
  RunFor(6);
  EXPECT_FALSE(rez->SpeechBalloon->IsShowing());
  // The label keeps its last text after the balloon has gone. Finding the first line there after
  // six seconds shows that no later line of the group replaced it.
  EXPECT_EQ(rez->SpeechBalloon->Text->Text(), first);
}

TEST_F(SpeechBalloonTest, RezCommentsOnALevelWhileSheWalksAndTheCommentStillEnds) {
  const auto results = engine::Container::Current()->Resolve<Match3ResultTracker>();
  results->OnMatch3End(Match3ResultType::Win, 5, 20);
  // Cleared so that the command still has a comment to make; it sets the flag again itself, as
  // checked below.
  results->RezCommented = false;
  rez->SetPosition({-5, 0, -5});
  // About 14 units of floor, a walk long enough to be still going on when the comment has ended.
  rez->MoveTo(engine::Vec3(5, 0, 5));
  Step();
  ASSERT_TRUE(rez->IsMoving());
  const auto cutscene = Scene<CutsceneManager>()->GetCutscene("conclusion");
  cutscene->executionMode = ExecutionMode::Idle;
  bool completed = false;
  cutscene->Start().Then(lifetime, [&] { completed = true; });
  Step();
  EXPECT_TRUE(rez->SpeechBalloon->IsShowing());
  EXPECT_TRUE(results->RezCommented);
  ASSERT_TRUE(RunUntil([&] { return completed; }, 8));
  EXPECT_TRUE(rez->IsMoving());  // it did not wait for the walk to end
}

TEST(SpeechBalloonCollectionTest, PreparingSortsGroupsAndLinesAndNamesTheClickSpeaker) {
  SpeechBalloonCollection collection;
  collection.SpeechBubble.resize(3);
  // The ids go in as 7, 3, 3 and come out as 3, 3, 7, which puts "a" first, "c" second and "b"
  // last.
  collection.SpeechBubble[0] = {.Id = 7, .Type = SpeechBubbleType::UserClick, .Name = "b"};
  // The lines are stored in the wrong order on purpose. The group has to take speaker "5" from the
  // line with the lowest order, not "6" from the one stored first, so the lines are sorted before
  // the speaker is named.
  collection.SpeechBubble[0].SpeechBubbleData = {{.Id = 2, .Order = 2, .SpeakerId = "6"},
                                                 {.Id = 1, .Order = 1, .SpeakerId = "5"}};
  collection.SpeechBubble[1] = {.Id = 3, .Type = SpeechBubbleType::UserClick, .Name = "a"};
  collection.SpeechBubble[2] = {.Id = 3, .Type = SpeechBubbleType::Match3Win, .Name = "c", .SpeakerId = "5"};
  collection.SpeechBubble[2].SpeechBubbleData = {{.Id = 3, .Order = 1, .SpeakerId = "5"}};
  collection.PostProcess();
  EXPECT_EQ(collection.SpeechBubble[0].Name, "a");  // equal ids keep their order
  EXPECT_EQ(collection.SpeechBubble[0].SpeakerId, "");
  EXPECT_EQ(collection.SpeechBubble[1].Name, "c");
  // This group came with speaker "5" but is not of the click type, so preparing clears the name.
  EXPECT_EQ(collection.SpeechBubble[1].SpeakerId, "");
  EXPECT_EQ(collection.SpeechBubble[2].SpeakerId, "5");
  EXPECT_EQ(collection.SpeechBubble[2].SpeechBubbleData[0].Id, 1);
}

TEST_F(SpeechBalloonTest, TheShippedCatalogueIsStoredPrepared) {
  const auto speeches = engine::Container::Current()->Resolve<SpeechManager>();
  ASSERT_TRUE(speeches->SpeechBalloonCollection);
  // A copy, so that preparing it again leaves the shared catalogue as it was. If the stored one is
  // already prepared, a second pass changes neither the order nor the speakers.
  auto prepared = *speeches->SpeechBalloonCollection;
  prepared.PostProcess();
  // The loop uses one index for both lists, so a difference in length has to stop the test here.
  ASSERT_EQ(prepared.SpeechBubble.size(), speeches->SpeechBalloonCollection->SpeechBubble.size());
  for (size_t i = 0; i < prepared.SpeechBubble.size(); ++i) {
    const auto& stored = speeches->SpeechBalloonCollection->SpeechBubble[i];
    EXPECT_EQ(prepared.SpeechBubble[i].Id, stored.Id);
    EXPECT_EQ(prepared.SpeechBubble[i].SpeakerId, stored.SpeakerId) << stored.Name;
  }
  // Each of these types needs at least one group in the catalogue, or a search by type would come
  // back empty.
  for (const auto type :
       {SpeechBubbleType::Match3Win, SpeechBubbleType::Match3EasyWin, SpeechBubbleType::Match3LastMoveWin,
        SpeechBubbleType::Match3Lose, SpeechBubbleType::Match3LosesInRow, SpeechBubbleType::Match3Quit,
        SpeechBubbleType::TipLevel}) {
    EXPECT_TRUE(speeches->FindRandomGroupByType(type)) << engine::EnumName(type);
  }
  EXPECT_FALSE(speeches->FindGroup("no such group"));
}

}  // namespace
}  // namespace quimbrell
