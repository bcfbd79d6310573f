#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>

#include "characters/ai/CharacterAI.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "engine/Engine.h"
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

  void Replay(const Frame& frame) {
    Begin();
    SDL_RenderClear(device.Native());
    for (const auto& [texture, vertices, indices] : frame) {
      SDL_RenderGeometry(device.Native(), texture, vertices.data(), int(vertices.size()), indices.data(),
                         int(indices.size()));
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

void Board(benchmark::State& state) {
  Combo combo;
  for (auto _ : state) combo.UpdateAndDraw();
}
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
      const Vec3 from(2 + float(walker % 8) * 3, 0, 2 + float(walker / 8) * 4);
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

// The linker sends this program's calls of SDL_RenderGeometry here: see cmake/Tests.cmake.
extern "C" decltype(SDL_RenderGeometry) __real_SDL_RenderGeometry;

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                                         const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                         int indexCount) {
  if (recording)
    recording->push_back({texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}});
  return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}
