#pragma once

#include "engine/base/Ref.h"
#include "engine/signals/Event.h"
#include "match3/view/tutorials/ITutorial.h"

namespace Match3 {

class TutorialArrowController;
class TutorialBubbleController;
class TutorialDoubleClickHandController;
class TutorialFadeController;
class TutorialSwapHandController;
struct TutorialModel;

// What the steps draw with.
struct TutorialOverlays {
  engine::Ref<TutorialFadeController> fade;
  engine::Ref<TutorialArrowController> arrow;
  engine::Ref<TutorialBubbleController> bubble;
  engine::Ref<TutorialSwapHandController> swapHand;
  engine::Ref<TutorialDoubleClickHandController> doubleClickHand;
};

namespace TutorialFactory {

// The step calls onComplete once. Null for a kind that is None or unknown, which could never complete.
std::shared_ptr<ITutorial> Create(const TutorialModel& model, const TutorialOverlays& overlays,
                                  engine::Action<> onComplete);

}  // namespace TutorialFactory

}  // namespace Match3
