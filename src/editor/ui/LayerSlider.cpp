/*
 * Passes a slider's position to the board as the alpha of one layer and asks the board view for a
 * redraw.
 */
#include "editor/ui/LayerSlider.h"

#include "editor/model/EditorLevel.h"
#include "editor/ui/BoardView.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"

namespace Match3Editor {

ENGINE_COMPONENT(LayerSlider);

void LayerSlider::Fields(engine::Archive& a) {
  a("Slider", Slider);
  a("Layer", layer);
}

void LayerSlider::OnStart() {
  Slider->onValueChanged.Subscribe(this, [this](float value) {
    ServiceLocator& locator = *ServiceLocator::Instance;
    // The share of the range, not the raw value: 4 on a slider from 0 to 10 gives 0.4.
    locator.EditorLevelManager->Editor().board.SetLayerImageAlpha(layer, Slider->NormalizedValue());
    locator.Board->MarkChanged();
  });
}

}  // namespace Match3Editor
