#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/Screen.h"
#include "tests/drive/Script.h"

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

// The real game, just after that swap. Each one plays the same frames.
class Combo {
 public:
  Combo() {
    const auto file = folder.Path() / "combo.level";
    std::ofstream(file) << level;
    drive::RunCommand(session, fmt::format("level {}", file.string()));
    Draw();  // uploads the textures
    drive::RunCommand(session, "swipe 3 4 4 4");
  }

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

 private:
  void Begin() {
    device.BeginFrame(Screen::Size());
    SDL_SetRenderTarget(device.Native(), device.LayerTexture(Device::Layer::Capture));
  }

  void Draw() {
    Begin();
    painter.Draw(device);
    Finish();
  }

  // Reading a pixel makes the driver do all that it has put off.
  void Finish() {
    const SDL_Rect corner{0, 0, 1, 1};
    uint32_t pixel;
    SDL_RenderReadPixels(device.Native(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }

  ScratchFolder folder;
  drive::Session session{{}};
  Device& device = Device::Current();
  ScenePainter painter;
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
