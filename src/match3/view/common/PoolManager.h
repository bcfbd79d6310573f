#pragma once

#include "core/extensions/SerializableDictionary.h"
#include "engine/content/Template.h"
#include "match3/model/Vocabulary.h"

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
  // Pools outlive a level, until the next InitPool.
  void Clear() {}

 private:
  void OnAwake() override { Instance = this; }

  void CreateConfiguredPools() const;
  void InitObstacleParticlePool(ObstacleType family, std::string_view templateName, int cap);
  void InitWallParticlePool();

  engine::Inject<quimbrell::DeviceQualityManager> deviceQualityManager;
  PoolConfigDictionary poolTuples;
  std::map<ObstacleType, int> obstacleCounts;  // by family
};

}  // namespace Match3
