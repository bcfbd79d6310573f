/*
 * Holds the script commands that wait, touch, check and print, and registers them in the table at
 * the end. Each handler gets the session and the command's arguments and reports failure by
 * throwing Error. Waiting commands run frames through the session, while checks and prints look at
 * the game as it stands, so a script waits first and checks afterwards. Rectangles and points are
 * kept in the engine's screen pixels, with y growing upwards, and are turned over only where a
 * script gives or reads them.
 */
#include <cmath>
#include <fstream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/render/Picture.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"

namespace drive {

using namespace engine;

namespace {

// In seconds. The help texts in the table below repeat this number, so change them together.
constexpr double defaultPatience = 30;

// Scripts count pixels as a picture viewer does, from the top-left corner.
Vec2 PointAt(const Arguments& a, int index) {
  // On a screen 720 pixels high, a script's y of 100 becomes 620. Two arguments are read, so a
  // drag takes its points from index 0 and index 2.
  return {a.Number(index), Screen::Size().y - a.Number(index + 1)};
}

void Print(std::string_view text) {
  // The text is passed as an argument and not as the format, so braces in a label print as they
  // are.
  fmt::print("{}", text);
  // Output to a pipe is otherwise held back in a buffer, and whoever drives the script would wait
  // for an answer already given.
  std::fflush(stdout);
}

void Await(Session& session, const Arguments& a) {
  session.RunUntil([&] { return bool(Find(a[0])); }, a.Number(1, defaultPatience), "not there");
}

void AwaitGone(Session& session, const Arguments& a) {
  session.RunUntil([&] { return !Find(a[0]); }, a.Number(1, defaultPatience), "still there");
}

void AwaitReady(Session& session, const Arguments& a) {
  const auto isReady = [&] {
    // No control can mean two things: the object cannot be tapped, or it can but has no
    // Selectable. The next line asks CanTap again to tell them apart, so a plain touchable object
    // counts as ready.
    const Ref<Selectable> control = CanTap(a[0]) ? Find(a[0])->GetInParent<Selectable>() : nullptr;
    return control ? control->IsInteractable() : CanTap(a[0]);
  };
  session.RunUntil(isReady, a.Number(1, defaultPatience), "out of reach or switched off");
}

void AwaitTap(Session& session, const Arguments& a) {
  AwaitReady(session, a);
  // No frame runs between the wait and the tap, so the object is still as the wait found it.
  Tap(a[0]);
}

void StrikeKey(Session&, const Arguments& a) {
  static const std::map<std::string, Key> keys = {
      {"escape", Key::Escape}, {"enter", Key::Enter}, {"backspace", Key::Backspace}};
  // The names are matched in lower case only. Without this test, the lookup below would fail with
  // an error that does not say which keys there are.
  if (!keys.contains(a[0])) throw Error("the keys are {}", fmt::join(std::views::keys(keys), ", "));
  Strike(keys.at(a[0]));
}

void ExpectText(Session&, const Arguments& a) {
  // The whole text has to match, not a part of it. With no text given, the label has to be empty.
  if (const std::string text = TextOf(a[0]); text != a.Rest(1)) throw Error("it shows \"{}\"", text);
}

// The texts of the active labels on or below the object; none while it is not there.
std::vector<std::string> ShownTexts(std::string_view name) {
  std::vector<std::string> texts;
  if (const Ref<Node> node = Find(name)) {
    for (const Ref<Label>& label : node->GetAllInChildren<Label>()) {
      if (label->node->IsActive() && !label->Text().empty()) texts.push_back(label->Text());
    }
  }
  return texts;
}

void AwaitShows(Session& session, const Arguments& a) {
  // Kept in a variable because the pieces below are views into it; a temporary would be gone
  // before the loop read them.
  const std::string texts = a.Rest(1);
  std::vector<std::string> wanted;
  for (const std::string_view piece : Split(texts, "|")) wanted.emplace_back(piece);
  // Gives the first wanted text that no label contains, or an empty string once all are found.
  // Different labels may supply different texts, but one text may not be pieced together from two
  // labels.
  const auto missing = [&] {
    const std::vector<std::string> shown = ShownTexts(a[0]);
    const auto lacking = std::ranges::find_if(wanted, [&](const std::string& text) {
      return std::ranges::none_of(
          shown, [&](const std::string& label) { return label.find(text) != std::string::npos; });
    });
    return lacking == wanted.end() ? std::string() : *lacking;
  };
  // The texts are looked for before the clock, so one that appears in the last step still counts.
  // RunUntil would take its message before the wait begins, while this one names what is missing
  // at the end.
  for (const Patience wait(defaultPatience); !missing().empty(); wait.Step(session)) {
    if (wait.IsOver()) {
      throw Error("after {} s it shows no \"{}\" but [{}]", defaultPatience, missing(),
                  fmt::join(ShownTexts(a[0]), " | "));
    }
  }
}

void ExpectReadable(Session&, const Arguments& a) {
  // Reports the first fault only; PrintUnreadable lists them all and does not fail.
  if (const std::vector<std::string> faults = Unreadable(a[0]); !faults.empty()) throw Error("{}", faults[0]);
}

void PrintUnreadable(Session&, const Arguments& a) {
  for (const std::string& fault : Unreadable(a.Rest(0))) Print(fault + "\n");
}

void Resize(Session& session, const Arguments& a) {
  const std::vector<std::string_view> sides = engine::Split(a[0], "x");
  if (sides.size() != 2) throw Error("a size reads as 1280x720");
  // The pieces are views, which stoi does not take, hence the copies. Text that does not start
  // with a number makes it throw.
  Screen::Resize(std::stoi(std::string(sides[0])), std::stoi(std::string(sides[1])));
  // One frame lets the layout take up the new size before the next command measures anything.
  session.Step();
}

void ExpectColumn(Session&, const Arguments& a) {
  const float above = ScreenCenter(*Require(a[0])).x, below = ScreenCenter(*Require(a[1])).x;
  // Only the distance across counts, so either object may be the upper one. With the default of
  // 12, middles at 640 and 652 pass, and 640 and 653 fail.
  if (std::abs(above - below) > a.Number(2, 12)) {
    throw Error("their middles are {:.0f} and {:.0f} pixels from the left", above, below);
  }
}

Rect ScreenRectOf(std::string_view name) {
  const Ref<RectTransform> rect = Require(name)->Get<RectTransform>();
  if (!rect) throw Error("{} has no rectangle", name);
  return rect->ScreenRect();
}

void ExpectApart(Session&, const Arguments& a) {
  const Rect one = ScreenRectOf(a[0]), other = ScreenRectOf(a[1]);
  // The shared stretch on each axis, negative where there is a gap. Spans of 0 to 100 and 90 to
  // 200 share 10; 0 to 100 and 100 to 200 share 0, so rectangles that only touch are apart. Both
  // axes must be positive for an overlap.
  const Vec2 overlap = glm::min(one.max, other.max) - glm::max(one.min, other.min);
  if (overlap.x > 0 && overlap.y > 0) {
    throw Error("they overlap by {:.0f} by {:.0f} pixels", overlap.x, overlap.y);
  }
}

// What is left of a screen rectangle of the node once each clipping rectangle above it has cut it.
std::optional<Rect> CutToClips(const Node& node, Rect rect) {
  // Starts at the parent, so a clipping rectangle on the node itself does not cut it.
  for (Ref<Node> above = node.Parent(); above; above = above->Parent()) {
    if (!above->Get<ClipRect>()) continue;
    const Rect cut = above->Get<RectTransform>()->ScreenRect();
    rect = {glm::max(rect.min, cut.min), glm::min(rect.max, cut.max)};
    // Tested after each cut, since an empty rectangle has its edges crossed and must not be handed
    // on. A span of 0 to 300 cut to 100 to 200 is left as that; a further cut to 250 to 400 gives
    // 250 to 200, which is nothing.
    if (rect.min.x >= rect.max.x || rect.min.y >= rect.max.y) return std::nullopt;
  }
  return rect;
}

// Where the object draws on the screen: the letters of a label, or else its rectangle, cut to each clipping
// rectangle above it.
std::optional<Rect> DrawnRectOf(const Node& node) {
  const Ref<RectTransform> rect = node.Get<RectTransform>();
  if (!rect) throw Error("{} has no rectangle", node.name);
  std::optional<Rect> drawn;
  if (const Ref<Label> label = node.Get<Label>()) {
    for (const Letter& letter : label->Letters()) {
      if (!letter.IsVisible()) continue;
      // Takes in the corners of each visible letter, so text that spills out of its rectangle, or
      // fills only part of it, is measured as drawn. The corners are local and pass through the
      // node's transform first.
      for (const Vec2 corner : letter.corners) {
        const Vec2 point = rect->LocalToScreen(corner);
        drawn = drawn ? Rect{glm::min(drawn->min, point), glm::max(drawn->max, point)} : Rect{point, point};
      }
    }
  } else {
    drawn = rect->ScreenRect();
  }
  // Nothing comes back in two cases: a label with no visible letter, and an object wholly clipped
  // away.
  return drawn ? CutToClips(node, *drawn) : std::nullopt;
}

void ExpectInside(Session&, const Arguments& a) {
  const Rect room = ScreenRectOf(a[1]);
  const float slack = float(a.Number(2, 4));
  const std::optional<Rect> drawn = DrawnRectOf(*Require(a[0]));
  // What draws nothing cannot stick out, so it passes.
  if (!drawn) return;
  // How far it reaches beyond the room on either side, across and up; less than nought while it stays within.
  const Vec2 over = glm::max(room.min - drawn->min, drawn->max - room.max);
  // A room from 100 to 500 and a drawing from 90 to 505 reach over by 10 and 5; the larger, 10,
  // exceeds the default slack of 4. With a slack of -20, the drawing has to stay 20 pixels inside.
  if (over.x > slack || over.y > slack) {
    // Turned over to count from the top, the upper edge comes from max.y and the lower from min.y.
    throw Error(
        "it draws from {:.0f},{:.0f} to {:.0f},{:.0f}, which is {:.0f} and {:.0f} pixels beyond the edges of "
        "{}",
        drawn->min.x, Screen::Size().y - drawn->max.y, drawn->max.x, Screen::Size().y - drawn->min.y, over.x,
        over.y, a[1]);
  }
}

// No letter of a label on or below the object drawn smaller than PX pixels to the em, as a label that has
// shrunk to fit its text may be.
void ExpectLegible(Session&, const Arguments& a) {
  const float smallest = float(a.Number(1, 10));
  for (const Ref<Label>& label : Require(a[0])->GetAllInChildren<Label>()) {
    const Ref<RectTransform> rect = label->node->Get<RectTransform>();
    for (const Letter& letter : label->Letters()) {
      if (!letter.IsVisible()) continue;
      // Carries an upright line of the letter's size to the screen and measures it there, so the
      // scale of the node and of those above it counts, and a rotation does no harm. A size of 40
      // at a scale of 0.2 gives 8 pixels, below the default of 10.
      const float em = glm::length(rect->LocalToScreen({0, letter.size}) - rect->LocalToScreen({0, 0}));
      if (em < smallest) {
        throw Error("\"{}\" of {} is drawn {:.1f} pixels to the em", label->Text(), label->node->name, em);
      }
    }
  }
}

// How bright a colour looks, from 0 for black to 1 for white, as contrast ratios reckon it.
double Luminance(double r, double g, double b) {
  // Takes channels from 0 to 1 and undoes their gamma curve before they are weighed, as screen
  // values do not grow evenly with light: 0.5 becomes about 0.21. The weights add up to 1, so
  // white gives 1.
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// A label without an outline against what is drawn behind it: the middle brightness of the pixels of its
// rectangle, most of which are the ground about its letters.
void ExpectContrast(Session&, const Arguments& a) {
  const Ref<Node> node = Require(a[0]);
  const Ref<Label> label = node->Get<Label>();
  if (!label) throw Error("{} is no label", a[0]);
  // An outline sets the letters off by itself, so the ground behind them does not matter.
  if (label->outline > 0) return;
  const std::optional<Rect> drawn = CutToClips(*node, node->Get<RectTransform>()->ScreenRect());
  if (!drawn) return;
  // Taken once, as the loop below reads it for every pixel of the rectangle.
  const Picture frame = Screen::Capture();
  std::vector<double> ground;
  for (int y = int(drawn->min.y); y < int(drawn->max.y); ++y) {
    for (int x = int(drawn->min.x); x < int(drawn->max.x); ++x) {
      // The picture's rows run from the top and y from the bottom: in a frame 720 high, y 0 is row
      // 719.
      const int row = frame.height - 1 - y;
      // A rectangle may reach past the screen, where the picture has no pixels to read.
      if (x < 0 || row < 0 || x >= frame.width || row >= frame.height) continue;
      const Picture::Pixel& pixel = frame.At(x, row);
      ground.push_back(Luminance(pixel[0] / 255.0, pixel[1] / 255.0, pixel[2] / 255.0));
    }
  }
  if (ground.empty()) return;
  // Puts just the middle value in its place, which costs less than sorting them all. The middle is
  // used rather than the average because the letters' own pixels are among those read and would
  // pull an average towards their colour.
  std::ranges::nth_element(ground, ground.begin() + std::ptrdiff_t(ground.size() / 2));
  const double behind = ground[ground.size() / 2];
  const double letters = Luminance(label->color.r, label->color.g, label->color.b);
  // The brighter one goes on top, so dark on light and light on dark score alike. White on black
  // gives 1.05 / 0.05, or 21, and equal brightness gives 1; the 0.05 also keeps black from
  // dividing by zero.
  const double ratio = (std::max(behind, letters) + 0.05) / (std::min(behind, letters) + 0.05);
  if (ratio < a.Number(1, 2))
    throw Error("its letters stand out from what is behind them only {:.1f} to 1", ratio);
}

// No taller than the active rectangles within it reach, give or take PX pixels.
void ExpectSnug(Session&, const Arguments& a) {
  const Ref<Node> outer = Require(a[0]);
  const Rect room = ScreenRectOf(a[0]);
  std::optional<Rect> held;
  const std::function<void(const Node&)> visit = [&](const Node& node) {
    for (const auto& child : node.ChildList()) {
      // Skips the whole branch, as nothing below an inactive node is shown.
      if (!child->IsActive()) continue;
      if (const Ref<RectTransform> rect = child->Get<RectTransform>()) {
        const Rect r = rect->ScreenRect();
        held = held ? Rect{glm::min(held->min, r.min), glm::max(held->max, r.max)} : r;
      }
      // Goes on below a child without a rectangle too, since its own children may have one.
      visit(*child);
    }
  };
  visit(*outer);
  // What reaches past the room is cut off first, so an overhang on one side cannot make up for a
  // gap on the other. In a room from 0 to 400, contents from -50 to 300 count as 0 to 300 and
  // leave 100 empty. With no contents, the whole height is empty.
  const float empty = room.Size().y - (held ? std::clamp(held->max.y, room.min.y, room.max.y) -
                                                  std::clamp(held->min.y, room.min.y, room.max.y)
                                            : 0.f);
  if (empty > a.Number(1, 12)) throw Error("{:.0f} of its {:.0f} pixels are empty", empty, room.Size().y);
}

// Where the object comes in the order in which the active nodes are drawn, the first of that name.
std::optional<int> DrawingPlace(std::string_view name) {
  const Ref<Node> wanted = Require(name);
  int place = 0;
  std::optional<int> found;
  const std::function<void(const Node&)> visit = [&](const Node& node) {
    // An inactive node takes no number and neither does anything below it. Once the object is
    // found, the rest of the walk does nothing.
    if (found || !node.IsActive()) return;
    if (&node == &*wanted) found = place;
    // A node is numbered before its children, and siblings in their order: a parent with one
    // child, followed by a sibling, get 0, 1 and 2. The later of two nodes is therefore drawn on
    // top.
    ++place;
    for (const auto& child : node.ChildList()) visit(*child);
  };
  for (const auto& scene : Scenes::All()) {
    for (const auto& root : scene->Roots()) visit(*root);
  }
  return found;
}

void ExpectOver(Session&, const Arguments& a) {
  // An empty place compares as lower than any number, so an object that the walk did not meet
  // fails as the first of the two. An object is not over itself either.
  if (DrawingPlace(a[0]) <= DrawingPlace(a[1])) throw Error("it is drawn under {}", a[1]);
}

void Away(Session& session, const Arguments& a) {
  Application::SetPaused(true);
  // The clock jumps while the app is paused, so on resuming the game sees time away and not one
  // very long frame. The step afterwards lets it catch up before the next command.
  Time::Skip(a.Number(0));
  Application::SetPaused(false);
  session.Step();
}

void PrintPlace(Session& session, const Arguments& a) {
  PrintPoint(ScreenCenter(*Require(a[0])), session.options.printsLooks);
}

// In whole pixels from the top-left corner, as a screen grab counts them: the rectangle's left, top, width
// and height, cut to the screen.
void PrintRect(Session&, const Arguments& a) {
  const Rect rect = ScreenRectOf(a[0]);
  const Vec2 screen = Screen::Size();
  // Rounded outwards, so that pixels covered in part are included: 10.4 to 20.2 gives a left of
  // 10, a right of 21 and a width of 11.
  const int left = int(std::clamp(std::floor(rect.min.x), 0.f, screen.x));
  const int right = int(std::clamp(std::ceil(rect.max.x), 0.f, screen.x));
  const int top = int(std::clamp(std::floor(screen.y - rect.max.y), 0.f, screen.y));
  const int bottom = int(std::clamp(std::ceil(screen.y - rect.min.y), 0.f, screen.y));
  // An object beyond an edge has both its sides clamped to that edge, which leaves no width or
  // height.
  if (right <= left || bottom <= top) throw Error("it is off the screen");
  Print(fmt::format("{} {} {} {}\n", left, top, right - left, bottom - top));
}

void PrintFrameTimes(Session&, const Arguments&) {
  const FrameTimes times = TakeFrameTimes();
  const auto describe = [&](const FrameTimes::Times& t) {
    // Times are kept in seconds and shown in milliseconds. With no frames taken, the average is
    // given as 0 rather than divided by zero.
    return fmt::format("{} over 4 ms, the slowest {:.2f} ms, on average {:.3f} ms", t.slow, t.slowest * 1e3,
                       times.frames ? t.total * 1e3 / times.frames : 0.);
  };
  Print(fmt::format("{} frames; wall clock: {}; processor: {}\n", times.frames, describe(times.wall),
                    describe(times.processor)));
}

void RecordFrames(Session&, const Arguments& a) { FrameRecorder::Start(int(a.Number(0, 10))); }

void PrintFrameReport(Session&, const Arguments&) { Print(FrameRecorder::Describe(FrameRecorder::Take())); }

void PrintMemory(Session&, const Arguments&) {
  // Linux keeps this file for each process. Where it does not exist, the stream fails to open, the
  // loop does not run and nothing is printed.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) Print(line + "\n");
  }
}

// Registers the commands while the program starts. Each entry gives the name with its arguments,
// the help text and the handler. Optional arguments stand in brackets, and their defaults, such as
// 12 for expect-column and 4 for expect-inside, are written both here and in the handler, so a
// change has to be made in both places.
[[maybe_unused]] const bool added = AddCommands({
    {"wait S", "runs S seconds", [](Session& session, const Arguments& a) { session.RunFor(a.Number(0)); }},
    {"speed N",
     "runs the game's clock N times as fast (0 to 8) from the next frame; waits stay in real seconds",
     [](Session&, const Arguments& a) { Time::SetScale(float(a.Number(0))); }},
    {"await NAME [S]", "runs until the object is active; fails after S seconds (30)", Await},
    {"await-gone NAME [S]", "runs until the object is not active", AwaitGone},
    {"tap NAME", "presses its centre; fails if something else takes the touch",
     [](Session&, const Arguments& a) { Tap(a[0]); }},
    {"await-ready NAME [S]", "runs until the object would answer a touch", AwaitReady},
    {"await-tap NAME [S]", "runs until the object would answer a touch, then taps it", AwaitTap},
    {"drag X Y X Y", "in pixels from the top-left corner",
     [](Session&, const Arguments& a) { Drag(PointAt(a, 0), PointAt(a, 2)); }},
    {"type TEXT", "types into the field that has the keyboard",
     [](Session&, const Arguments& a) { Type(a.Rest(0)); }},
    {"key KEY", "strikes escape, enter or backspace", StrikeKey},
    {"expect-text NAME [TEXT]", "compares the first label on or below the object", ExpectText},
    {"await-shows NAME TEXT",
     "runs until the labels on or below the object show these texts, split by \" | \", each within one "
     "label; fails after 30 s",
     AwaitShows},
    {"expect-readable NAME",
     "every label on or below the object draws all its characters, and no paragraph that wraps ends on a "
     "line "
     "of two wide characters or fewer, or of one word",
     ExpectReadable},
    {"unreadable [NAME]",
     "prints what expect-readable finds on or below the object, or anywhere on the screen", PrintUnreadable},
    {"size WIDTHxHEIGHT", "resizes the screen, as a window's edge would", Resize},
    {"expect-over NAME NAME", "the first object is drawn over the second, later in the same canvas",
     ExpectOver},
    {"expect-column NAME NAME [PX]",
     "the two objects' middles stand one over the other, within PX (12) pixels", ExpectColumn},
    {"expect-apart NAME NAME", "the two objects' rectangles do not overlap", ExpectApart},
    {"expect-contrast NAME [RATIO]",
     "the label's letters, unless outlined, stand out from what is drawn behind them by at least that "
     "contrast "
     "ratio (2)",
     ExpectContrast},
    {"expect-legible NAME [PX]",
     "no label on or below the object draws a letter smaller than PX (10) pixels to the em", ExpectLegible},
    {"expect-inside NAME NAME [PX]",
     "what the first object draws, a label its letters, cut to the clipping rectangles above it, stays "
     "within the "
     "second's rectangle, give or take PX (4) pixels; with PX below nought, that far from its edges",
     ExpectInside},
    {"expect-snug NAME [PX]",
     "the object is no taller than the active rectangles within it, with at most PX (12) pixels empty",
     ExpectSnug},
    {"text NAME", "prints that label", [](Session&, const Arguments& a) { Print(TextOf(a[0]) + "\n"); }},
    {"where NAME", "prints its centre, in pixels from the top-left corner", PrintPlace},
    {"where-rect NAME",
     "prints its rectangle's left, top, width and height, in pixels from the top-left corner", PrintRect},
    {"memory", "prints the process's resident memory", PrintMemory},
    {"frame-times", "prints how long the frames since the last call took, without the waits for requests",
     PrintFrameTimes},
    {"record-frames [N]", "times every frame from here on, with what ran in it, keeping the N (10) longest",
     RecordFrames},
    {"frame-report",
     "prints the frames since the last report or the start of the recording: how many were "
     "over 16.7 ms, and the longest with what took their time",
     PrintFrameReport},
    {"tree", "prints the active objects with their texts", [](Session&, const Arguments&) { Print(Tree()); }},
    {"shot FILE.png", "draws the frame", [](Session&, const Arguments& a) { Shot(a[0]); }},
    {"away S", "pauses the app, moves the wall clock on, resumes", Away},
    {"quit", "closes as the window's button would",
     [](Session& session, const Arguments&) { session.Quit(); }},
    {"kill", "ends the process between two frames, saving nothing",
     [](Session& session, const Arguments&) { session.Kill(); }},
    {"window", "hands over to you in a real window, until you close it; not after a shot",
     [](Session& session, const Arguments&) { session.ShowWindow(); }},
});

}  // namespace
}  // namespace drive
