/*
 * Passes a click on to the subscribers of onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

ENGINE_COMPONENT(Button);

void Button::OnClicked() { onClick.FireProtected(); }

}  // namespace engine
