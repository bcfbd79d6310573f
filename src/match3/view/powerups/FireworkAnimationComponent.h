#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/common/Effects.h"

namespace engine {
class SpriteRenderer;
class Trail;
}  // namespace engine

namespace Match3 {

// One rocket of a firework. It reports each square twice, to be hit and later to be refilled. Its clip
// reports the first squares, and from there it goes on by itself at the same pace.
class FireworkAnimationComponent : public AnimationCompleteComponent {
 public:
  using Report = engine::Action<int, int>;  // the offset along the line, and the direction

  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterDestroyPhaseEvent(Report action) { destroy.report = std::move(action); }
  void RegisterGravityCheckPhaseEvent(Report action) { gravityCheck.report = std::move(action); }
  void RevertIndexes() { dir = -dir; }
  void Reset();
  void FailFirework() { Show(false); }

 private:
  struct Reports {
    Report report;
    int lastIndex = 0;
    int lastFrame = 0;
    bool isAutomatic = false;
  };

  void OnDisable() override;

  void Send(Reports& reports, int index);
  engine::Routine SendTheRest(Reports* reports);
  void Show(bool isShown);

  std::vector<engine::Ref<engine::Trail>> trailRenderers;
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesToDisable;
  ParticleSystems particlesToDisable;
  std::vector<engine::Ref<engine::Trail>> trailsToDisable;
  int dir = 1;
  Reports destroy;
  Reports gravityCheck;
};

}  // namespace Match3
