/*
 * Registers the component and names its two settings for the archive.
 */
#include "tools/scenes/ScreenshotHelperComponent.h"

#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(ScreenshotHelperComponent);

void ScreenshotHelperComponent::Fields(engine::Archive& a) {
  a("folder", folder);
  a("superSize", superSize);
}

}  // namespace quimbrell
