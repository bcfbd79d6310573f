/*
 * Sizes the object pools for a level, either at once through InitPool or spread over frames
 * through Warm. FillsFor counts the level's playable squares and obstacles and turns them into an
 * ordered list of fills; both ways create the configured pools first and then carry out that list.
 * Warm leaves its finished list in `warmed`, and InitPool skips the refill if that list equals its
 * own and the pools still hold their counts.
 */
#include "match3/view/common/PoolManager.h"

#include "app/device/DeviceQualityManager.h"
#include "engine/Engine.h"
#include "engine/scene/Pool.h"
#include "match3/model/level/LevelData.h"

namespace Match3 {
namespace {

using namespace engine;
using enum ObstacleType;

// The most copies to prepare of one template, by device quality. The chosen number also becomes
// the pool's `keep`.
struct Cap {
  int normal;
  int lowQuality;
};

// `family` is a base obstacle type: FillsFor counts all types with that base together.
struct ObstaclePool {
  std::string_view templateName;
  ObstacleType family;
  Cap cap;
};

constexpr Cap many{50, 25};
constexpr Cap some{10, 5};
constexpr Cap few{5, 2};
constexpr int mostWallParticles = 10;

// The two kinds of ice cream share their particle, and the later row decides its number.
constexpr ObstaclePool obstaclePools[] = {
    {"IceParticle", Biscuit1, many},
    {"BoxParticle", Box1, many},
    {"ChainParticle", Chain1, many},
    {"CoconutParticle", Coconut1, many},
    {"HoneyParticle", Honey1, many},
    {"IceCreamParticle", IceCream1, many},
    {"JellyParticle", IceCube1, many},
    {"JamParticle", Jam1, some},
    {"GarlandParticle", Garland1, many},
    {"IceCreamParticle", IceCreamSpecial1, many},
    {"PiggyBankParticle", PiggyBank1, some},
    {"PopCornParticle", PopCorn1, some},
    {"IceDestroy1Audio", Biscuit1, some},
    {"IceDestroy2Audio", Biscuit1, some},
    {"BoxDestroy1Audio", Box1, some},
    {"BoxDestroy2Audio", Box1, some},
    {"ChainDestroyAudio", Chain1, some},
    {"CandleDestroy1Audio", Candle1, some},
    {"CandleDestroy2Audio", Candle1, some},
    {"CoconutDestroy1Audio", Coconut1, some},
    {"CoconutDestroy2Audio", Coconut1, some},
    {"HoneyDestroyAudio", Honey1, some},
    {"IceCreamDestroy1Audio", IceCream1, some},
    {"JellyDestroyAudio", IceCube1, some},
    {"JamDestroyAudio", Jam1, few},
    {"BreadsterAudio", BreadsterDouble1, few},
    {"GarlandDestroyAudio", Garland1, some},
};

// Made ahead of a level's build, this many copies a frame: some 2 ms on an idle core.
constexpr int copiesAFrame = 30;

// Leaves exactly that many idle copies. Empty when there is no such template.
Ref<Pool> Refill(std::string_view templateName, int count) {
  const auto original = Assets::Find<Template>(templateName);
  if (!original) return nullptr;
  const Ref<Pool> pool = Pool::Of(original);
  // Surplus copies from an earlier level go first, so that a pool of 40 also ends at 10 when 10
  // are wanted.
  pool->DestroyIdle();
  pool->Preallocate(count);
  return pool;
}

}  // namespace

ENGINE_COMPONENT(PoolManager);

void PoolConfig::Fields(Archive& a) {
  a("initialCount", initialCount);
  a("maintainCount", maintainCount);
  a("cullDelay", cullDelay);
}

void PoolManager::Fields(Archive& a) { a("poolTuples", poolTuples); }

void PoolManager::InitPool(const LevelData& level) {
  CreateConfiguredPools();
  const std::vector<Fill> fills = FillsFor(level);
  const auto isFull = [&](const Fill& fill) {
    const Ref<Pool> pool = Pool::Find(fill.templateName);
    // A template that two rows name is left as its last row says.
    const auto last = std::ranges::find(fills | std::views::reverse, fill.templateName, &Fill::templateName);
    // A missing pool counts as full: once a warm-up has run, it means that there was no template
    // to fill it from.
    return !pool || pool->IdleCount() == last->count;
  };
  // The exchange empties `warmed` whether or not it matches, so one warm-up serves one InitPool at
  // most. The lists are compared first, as the counts of another level's fills prove nothing.
  if (std::exchange(warmed, {}) == fills && std::ranges::all_of(fills, isFull)) return;

  for (const auto& [name, count, keep] : fills) {
    if (const Ref<Pool> pool = Refill(name, count); pool && keep >= 0) pool->keep = keep;
  }
}

Routine PoolManager::Warm(const LevelData& level) {
  // Cleared before the work starts, so that an InitPool halfway through cannot take an older list
  // for a finished one. The fills are worked out here and passed by value, so the routine needs no
  // reference to the level in later frames.
  warmed.clear();
  return Make(FillsFor(level));
}

Routine PoolManager::Make(std::vector<Fill> fills) {
  madeThisFrame = 0;
  for (const auto& [name, config] : poolTuples) {
    if (Pool::Find(name)) continue;
    const Ref<Pool> pool = Pool::Of(name);
    co_await FillUp(pool, config.initialCount);
    if (pool && config.maintainCount > 0) pool->Cull(config.cullDelay);
  }
  for (const auto& [name, count, keep] : fills) {
    // Refilling to 0 only drops the idle copies; FillUp then makes the new ones over several
    // frames. Without a template the pool is null and FillUp ends at once.
    const Ref<Pool> pool = Refill(name, 0);
    co_await FillUp(pool, count);
    if (pool && keep >= 0) pool->keep = keep;
  }
  // Recorded only after the last pool is filled, so a routine that was cut short leaves nothing
  // for InitPool to rely on.
  warmed = std::move(fills);
}

Routine PoolManager::FillUp(Ref<Pool> pool, int count) {
  // The counter carries over from pool to pool. After 20 copies for one pool, the next gets 10
  // before the routine waits for a new frame.
  for (; pool && pool->IdleCount() < count; ++madeThisFrame) {
    if (madeThisFrame == copiesAFrame) {
      madeThisFrame = 0;
      co_await NextFrame();
    }
    pool->Preallocate(pool->IdleCount() + 1);
  }
}

void PoolManager::CreateConfiguredPools() const {
  for (const auto& [name, config] : poolTuples) {
    // An existing pool is left as it is, so repeated calls fill each configured pool only when it
    // is first made.
    if (Pool::Find(name)) continue;
    const Ref<Pool> pool = Pool::Of(name);
    pool->Preallocate(config.initialCount);
    if (config.maintainCount > 0) pool->Cull(config.cullDelay);
  }
}

std::vector<PoolManager::Fill> PoolManager::FillsFor(const LevelData& level) const {
  std::map<ObstacleType, int> obstacleCounts;  // by family
  int playableSquares = 0;
  for (const SquareData& square : level.squares) {
    // Squares of type None add neither to the playable squares nor to the obstacle counts.
    if (square.squareType == SquareType::None) continue;
    ++playableSquares;
    for (const ObstacleData& obstacle : square.obstacles)
      ++obstacleCounts[GetBaseType(obstacle.obstacleType)];
  }
  std::vector<Fill> fills;
  for (const char* name : {"ColorDrop", "Container", "SquareHighlightAnimation"})
    fills.push_back({name, playableSquares});

  const bool isLowQuality = deviceQualityManager->IsLowQuality();
  for (const auto& [name, family, cap] : obstaclePools) {
    const int most = isLowQuality ? cap.lowQuality : cap.normal;
    // With 37 obstacles of the Box1 family at normal quality, BoxParticle gets 37 copies and
    // BoxDestroy1Audio 10; at low quality 25 and 5. A family that the level lacks counts 0, and
    // its fill still goes in, which clears the idle copies of an earlier level.
    fills.push_back({name, std::min(obstacleCounts[family], most), most});
  }
  if (const int walls = obstacleCounts[WallLeft]; walls > 0) {  // the family of all four sides
    // Both templates get the full wall count up to the limit, as walls are not counted by
    // direction. `keep` stays at -1, which leaves the pool's own setting alone.
    for (const char* name : {"WallParticlesHorizontal", "WallParticlesVertical"})
      fills.push_back({name, std::min(walls, mostWallParticles)});
  }
  return fills;
}

}  // namespace Match3
