#include <benchmark/benchmark.h>

#include "engine/world/NavMesh.h"

namespace {

using namespace engine;

// A path across a café-sized floor of 40 by 40 units, round a grid of 81 tables.
void WideFloor(benchmark::State& state) {
  std::vector<Vec3> vertices{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  const std::vector<int> triangles{0, 1, 2, 0, 2, 3};
  NavMesh::BuildSettings settings;
  for (int x = -16; x <= 16; x += 4) {
    for (int z = -16; z <= 16; z += 4) {
      settings.blocks.push_back(
          {{x - 0.6f, z - 0.6f}, {x + 0.6f, z - 0.6f}, {x + 0.6f, z + 0.6f}, {x - 0.6f, z + 0.6f}});
    }
  }
  const NavMesh floor(NavMesh::Bake(vertices, triangles, settings));
  int i = 0;
  for (auto _ : state) {
    const float shift = float(i++ % 20);
    benchmark::DoNotOptimize(floor.FindPath({-19, 0, -19 + shift}, {19, 0, 19 - shift}));
  }
}
BENCHMARK(WideFloor)->Name("Nav/WideFloor")->Unit(benchmark::kMicrosecond);

}  // namespace
