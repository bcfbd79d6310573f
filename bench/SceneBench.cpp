/*
 * Measures one step of the game loop while 1,000 or 10,000 sprites each follow an endless tween.
 */
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/animation/Tween.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// One frame, without drawing, of that many sprites that are each moved by a tween.
void TweenedSprites(benchmark::State& state) {
  Time::UseSteppedClock({});
  const Ref<Node> board = Node::Create("Board");
  for (int i = 0; i < state.range(0); ++i) {
    const Ref<Node> piece = Node::Create("Piece", board);
    piece->Add<SpriteRenderer>();
    tween::LocalMove(piece, Vec3(i % 100, i / 100, 0), 1).SetLoops(-1, LoopType::Yoyo);
  }
  // An untimed step first keeps the work of starting the new tweens out of the figures.
  Loop::Step();

  for (auto _ : state) Loop::Step();
  // Inverted, the rate reads as time per sprite: a 2 ms step of 10,000 sprites shows 200 ns.
  state.counters["sprite"] = {double(state.range(0)),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
  Loop::Shutdown();
}
BENCHMARK(TweenedSprites)->Name("Scene/TweenedSprites")->Arg(1000)->Arg(10000);

}  // namespace
