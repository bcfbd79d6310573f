#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>

#include "characters/ai/CharacterAI.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "engine/Engine.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/animation/Tween.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/world/Billboard.h"
#include "tests/drive/Gestures.h"
#include "tests/drive/Script.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace {

using namespace engine;

struct DrawCall {
  SDL_Texture* texture;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  // As the device drew it.
  SDL_ScaleMode scaleMode = SDL_ScaleModeLinear;
  SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
  SDL_Rect clip{};
  bool isCopy = false;
};
using Frame = std::vector<DrawCall>;

Frame* recording = nullptr;

// From the swap of a rainbow with a bomb, through the beams, to the last of the explosions.
constexpr int comboFrames = 300;
constexpr char level[] = R"(moves 99
goal o 999
spawn top
grid
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? rainbow bomb ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
  ? ? ? ?       ?    ? ? ? ?
)";

// The real game, drawn into the screen's capture and read back, so that the driver does all that it puts off.
class Game {
 public:
  explicit Game(drive::Options options = {}) : session(std::move(options)) {}

  void UpdateAndDraw() {
    Loop::Step();
    Draw();
  }

  Frame Record() {
    Frame frame;
    recording = &frame;
    UpdateAndDraw();
    recording = nullptr;
    return frame;
  }

  // This frame again, with nothing moved on.
  void DrawAgain() { Draw(); }
  bool IsStartedFromCopy() const { return painter.Painting().IsStartedFromCopy(); }

  Picture DrawAndRead() {
    Begin();
    painter.Draw(device);
    return device.ReadPixels();
  }

  // What the last drawing left.
  Picture Read() {
    SDL_SetRenderTarget(device.Native(), device.LayerTexture(Device::Layer::Capture));
    return device.ReadPixels();
  }

  Frame RecordAgain() {
    Frame frame;
    recording = &frame;
    Draw();
    recording = nullptr;
    return frame;
  }

  void Replay(const Frame& frame) {
    Begin();
    SDL_RenderClear(device.Native());
    for (const DrawCall& call : frame) {
      SDL_RenderGeometry(device.Native(), call.texture, call.vertices.data(), int(call.vertices.size()),
                         call.indices.data(), int(call.indices.size()));
    }
    Finish();
  }

 protected:
  void Draw() {
    Begin();
    painter.Draw(device);
    Finish();
  }

  drive::Session session;

 private:
  void Begin() {
    device.BeginFrame(Screen::Size());
    SDL_SetRenderTarget(device.Native(), device.LayerTexture(Device::Layer::Capture));
  }

  // Reading a pixel makes the driver do all that it has put off.
  void Finish() {
    const SDL_Rect corner{0, 0, 1, 1};
    uint32_t pixel;
    SDL_RenderReadPixels(device.Native(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }

  Device& device = Device::Current();
  ScenePainter painter;
};

// What a frame asks of the device, in screens' worth of pixels: every pixel of every triangle within its
// clip, by how it is sampled, and of those how many are blended.
struct Coverage {
  int calls = 0;
  int triangles = 0;
  double bilinear = 0;  // pictures filtered
  double nearest = 0;   // pictures drawn texel for pixel
  double text = 0;      // glyphs
  double plain = 0;     // one colour
  double blended = 0;
  double copied = 0;  // screen-sized layers copied, for masks and for the start of a frame
};

double ClippedArea(std::vector<Vec2> polygon, const SDL_Rect& clip) {
  const auto cut = [&](auto inside, auto crossing) {
    std::vector<Vec2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
      if (inside(p)) kept.push_back(p);
      if (inside(p) != inside(q)) kept.push_back(crossing(p, q));
    }
    polygon = std::move(kept);
  };
  const auto atX = [](float x) {
    return [x](Vec2 p, Vec2 q) { return glm::mix(p, q, (x - p.x) / (q.x - p.x)); };
  };
  const auto atY = [](float y) {
    return [y](Vec2 p, Vec2 q) { return glm::mix(p, q, (y - p.y) / (q.y - p.y)); };
  };
  const float left = float(clip.x), right = float(clip.x + clip.w);
  const float top = float(clip.y), bottom = float(clip.y + clip.h);
  cut([&](Vec2 p) { return p.x >= left; }, atX(left));
  cut([&](Vec2 p) { return p.x <= right; }, atX(right));
  cut([&](Vec2 p) { return p.y >= top; }, atY(top));
  cut([&](Vec2 p) { return p.y <= bottom; }, atY(bottom));
  double twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
    twice += double(p.x) * q.y - double(q.x) * p.y;
  }
  return std::abs(twice) / 2;
}

Coverage CoverageOf(const Frame& frame) {
  Coverage coverage;
  const double screen = double(Screen::Size().x) * Screen::Size().y;
  SDL_Texture* const glyphs = Device::Current().Glyphs().Native();
  for (const DrawCall& call : frame) {
    ++coverage.calls;
    for (size_t i = 0; i + 2 < call.indices.size(); i += 3) {
      ++coverage.triangles;
      std::vector<Vec2> triangle;
      std::vector<Vec2> uvs;
      for (size_t corner = 0; corner < 3; ++corner) {
        const SDL_Vertex& vertex = call.vertices[call.indices[i + corner]];
        triangle.emplace_back(vertex.position.x, vertex.position.y);
        uvs.emplace_back(vertex.tex_coord.x, vertex.tex_coord.y);
      }
      const double area = ClippedArea(triangle, call.clip) / screen;
      if (call.isCopy) {
        coverage.copied += area;
      } else if (!call.texture) {
        coverage.plain += area;
      } else if (call.texture == glyphs) {
        coverage.text += area;
      } else {
        (call.scaleMode == SDL_ScaleModeNearest ? coverage.nearest : coverage.bilinear) += area;
      }
      if (call.blendMode != SDL_BLENDMODE_NONE) coverage.blended += area;
    }
  }
  return coverage;
}

void Count(benchmark::State& state, const Coverage& coverage) {
  state.counters["calls"] = coverage.calls;
  state.counters["triangles"] = coverage.triangles;
  state.counters["bilinear"] = coverage.bilinear;
  state.counters["nearest"] = coverage.nearest;
  state.counters["text"] = coverage.text;
  state.counters["plain"] = coverage.plain;
  state.counters["blended"] = coverage.blended;
  state.counters["copied"] = coverage.copied;
}

// A screen of the game, held still: each frame draws the same.
class Still : public Game {
 public:
  explicit Still(const std::vector<std::string>& commands) {
    for (const std::string& command : commands) drive::RunCommand(session, command);
    DrawAgain();  // uploads the textures
  }
};

// The fastest and the median of the frames, in milliseconds: on a busy machine the fastest tells the cost.
class FrameTimes {
 public:
  template <typename Draw>
  void Time(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }

  void Count(benchmark::State& state, const std::string& prefix = "") {
    std::ranges::sort(times);
    state.counters[prefix + (prefix.empty() ? "fastest" : "Fastest")] = times.empty() ? 0 : times.front();
    state.counters[prefix + (prefix.empty() ? "median" : "Median")] =
        times.empty() ? 0 : times[times.size() / 2];
  }

 private:
  std::vector<double> times;
};

// How many pixels differ between two frames, and by more than one step of 255.
std::pair<int, int> Differences(const Picture& before, const Picture& after) {
  int differing = 0, beyondStep = 0;
  for (size_t i = 0; i < before.pixels.size() && i < after.pixels.size(); ++i) {
    int most = 0;
    for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(before.pixels[i][c] - after.pixels[i][c]));
    differing += most > 0;
    beyondStep += most > 1;
  }
  if (before.pixels.size() != after.pixels.size()) differing = beyondStep = -1;
  return {differing, beyondStep};
}

void Compare(benchmark::State& state, const Picture& before, const Picture& after) {
  const auto [differing, beyondStep] = Differences(before, after);
  state.counters["differing"] = differing;
  state.counters["beyondStep"] = beyondStep;
}

constexpr int movingFrames = 60;

// Its first frames are drawn afresh, and the later ones from copies of what stays still: both must look
// alike.
void DrawStill(benchmark::State& state, const std::vector<std::string>& commands) {
  Still still(commands);
  const Picture first = still.DrawAndRead();
  FrameTimes times;
  for (auto _ : state) times.Time([&] { still.DrawAgain(); });
  times.Count(state);
  Compare(state, first, still.DrawAndRead());
  Count(state, CoverageOf(still.RecordAgain()));
  // Then with the game going on, each frame timed, and against one drawn afresh.
  int movingDiffering = 0, fromCopy = 0;
  FrameTimes moving;
  for (int frame = 0; frame < movingFrames; ++frame) {
    Loop::Step();
    // A text that changes size is drawn from a few fixed sizes in the first drawing after a step and at its
    // own size in the next: a pulsing button's letters differ for that alone.
    const Picture fresh = Screen::Capture();
    moving.Time([&] { still.DrawAgain(); });
    fromCopy += still.IsStartedFromCopy();
    movingDiffering += Differences(still.Read(), fresh).first;
  }
  moving.Count(state, "moving");
  state.counters["movingDiffering"] = movingDiffering;
  state.counters["movingFromCopy"] = fromCopy;
}

// The same screen in a real window, such as Xvfb's, drawn and shown as a player's is, with the game going on.
void DrawInWindow(benchmark::State& state, const std::vector<std::string>& commands) {
  if (!std::getenv("DISPLAY")) return state.SkipWithError("it needs a display");
  drive::Options options;
  options.drawsInWindow = true;
  drive::Session session(options);
  for (const std::string& command : commands) drive::RunCommand(session, command);
  FrameRecorder::Start();
  FrameTimes times;
  for (auto _ : state) times.Time([] { Loop::Step(); });
  times.Count(state);
  FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  for (const char* stretch : {"painting", "showing"})
    state.counters[stretch] = summary.stretchSeconds[stretch] / std::max(summary.frames, 1) * 1000;
}

constexpr int stillFrames = 100;

const std::vector<std::string> title = {"await-tap PrivacyPopup/AcceptButton 60", "await playButton 60",
                                        "wait 1"};
const std::vector<std::string> dialog = {"await-tap PrivacyPopup/AcceptButton 60", "await-tap playButton 60",
                                         "await DialogWindow/NextButton 60", "wait 1.5"};
const std::vector<std::string> cafe = {"boot", "wait 2"};
const std::vector<std::string> popup = {"boot", "await-tap Hud/TasksButton", "await TasksPopup", "wait 1"};
const std::vector<std::string> tutorial = {
    "boot", "await-tap Hud/PlayButton", "await-tap LevelEnterPopup/PlayButton", "await-gone Hud", "wait 3"};

// Each scene is drawn held still offscreen and in a real window.
const bool scenesRegistered = [] {
  const std::pair<const char*, const std::vector<std::string>*> scenes[] = {
      {"Title", &title}, {"Dialog", &dialog}, {"Cafe", &cafe}, {"Tutorial", &tutorial}, {"Popup", &popup}};
  for (const auto& [name, commands] : scenes) {
    for (const auto& [way, draw] : {std::pair{"Still", &DrawStill}, std::pair{"Window", &DrawInWindow}}) {
      benchmark::RegisterBenchmark(fmt::format("Frame/{}/{}", way, name).c_str(), draw, *commands)
          ->Iterations(stillFrames)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

// Just after that swap. Each one plays the same frames.
class Combo : public Game {
 public:
  Combo() {
    const auto file = folder.Path() / "combo.level";
    std::ofstream(file) << level;
    drive::RunCommand(session, fmt::format("level {}", file.string()));
    Draw();  // uploads the textures
    drive::RunCommand(session, "swipe 3 4 4 4");
  }

 private:
  ScratchFolder folder;
};

// Every tenth frame is held against one drawn afresh, untimed.
void Board(benchmark::State& state) {
  Combo combo;
  int frame = 0, differing = 0;
  for (auto _ : state) {
    combo.UpdateAndDraw();
    if (++frame % 10 != 0) continue;
    state.PauseTiming();
    const Picture seen = combo.Read();
    differing += Differences(seen, Screen::Capture()).first;
    state.ResumeTiming();
  }
  state.counters["differing"] = differing;
}

// The combo's frame with the most to draw, held still.
void BoardStill(benchmark::State& state) {
  Combo combo;
  for (int frame = 0; frame < 24; ++frame) combo.UpdateAndDraw();
  const Picture first = combo.DrawAndRead();
  FrameTimes times;
  for (auto _ : state) times.Time([&] { combo.DrawAgain(); });
  times.Count(state);
  Compare(state, first, combo.DrawAndRead());
  Count(state, CoverageOf(combo.RecordAgain()));
}
BENCHMARK(BoardStill)
    ->Name("Frame/Still/Level")
    ->Iterations(stillFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Board)->Name("Frame/Board")->Iterations(comboFrames)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the same triangles cost with no game behind them.
void Floor(benchmark::State& state) {
  Combo combo;
  std::vector<Frame> frames(comboFrames);
  for (Frame& frame : frames) frame = combo.Record();

  auto next = frames.begin();
  for (auto _ : state) combo.Replay(*next++);
  state.counters["mostDrawCalls"] = std::ranges::max_element(frames, {}, &Frame::size)->size();
}
BENCHMARK(Floor)->Name("Frame/Floor")->Iterations(comboFrames)->UseRealTime()->Unit(benchmark::kMillisecond);

// The café at the main HUD, at its default zoom, with as many camera-facing sprites walking about as a busy
// café has characters.
class Cafe : public Game {
 public:
  static constexpr int walkers = 40;

  Cafe() {
    drive::RunCommand(session, "boot");
    const Ref<Node> map = drive::Require("AreaLoader");
    for (int walker = 0; walker < walkers; ++walker) {
      const Ref<Node> node = Node::Create(fmt::format("Walker{}", walker), map);
      node->Add<Billboard>();
      const Ref<SpriteRenderer> body = node->Add<SpriteRenderer>();
      body->sprite = Assets::Load<Sprite>(walker % 2 ? "cafe/nice/area0-stool-red" : "cafe/nice/area1-plant");
      body->sorting.layer = "Cafe.World";
      const int column = walker % 8, row = walker / 8;  // eight to a row
      const Vec3 from(2 + float(column) * 3, 0, 2 + float(row) * 4);
      node->SetPosition(from);
      tween::Move(node, from + Vec3(2, 0, 1.5f), 1 + float(walker % 5) * 0.3f)
          .SetLoops(-1, LoopType::Yoyo)
          .SetEase(Ease::InOutSine);
    }
    Draw();  // uploads the textures
  }
};

void CafeFrame(benchmark::State& state) {
  Cafe cafe;
  for (auto _ : state) cafe.UpdateAndDraw();
}
BENCHMARK(CafeFrame)
    ->Name("Frame/Cafe")
    ->Iterations(comboFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The café's triangles with no game behind them.
void CafeFloor(benchmark::State& state) {
  Cafe cafe;
  std::vector<Frame> frames(comboFrames);
  for (Frame& frame : frames) frame = cafe.Record();

  auto next = frames.begin();
  for (auto _ : state) cafe.Replay(*next++);
  state.counters["mostDrawCalls"] = std::ranges::max_element(frames, {}, &Frame::size)->size();
}
BENCHMARK(CafeFloor)
    ->Name("Frame/CafeFloor")
    ->Iterations(comboFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The café with the story's first four rooms done and its own people in it, as many as a busy day brings:
// thirty characters walking from room to room, and twelve customers seated at the tables.
class CafeWithCharacters : public Game {
 public:
  static constexpr int walkers = 30;
  static constexpr int seated = 12;

  CafeWithCharacters() : Game(Done()) {
    drive::RunCommand(session, "boot");
    const Inject<quimbrell::CharacterManager> characters;
    const char* templates[] = {"Tom", "Anna", "Walter", "Lily"};
    for (int walker = 0; walker < walkers; ++walker) {
      const auto character =
          characters->CreateCharacter(fmt::format("Walker{}", walker), templates[walker % 4]);
      character->SetPosition(points[walker % points.size()]);
      Walk(character, walker + 1);
    }
    int sitting = 0;
    for (const Ref<quimbrell::Table>& table : quimbrell::SeatingManager::Instance->AllTables()) {
      if (!table->ChairGroup) continue;
      for (const auto& group : table->ChairGroup->LocatorGroups) {
        if (sitting == seated || !group || !group->HasSitLocator() || group->IsReserved()) continue;
        const auto character =
            characters->CreateCharacter(fmt::format("Seated{}", sitting), templates[sitting % 4]);
        if (const auto ai = character->GetAI()) ai->InstantSit(group, "Sit");
        ++sitting;
      }
    }
    Loop::Step();
    Draw();  // uploads the textures
  }

  // How many of its own walk and sit now.
  std::pair<int, int> WalkingAndSeated() const {
    const Inject<quimbrell::CharacterManager> characters;
    std::pair<int, int> counts;
    for (int walker = 0; walker < walkers; ++walker)
      if (const auto c = characters->GetCharacter(fmt::format("Walker{}", walker)); c && c->IsMoving())
        ++counts.first;
    for (int sitter = 0; sitter < seated; ++sitter) {
      const auto c = characters->GetCharacter(fmt::format("Seated{}", sitter));
      if (c && c->GetAI() && c->GetAI()->IsSitting()) ++counts.second;
    }
    return counts;
  }

 private:
  static drive::Options Done() {
    drive::Options options;
    options.starter =
        R"({"Common":{"l":5},"Quests":{"cqst":{"101":6,"102":6,"103":6,"104":6,"105":6,"201":6,)"
        R"("202":6,"203":6,"204":6,"301":6,"302":6,"303":6,"304":6,"305":6,"401":6,"402":6,"403":6,)"
        R"("404":6,"405":6}}})";
    return options;
  }

  // From one room's middle to the next, for ever.
  void Walk(Ref<quimbrell::Character> character, size_t next) {
    character->MoveTo(points[next % points.size()], [this, character, next](bool, NavMeshPathStatus) {
      if (character) Walk(character, next + 1);
    });
  }

  const std::vector<Vec3> points = {{5, 0, 14},  {15, 0, 15},    {6, 0, 5},  {15, 0, 8},
                                    {23, 0, 10}, {17, 0, 17.5f}, {8, 0, 11}, {22, 0, 3}};
};

void CafeCharactersFrame(benchmark::State& state) {
  CafeWithCharacters cafe;
  for (auto _ : state) cafe.UpdateAndDraw();
  const auto [walking, sitting] = cafe.WalkingAndSeated();
  state.counters["walking"] = walking;
  state.counters["seated"] = sitting;
  state.counters["drawCalls"] = double(cafe.Record().size());
}
BENCHMARK(CafeCharactersFrame)
    ->Name("Frame/CafeCharacters")
    ->Iterations(comboFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The linker sends this program's calls of SDL_RenderGeometry and SDL_RenderCopy here: see cmake/Tests.cmake.
extern "C" decltype(SDL_RenderGeometry) __real_SDL_RenderGeometry;

extern "C" decltype(SDL_RenderCopy) __real_SDL_RenderCopy;

namespace {

void RecordCall(SDL_Renderer* renderer, DrawCall call) {
  if (call.texture) {
    SDL_GetTextureScaleMode(call.texture, &call.scaleMode);
    SDL_GetTextureBlendMode(call.texture, &call.blendMode);
  } else {
    SDL_GetRenderDrawBlendMode(renderer, &call.blendMode);
  }
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_RenderGetClipRect(renderer, &call.clip);
  } else {
    SDL_GetRendererOutputSize(renderer, &call.clip.w, &call.clip.h);
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
      SDL_QueryTexture(target, nullptr, nullptr, &call.clip.w, &call.clip.h);
  }
  recording->push_back(std::move(call));
}

}  // namespace

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                         int indexCount) {
  if (recording)
    RecordCall(renderer, {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
  return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

// The masks' layers and the kept start of a frame are copied whole.
extern "C" int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from,
                                     const SDL_Rect* to) {
  SDL_Rect whole{};
  if (recording && !to) {
    SDL_GetRendererOutputSize(renderer, &whole.w, &whole.h);
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
      SDL_QueryTexture(target, nullptr, nullptr, &whole.w, &whole.h);
  }
  if (recording) {
    if (!to) to = &whole;
    const auto corner = [&](int x, int y) { return SDL_Vertex{{float(x), float(y)}, {}, {}}; };
    RecordCall(renderer, {.texture = texture,
                          .vertices = {corner(to->x, to->y), corner(to->x + to->w, to->y),
                                       corner(to->x + to->w, to->y + to->h), corner(to->x, to->y + to->h)},
                          .indices = {0, 1, 2, 0, 2, 3},
                          .isCopy = true});
  }
  return __real_SDL_RenderCopy(renderer, texture, from, to == &whole ? nullptr : to);
}
