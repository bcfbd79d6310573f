#pragma once

#include <vector>

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"

namespace quimbrell {

class ExchangeManager;
class HudController;

// The rewards of paid tasks, which the story hands out when its cutscene collects the earnings. They are
// committed as the task is paid, so a kill before the collection still pays them at the next start.
class AfterCutsceneRewardGiver : public engine::Component {
 public:
  static engine::Ref<AfterCutsceneRewardGiver> Instance;

  void AddRewards(const std::vector<ExchangeData>& rewards);
  void GiveRewards();
  void DebugAddRewards();

  const std::vector<ExchangeData>& Pending() const { return _rewards; }

 private:
  void OnAwake() override { Instance = this; }
  void OnDestroy() override;

  engine::Inject<ExchangeManager> exchangeManager;
  engine::InjectOptional<HudController> hudController;
  std::vector<ExchangeData> _rewards;
};

}  // namespace quimbrell
