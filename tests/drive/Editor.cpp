// The level editor: opening it, and painting its grid with the mouse.

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "editor/content/BaseContentHelper.h"
#include "editor/model/EditorLevel.h"
#include "editor/ui/AutoSize.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelText.h"
#include "tests/drive/Board.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {

using namespace engine;

namespace {

// The longest wait, in seconds, for the editor or the curtain.
constexpr double patience = 60;

// The way to the editor's objects for the commands below. It asks for the instance and for the
// level bar in the scene, so a command run outside the editor fails with a clear message instead
// of following a null pointer.
Match3Editor::ServiceLocator& Locator() {
  if (!Match3Editor::ServiceLocator::Instance || !Find("LevelBar")) throw Error("the editor is not open");
  return *Match3Editor::ServiceLocator::Instance;
}

void AwaitEditor(Session& session, const Arguments&) {
  const Inject<quimbrell::LoadingManager> loading;
  // The level bar can exist while the curtain still covers it, so both conditions are needed.
  session.RunUntil([&] { return Find("LevelBar") && !loading->IsLoading(); }, patience,
                   "the editor is not open");
}

void OpenEditor(Session& session, const Arguments& a) {
  // A main scene that is already loaded is reused, so the command can also be run in the middle of
  // a script.
  if (!Scenes::Find(quimbrell::SceneNames::Main)) RunCommand(session, "boot");
  const Inject<quimbrell::LoadingManager> loading;
  // Lets any load in progress finish before the editor's scene is asked for.
  session.RunUntil([&] { return !loading->IsLoading(); }, patience, "the curtain is still closed");
  loading->Load(quimbrell::SceneNames::Match3Editor);
  AwaitEditor(session, a);
}

// Holds a mouse button over each square in turn, as a stroke of the pen. The squares are COL ROW pairs.
void Stroke(const Arguments& a, MouseButton button) {
  // The squares come as one text, which is split again into arguments of its own, so a stroke can
  // have any length.
  const Arguments squares(a.Rest(0));
  std::vector<Vec2> points;
  // Takes the numbers in pairs. A single number left at the end is ignored: `1 1 2` names one
  // square.
  for (int i = 0; i + 1 < squares.Count(); i += 2)
    points.push_back(Locator().Board->ScreenCentreOf(squares.Integer(i), squares.Integer(i + 1)));
  if (points.empty()) throw Error("name a square as COL ROW");
  // The mouse is on the first square a frame before the button goes down, so the stroke begins
  // there and not where the pointer was last.
  Input::Post(MouseMoved{points.front()});
  Step();
  Input::Post(ButtonChanged{button, true});
  Step();
  // Goes through the first square again, now with the button held, and spends two frames on each
  // square.
  for (const Vec2 point : points) {
    Input::Post(MouseMoved{point});
    Step();
    Step();
  }
  Input::Post(ButtonChanged{button, false});
  Step();
  Step();
}

// Opens a level file in the editor as the server panel's Load does, ring and all.
void OpenLevel(Session& session, const Arguments& a) {
  const std::filesystem::path file = a[0];
  const std::string text = File::Read(file);
  Match3Editor::Level level;
  // Any extension but .json is read as a text grid.
  level.data =
      file.extension() == ".json" ? FromJson<Match3::LevelData>(text) : Match3::LevelText::Parse(text).data;
  Locator().EditorLevelManager->New(std::move(level), true);
  // One frame passes first, so that the wait below looks at the editor after it has begun to take
  // in the new level.
  Step();
  AwaitEditor(session, a);
}

// Strikes a letter or digit, with a key held if asked: left-shift or alt.
void StrikeWith(const Arguments& a) {
  // The size is checked because only the first character is looked up below. Longer words would
  // otherwise be cut to one letter without notice.
  if (a[0] != "tab" && a[0].size() != 1) throw Error("a key is tab, or one letter or digit");
  const Key key = a[0] == "tab" ? Key::Tab : KeyFor(a[0][0]);
  // Without a second argument no key is held. An unknown word throws from inside the expression,
  // before any event is posted.
  const std::optional<Key> with = a.Count() < 2          ? std::nullopt
                                  : a[1] == "left-shift" ? std::optional(Key::LeftShift)
                                  : a[1] == "alt"        ? std::optional(Key::Alt)
                                                         : throw Error("hold left-shift or alt");
  if (with) {
    // Left shift is reported as two keys, the general Shift and the left one, so code that asks
    // for either sees it held.
    if (*with == Key::LeftShift) Input::Post(KeyChanged{Key::Shift, true});
    Input::Post(KeyChanged{*with, true});
    // The held key gets a frame of its own, so it is already down when the struck key arrives.
    Step();
  }
  Input::Post(KeyChanged{key, true});
  Step();
  Input::Post(KeyChanged{key, false});
  Step();
  // The held key is let go only after the struck key is up, in the same pairs as it was pressed.
  if (with) {
    Input::Post(KeyChanged{*with, false});
    if (*with == Key::LeftShift) Input::Post(KeyChanged{Key::Shift, false});
    Step();
  }
}

// Presses on one square, moves over to another and lets go there, with the left or the right button. With
// both, the left goes down first, the right once the other square is reached, and the mouse comes halfway
// back before both are let go.
void DragSquares(const Arguments& a) {
  // The fifth argument is optional. With `both`, the button chosen below is the left one, and the
  // right joins later.
  const std::string how = a.Count() > 4 ? a[4] : "left";
  const MouseButton button = how == "right" ? MouseButton::Right : MouseButton::Left;
  const Vec2 from = Locator().Board->ScreenCentreOf(a.Integer(0), a.Integer(1));
  const Vec2 to = Locator().Board->ScreenCentreOf(a.Integer(2), a.Integer(3));
  const auto moveTo = [](Vec2 start, Vec2 end) {
    // Moves in eight equal parts, one a frame, so the editor sees a path and not a jump. From 0 to
    // 80 the stops are 10, 20 and so on, and the last is exactly the end.
    for (int frame = 1; frame <= 8; ++frame) {
      Input::Post(MouseMoved{start + (end - start) * (float(frame) / 8)});
      Step();
    }
  };
  Input::Post(MouseMoved{from});
  Step();
  Input::Post(ButtonChanged{button, true});
  Step();
  // The button stays down all the way from the first square to the second.
  moveTo(from, to);
  if (how == "both") {
    Input::Post(ButtonChanged{MouseButton::Right, true});
    Step();
    // The way back ends in the middle between the two squares, with both buttons down.
    moveTo(to, (from + to) / 2.f);
    // No frame passes between this release and the next, so both buttons go up together.
    Input::Post(ButtonChanged{MouseButton::Right, false});
  }
  Input::Post(ButtonChanged{button, false});
  Step();
  Step();
}

// The squares of the editor's grid whose items show a tool that they do not hold.
int PreviewCount() {
  int count = 0;
  for (const auto& square : Locator().EditorLevelManager->Editor().board.Squares()) {
    for (const auto& [layer, item] : square->Items.GetItems()) {
      // A preview swaps the picture but not the tool, so the two sprites differ as long as it is
      // shown.
      if (item->Sprite() != item->toolData.Sprite) {
        ++count;
        // One differing layer is enough. Leaving the inner loop here counts a square once, however
        // many of its layers show a preview.
        break;
      }
    }
  }
  return count;
}

void ExpectLevel(Session&, const Arguments& a) {
  // Looks at the level the editor would generate now, not at the file it was opened from.
  const Json level = ToTree(Locator().EditorLevelManager->GenerateLevel());
  // A JSON pointer starts with a slash and names each step down, as /width for a member at the
  // top.
  const Json::json_pointer pointer(a[0]);
  if (!level.contains(pointer)) throw Error("the level has no {}", a[0]);
  // The rest of the line is parsed as JSON, so the wanted value may contain spaces. Values are
  // compared, not text, so a string needs its quotes: `"a"`, not `a`.
  const Json wanted = ParseJson(a.Rest(1));
  if (level.at(pointer) != wanted) throw Error("it is {}", PrintJson(level.at(pointer)));
}

// Scrolls the palette to the tool's button and taps it.
void TapTool(Session&, const Arguments& a) {
  const Ref<Node> button = Require("PaletteContent/" + a[0]);
  // A button outside the visible part of the palette could not be tapped, so the scroll view is
  // centred on it first.
  button->GetInParent<ScrollView>()->CenterOn(*button->Get<RectTransform>());
  // Two frames pass so that the scrolled position holds before the tap looks for the button.
  Step();
  Step();
  Tap("PaletteContent/" + a[0]);
}

// These commands are registered by the initialiser, like those of the other sources.
[[maybe_unused]] const bool added = AddCommands({
    {"editor", "boots if need be, and opens the level editor", OpenEditor},
    {"content-server URL", "sends the editor's requests there from now on",
     [](Session&, const Arguments& a) { Match3Editor::BaseContentHelper::baseUrlOverride = a[0]; }},
    {"where-square COL ROW",
     "prints the middle of that square of the level being played, or of the editor's grid, in pixels from "
     "the top left",
     [](Session& session, const Arguments& a) {
       // A level being played takes precedence. The editor's grid is used only without one, and
       // then Locator throws if the editor is not open either.
       PrintPoint(HasBoard() ? ScreenCentreOfSquare(a.Integer(0), a.Integer(1))
                             : Locator().Board->ScreenCentreOf(a.Integer(0), a.Integer(1)),
                  session.options.printsLooks);
     }},
    {"expect-editor-mode BOOL", "whether the match-3 scene would play the editor's level",
     [](Session&, const Arguments& a) {
       const bool isEditorMode = Inject<Match3::LevelManager>()->IsEditorMode();
       // Only `true` expects the editor's mode. Any other word expects the opposite.
       if (isEditorMode != (a[0] == "true")) throw Error("it is {}", isEditorMode);
     }},
    {"await-editor", "runs until the editor is open and its curtain gone", AwaitEditor},
    {"press KEY [HELD]", "strikes tab, a letter or a digit, with left-shift or alt held",
     [](Session&, const Arguments& a) { StrikeWith(a); }},
    {"editor-open FILE", "opens a level file in the editor", OpenLevel},
    {"tool NAME", "scrolls the editor's palette to that tool and taps it", TapTool},
    {"paint SQUARES_TEXT", "holds the left button over those squares of the editor's grid, in turn",
     [](Session&, const Arguments& a) { Stroke(a, MouseButton::Left); }},
    {"erase SQUARES_TEXT", "the same with the right button, which paints with the rubber",
     [](Session&, const Arguments& a) { Stroke(a, MouseButton::Right); }},
    {"drag-squares COL ROW COL ROW [BUTTON]",
     "from one square of the editor's grid to another; BUTTON is left, right or both (the right joins at the "
     "far square, and the mouse comes halfway back)",
     [](Session&, const Arguments& a) { DragSquares(a); }},
    {"expect-pointer KIND",
     "compares how the mouse acts on the editor's grid: None, Pen, Rectangle and so on",
     [](Session&, const Arguments& a) {
       const std::string kind = EnumName(Locator().ToolManager->GetPointerType());
       if (kind != a[0]) throw Error("it is {}", kind);
     }},
    {"editor-wheel NOTCHES", "turns the mouse wheel over the editor's grid, positive away from the designer",
     [](Session&, const Arguments& a) {
       // The wheel turns over the middle of the visible part, which is over the grid's view
       // however far the grid is scrolled or zoomed.
       Wheel(Locator().Board->Viewport()->ScreenRect().Center(), float(a.Number(0)));
     }},
    {"expect-zoom SCALE", "compares the zoom of the editor's grid",
     [](Session&, const Arguments& a) {
       const float scale = Require("Board/GridContent")->Get<Match3Editor::AutoSize>()->Scale();
       // Allows a difference of a thousandth, since a decimal typed in a script seldom equals a
       // float exactly: 0.5004 passes for 0.5, and 0.502 does not.
       if (std::abs(scale - float(a.Number(0))) > 1e-3f) throw Error("it is {}", scale);
     }},
    {"editor-middle down|up", "presses or lets go of the middle mouse button",
     [](Session&, const Arguments& a) {
       // The button stays down after `down` until the command is run again with another word, so
       // the commands in between act as a drag.
       Input::Post(ButtonChanged{MouseButton::Middle, a[0] == "down"});
       Step();
     }},
    {"editor-click NAME BUTTON", "clicks the object's centre with the left, right or middle mouse button",
     [](Session&, const Arguments& a) {
       // The name is checked before anything is posted, so a mistyped button leaves the mouse
       // untouched.
       const MouseButton button = a[1] == "left"     ? MouseButton::Left
                                  : a[1] == "right"  ? MouseButton::Right
                                  : a[1] == "middle" ? MouseButton::Middle
                                                     : throw Error("a button is left, right or middle");
       // The pointer arrives a frame before the press, and press and release each get a frame as
       // well.
       Input::Post(MouseMoved{ScreenCenter(*Require(a[0]))});
       Step();
       Input::Post(ButtonChanged{button, true});
       Step();
       Input::Post(ButtonChanged{button, false});
       Step();
       Step();
     }},
    {"expect-layer-alpha LAYER ALPHA", "compares how strongly a layer of the editor's grid shows",
     [](Session&, const Arguments& a) {
       // An unknown name gives an empty result, which is reported before the layer is used.
       const auto layer = ParseEnum<Match3Editor::Layer>(a[0]);
       if (!layer) throw Error("no layer {}", a[0]);
       const float alpha = Locator().EditorLevelManager->Editor().board.GetLayerImageAlpha(*layer);
       if (std::abs(alpha - float(a.Number(1))) > 1e-3f) throw Error("it is {}", alpha);
     }},
    {"expect-square-labels COL ROW TEXT",
     "compares the labels of a square of the editor's grid, bottom first, as 8@0.5 | P@1 (text and "
     "strength); "
     "- for none",
     [](Session&, const Arguments& a) {
       std::string shown;
       for (const auto& [text, alpha] : Locator().Board->LabelsOf(a.Integer(0), a.Integer(1)))
         shown += fmt::format("{}{}@{}", shown.empty() ? "" : " | ", text, alpha);
       // A square without labels needs a visible sign, since a script can hardly write an empty
       // argument.
       if (shown.empty()) shown = "-";
       // The rest of the line is compared as a whole, because the separators contain spaces.
       if (shown != a.Rest(2)) throw Error("they are {}", shown);
     }},
    {"expect-previews N", "counts the squares of the editor's grid that show a tool they do not hold",
     [](Session&, const Arguments& a) {
       // Counts squares, not layers, and reads the grid at this moment without stepping.
       if (PreviewCount() != a.Integer(0)) throw Error("there are {}", PreviewCount());
     }},
    {"expect-grid WIDTH HEIGHT", "compares the size of the editor's grid, ring included",
     [](Session&, const Arguments& a) {
       const Match3Editor::Board& board = Locator().EditorLevelManager->Editor().board;
       if (board.Width() != a.Integer(0) || board.Height() != a.Integer(1))
         throw Error("it is {} by {}", board.Width(), board.Height());
     }},
    {"expect-level POINTER JSON", "builds the editor's level and compares one value, as /width 9",
     ExpectLevel},
});

}  // namespace

}  // namespace drive
