#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace Match3 {

class LevelManager;
class LevelTestManager;

// The debug panel's live counters, its board rebuilds with free boosters, and the end of a bot test batch.
class DebugUIComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void NewBoardButton();
  void ResetButton();
  void ResetWithBombFireworkButton();
  void ResetWithDoublePlaneButton();
  void ResetWithRainbowButton();
  void ResetWithAllBoosters();
  // Writes the batch's report of the runs so far and goes back to the editor, at the normal speed.
  void CreateForcedReport();

 private:
  void OnStart() override;
  void OnUpdate() override;

  engine::Ref<engine::Label> debugText;
  engine::Ref<engine::Label> maxAnimationCountText;
  engine::Ref<engine::Label> tweenCountText;
  engine::Inject<LevelManager> levelManager;
  engine::Inject<LevelTestManager> levelTestManager;
};

}  // namespace Match3
