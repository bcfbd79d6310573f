/*
 * Turns a name into active nodes, a node into a screen point and a point into input events, so
 * that a script plays through the engine's own picking. A tap goes from FindAll through IsReached
 * and ScreenCenter to TapAt, which posts events and runs frames until the queue is empty. The
 * frames run here all go through Step, which also adds to the shared frame times that
 * TakeFrameTimes hands out and clears. The rest reads the scenes back as label texts, a tree,
 * wrapping faults and captures of the screen.
 */
#include "tests/drive/Gestures.h"

#include <time.h>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/input/Collider.h"
#include "engine/input/Pointer.h"
#include "engine/net/Http.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/storage/File.h"
#include "engine/ui/Label.h"

namespace drive {

using namespace engine;

namespace {

FrameTimes frameTimes;
bool timesFrames = true;

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The clock is that of the calling thread alone, so a difference means something only when both
// readings come from the same thread.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Frames of 3 and 5 ms give slow 1, slowest 0.005 and total 0.008; one of exactly 4 ms is not
// slow.
void Count(FrameTimes::Times& times, double seconds) {
  times.slow += seconds > 0.004;
  times.slowest = std::max(times.slowest, seconds);
  times.total += seconds;
}

// A template, not a function object: a soak's searches visit every node of the scenes, several times a frame.
template <class Visit>
void ForEachActive(const Node& node, int depth, const Visit& visit) {
  // An inactive node hides its whole subtree, even children that are active themselves. Parents
  // come before their children, which sets the order that FindAll returns and Find picks from.
  if (!node.IsActive()) return;
  visit(node, depth);
  for (const auto& child : node.ChildList()) ForEachActive(*child, depth + 1, visit);
}

template <class Visit>
void ForEachActive(const Visit& visit) {
  for (const auto& scene : Scenes::All()) {
    for (const auto& root : scene->Roots()) ForEachActive(*root, 0, visit);
  }
}

// Climbs from the parent and strikes names off from the back, so other nodes may stand between.
// For "A/B/C" the names are A and B: B must turn up above C first, then A above that B. With no
// names left to match, the answer is true at once.
bool HasAncestors(const Node& node, std::span<const std::string_view> names) {
  for (Ref<Node> above = node.Parent(); above && !names.empty(); above = above->Parent()) {
    if (above->name == names.back()) names = names.first(names.size() - 1);
  }
  return names.empty();
}

// A touch on a button's caption is the button's, so a hit round the node counts if that is who listens.
bool IsReached(Ref<Node> node) {
  const Vec2 point = ScreenCenter(*node);
  if (!Pointer::IsEnabled() || !Rect{{0, 0}, Screen::Size()}.Contains(point)) return false;
  const Ref<PressHandler> listener = node->GetInParent<PressHandler>();
  return std::ranges::any_of(Pointer::HitsAt(point), [&](const Ref<Node>& hit) {
    return hit->IsWithin(*node) || (listener && hit->GetInParent<PressHandler>() == listener);
  });
}

// At least one frame runs after the post, and more follow while events are still queued, so a
// gesture's effects have been through the loop before the caller goes on.
void Perform(InputEvent event) {
  Input::Post(std::move(event));
  do Step();
  while (Input::HasPendingEvents());
}

void PressAt(Vec2 point) {
  // The move is queued ahead of the press, without a frame of its own, so that the button goes
  // down at the new point and not where the pointer last was.
  Input::Post(MouseMoved{point});
  Perform(ButtonChanged{MouseButton::Left, true});
}

void Release() { Perform(ButtonChanged{MouseButton::Left, false}); }

}  // namespace

void Step() {
  // Waiting comes before the clocks are read, which keeps the time of requests out of the frame
  // times.
  Http::WaitForAll();
  if (!timesFrames) {
    Loop::Step();
    return;
  }
  const double wall = WallSeconds(), processor = ProcessorSeconds();
  Loop::Step();
  ++frameTimes.frames;
  Count(frameTimes.wall, WallSeconds() - wall);
  Count(frameTimes.processor, ProcessorSeconds() - processor);
}

FrameTimes TakeFrameTimes() { return std::exchange(frameTimes, {}); }

void TimeFrames(bool times) { timesFrames = times; }

std::vector<Ref<Node>> FindAll(std::string_view name) {
  const std::vector<std::string_view> path = Split(name, "/");
  std::vector<Ref<Node>> found;
  if (path.empty()) return found;
  ForEachActive([&](const Node& node, int) {
    if (node.name == path.back() && HasAncestors(node, std::span(path).first(path.size() - 1)))
      found.emplace_back(const_cast<Node*>(&node));
  });
  return found;
}

Ref<Node> Find(std::string_view name) {
  const std::vector<Ref<Node>> found = FindAll(name);
  return found.empty() ? nullptr : found.front();
}

Ref<Node> Require(std::string_view name) {
  const Ref<Node> node = Find(name);
  if (!node) throw Error("nothing active is named {}", name);
  return node;
}

Vec2 ScreenCenter(const Node& node) {
  // A node with a rectangle of its own uses that; one below a rectangle is placed in the space of
  // the nearest such ancestor. Only a node with neither goes through the main camera, aimed at its
  // collider's centre if it has one.
  if (const Ref<RectTransform> rect = node.Get<RectTransform>()) return rect->ScreenRect().Center();
  if (const Ref<RectTransform> around = node.GetInParent<RectTransform>()) {
    return around->LocalToScreen(around->node->ToLocal(node.Position()));
  }
  const Ref<Collider> collider = node.Get<Collider>();
  return Camera::Main()->WorldToScreen(node.ToWorld(collider ? collider->center : Vec3(0)));
}

bool CanTap(std::string_view name) { return std::ranges::any_of(FindAll(name), IsReached); }

void Tap(std::string_view name) {
  for (const Ref<Node>& node : FindAll(name)) {
    if (IsReached(node)) return TapAt(ScreenCenter(*node));
  }
  // Reached only when no match could be tapped. Require throws if there was no match at all;
  // otherwise the error describes the first one and what lies on top at its centre.
  const Vec2 point = ScreenCenter(*Require(name));
  const std::vector<Ref<Node>> hits = Pointer::HitsAt(point);
  throw Error("a touch on {} at {:.0f} {:.0f} goes to {}", name, point.x, point.y,
              !Pointer::IsEnabled() ? "nothing, as touches are off"
              : hits.empty()        ? "nothing"
                                    : hits.front()->Path());
}

void TapAt(Vec2 point) {
  PressAt(point);
  Release();
}

void TapScreenCell(int cell) {
  // Cell 5 gives column 1 and row 1, so the tap lands at 1.5/3 and 1.5/2, half the width and three
  // quarters of the height. Cells run from 1 to 6, and points count from the bottom, so row 0 is
  // the lower one.
  const int column = (cell - 1) % 3, row = (cell - 1) / 3;
  TapAt(Vec2(column + 0.5f, row + 0.5f) / Vec2(3, 2) * Screen::Size());
}

void Drag(Vec2 from, Vec2 to, int frames) {
  PressAt(from);
  // Counting from 1 puts the last move exactly on the end point before the release. With 10 frames
  // the pointer moves a tenth of the way each time.
  for (int frame = 1; frame <= frames; ++frame)
    Perform(MouseMoved{Lerp(from, to, float(frame) / float(frames))});
  Release();
}

void Wheel(Vec2 point, float notches) {
  Input::Post(MouseMoved{point});
  Perform(WheelTurned{{0, notches}});
}

void Type(std::string_view text) { Perform(TextTyped{std::string(text)}); }

void Strike(Key key) {
  Perform(KeyChanged{key, true});
  Perform(KeyChanged{key, false});
}

std::string TextOf(std::string_view name) {
  const Ref<Label> label = Require(name)->GetInChildren<Label>();
  if (!label) throw Error("{} has no label", name);
  return label->Text();
}

namespace {

// Han characters and the full-width signs set with them, which a line may break between.
bool IsWide(char32_t c) {
  return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

// What a reader trips on in a label: a character drawn by no font, or a paragraph whose last line, under the
// lines above it, holds two wide characters or fewer, or one word.
std::string FaultOf(Label& label) {
  int visibleInLine = 0, wordsInLine = 0, linesInParagraph = 0, paragraph = 1;
  bool wideInLine = false, inWord = false, spaced = false;
  std::optional<float> line;
  // A paragraph of one long word, such as a folder's path, cannot be worded otherwise.
  const auto standsAlone = [&] {
    // Two words wrapped one to a line are a fault, as a space was seen; a path without spaces
    // broken over two lines is not. A line with any wide character goes by its visible characters
    // instead of its words.
    return linesInParagraph >= 2 && visibleInLine > 0 && (spaced || wideInLine) &&
           (wideInLine ? visibleInLine <= 2 : wordsInLine <= 1);
  };
  for (const Letter& letter : label.Letters()) {
    // Spaces and control characters are invisible by nature, so only those above the plain space
    // count, bar the no-break space.
    if (!letter.IsVisible() && letter.character > U' ' && letter.character != U'\u00a0') {
      return fmt::format("U+{:04X} is drawn by no font", std::uint32_t(letter.character));
    }
    // A new pen height marks a new line. The optional starts empty, so the first letter opens line
    // one.
    if (line != letter.pen.y) {
      line = letter.pen.y;
      ++linesInParagraph;
      visibleInLine = wordsInLine = 0;
      wideInLine = inWord = false;
    }
    if (letter.character == U'\n') {
      if (standsAlone()) return fmt::format("the last line of its paragraph {} stands alone", paragraph);
      ++paragraph;
      linesInParagraph = 0;
      spaced = false;
    }
    if (!letter.IsVisible()) {
      spaced = spaced || letter.character == U' ';
      inWord = false;
      continue;
    }
    ++visibleInLine;
    wideInLine = wideInLine || IsWide(letter.character);
    if (!inWord || IsWide(letter.character)) ++wordsInLine;
    inWord = true;
  }
  // The last paragraph has no line break after it to trigger the check in the loop. After a
  // trailing break the line count is 0 unless another line follows, so nothing is reported twice.
  if (standsAlone())
    return paragraph > 1 ? fmt::format("the last line of its paragraph {} stands alone", paragraph)
                         : "its last line stands alone";
  return {};
}

}  // namespace

std::vector<std::string> Unreadable(std::string_view name) {
  std::vector<Ref<Label>> labels;
  if (!name.empty()) {
    labels = Require(name)->GetAllInChildren<Label>();
  } else {
    for (const auto& scene : Scenes::All()) {
      for (const auto& root : scene->Roots()) {
        if (root->IsActive()) std::ranges::move(root->GetAllInChildren<Label>(), std::back_inserter(labels));
      }
    }
  }
  std::vector<std::string> faults;
  for (const Ref<Label>& label : labels) {
    if (label->Text().empty()) continue;
    if (const std::string fault = FaultOf(*label); !fault.empty()) {
      faults.push_back(fmt::format("{} in \"{}\" of {}", fault, label->Text(), label->node->name));
    }
  }
  return faults;
}

std::string Tree() {
  std::string tree;
  ForEachActive([&](const Node& node, int depth) {
    tree += std::string(2 * size_t(depth), ' ') + node.name;
    if (const Ref<Label> label = node.Get<Label>())
      tree += fmt::format(" \"{}\"", ReplaceAll(label->Text(), "\n", "\\n"));
    tree += '\n';
  });
  return tree;
}

void Shot(const std::filesystem::path& file) {
  File::Write(std::filesystem::absolute(file), Screen::Capture().EncodePng());
}

void PrintPoint(Vec2 point, bool withLook) {
  // Turns the height round: on a screen 1080 high, a point at 1000 from the bottom prints as 80.
  const int x = int(std::lround(point.x)), y = int(std::lround(Screen::Size().y - point.y));
  std::string line = fmt::format("{} {}", x, y);
  if (withLook) {
    const Picture frame = Screen::Capture();
    std::array<int, 3> sum{};
    int count = 0;
    for (int dy = -4; dy <= 4; ++dy) {
      for (int dx = -4; dx <= 4; ++dx) {
        // Pixels off the frame are left out of the sum and the count. At the very corner 25 of the
        // 81 remain, and the mean is taken over those.
        if (x + dx < 0 || y + dy < 0 || x + dx >= frame.width || y + dy >= frame.height) continue;
        const Picture::Pixel& pixel = frame.At(x + dx, y + dy);
        for (int channel = 0; channel < 3; ++channel) sum[channel] += pixel[channel];
        ++count;
      }
    }
    // The integer division rounds down, and a point too far outside the frame for any pixel to
    // count prints zeros.
    for (const int total : sum) line += fmt::format(" {}", count ? total / count : 0);
  }
  fmt::print("{}\n", line);
  // Output to a pipe is buffered, so without the flush a reader waiting for the line could stay
  // stuck.
  std::fflush(stdout);
}

}  // namespace drive
