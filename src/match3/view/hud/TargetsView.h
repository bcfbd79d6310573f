#pragma once

#include <map>
#include <memory>
#include <vector>

#include "match3/rules/goals/TargetManager.h"

namespace engine {
class Template;
}

namespace quimbrell {
class GameConfigurationManager;
}

namespace Match3 {

class CoinItemView;
class TargetView;

// The goal panel. It holds either the goals or the coin counter.
class TargetsView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetTargetsView(const std::vector<std::shared_ptr<TargetModel>>& goals);
  void UpdateViews();
  // Empty for a type that is not a goal.
  engine::Ref<TargetView> GetTargetViewFor(TargetType type) const;
  engine::Ref<TargetView> GetTargetViewFor(DropType type) const;

  // It starts at the level's own reward.
  void SetCoinItemView();
  void AddToCoinItem(CoinGiverType giver);
  engine::Ref<CoinItemView> GetCoinItemView() const { return coinItemView; }

  int extraCoinAmount = 0;  // what has landed on the counter

 private:
  void ClearPanel();

  engine::Inject<quimbrell::GameConfigurationManager> configuration;
  std::shared_ptr<engine::Template> targetViewTemplate;
  std::shared_ptr<engine::Template> coinItemTemplate;
  std::map<TargetType, engine::Ref<TargetView>> targetViews;
  engine::Ref<CoinItemView> coinItemView;
};

}  // namespace Match3
