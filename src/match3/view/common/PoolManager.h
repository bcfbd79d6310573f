#pragma once

#include "core/extensions/SerializableDictionary.h"
#include "engine/content/Template.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class Pool;
}

namespace quimbrell {
class DeviceQualityManager;
}

namespace Match3 {

struct LevelData;

struct PoolConfig {
  void Fields(engine::Archive& a);

  int initialCount = 0;
  int maintainCount = 0;  // above 0, idle copies are culled
  float cullDelay = 10;
};

// By template name.
using PoolConfigDictionary = quimbrell::SerializableDictionary<std::string, PoolConfig>;

// Fills the pools to the size of each level before it is built, so that play creates few objects.
class PoolManager : public engine::Component {
 public:
  static inline engine::Ref<PoolManager> Instance;

  void Fields(engine::Archive& a) override;

  void InitPool(const LevelData& level);
  // Makes what InitPool would for the level over the frames to come, a few copies a frame, so that InitPool
  // for the same level, if nothing was taken from the pools in between, then finds them full and makes none.
  engine::Routine Warm(const LevelData& level);
  // Pools outlive a level, until the next InitPool.
  void Clear() {}

 private:
  // Leaves exactly `count` idle copies of the template, and sets the pool's `keep` unless it is below 0.
  struct Fill {
    std::string_view templateName;
    int count = 0;
    int keep = -1;
    bool operator==(const Fill&) const = default;
  };

  void OnAwake() override { Instance = this; }

  void CreateConfiguredPools() const;
  std::vector<Fill> FillsFor(const LevelData& level) const;
  engine::Routine Make(std::vector<Fill> fills);
  // Up to that many idle copies, copiesAFrame a frame with the others that Make has made in the frame.
  engine::Routine FillUp(engine::Ref<engine::Pool> pool, int count);

  engine::Inject<quimbrell::DeviceQualityManager> deviceQualityManager;
  PoolConfigDictionary poolTuples;
  std::vector<Fill> warmed;  // what Warm made last, until InitPool
  int madeThisFrame = 0;
};

}  // namespace Match3
