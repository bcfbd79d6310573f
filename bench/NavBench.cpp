/*
 * Times path searches on two navigation meshes, one baked here from a flat square with blocks on
 * it and one taken from the café's content. The mesh is ready before the timed loop starts, so
 * only the searches count, and each iteration moves on to the next of a fixed set of queries.
 */
#include <benchmark/benchmark.h>

#include "engine/content/PackedContent.h"
#include "engine/world/NavMesh.h"

namespace {

using namespace engine;

// A path across a café-sized floor of 40 by 40 units, round a grid of 81 tables.
void WideFloor(benchmark::State& state) {
  std::vector<Vec3> vertices{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
  const std::vector<int> triangles{0, 1, 2, 0, 2, 3};
  NavMesh::BuildSettings settings;
  // Nine steps each way, with blocks 1.2 units wide and centres 4 apart, leave lanes of 2.8 units
  // before any margin the bake takes.
  for (int x = -16; x <= 16; x += 4) {
    for (int z = -16; z <= 16; z += 4) {
      settings.blocks.push_back(
          {{x - 0.6f, z - 0.6f}, {x + 0.6f, z - 0.6f}, {x + 0.6f, z + 0.6f}, {x - 0.6f, z + 0.6f}});
    }
  }
  const NavMesh floor(NavMesh::Bake(vertices, triangles, settings));
  int i = 0;
  for (auto _ : state) {
    // Shift 0 crosses from corner to corner; shift 19 runs along z = 0, straight at the middle row
    // of blocks.
    const float shift = float(i++ % 20);
    benchmark::DoNotOptimize(floor.FindPath({-19, 0, -19 + shift}, {19, 0, 19 - shift}));
  }
}
BENCHMARK(WideFloor)->Name("Nav/WideFloor")->Unit(benchmark::kMicrosecond);

// Paths over the café's own ground from one end to the other, round the counter and every room's
// furniture.
void CafeAcross(benchmark::State& state) {
  PackedContent::MountEverything();
  const std::shared_ptr<NavMesh> ground = Assets::Find<NavMeshData>("Cafe/Cafe")->Mesh();
  const std::pair<Vec3, Vec3> routes[] = {{{1, 0, 19.5f}, {26.5f, 0, -0.5f}},
                                          {{0.3f, 0, 0.3f}, {26.5f, 0, 19.5f}},
                                          {{17.5f, 0, 19.2f}, {4.5f, 0, 4}},
                                          {{4, 0, 18.7f}, {26, 0, 1}}};
  size_t i = 0;
  for (auto _ : state) {
    const auto& [from, to] = routes[i++ % std::size(routes)];
    const NavMeshPath path = ground->FindPath(from, to);
    // A partial path would time a different search, so it counts as an error.
    if (path.status != NavMeshPathStatus::PathComplete) state.SkipWithError("a route has no path");
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(CafeAcross)->Name("Nav/CafeAcross")->Unit(benchmark::kMicrosecond);

}  // namespace
