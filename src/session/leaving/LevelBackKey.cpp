#include "session/leaving/LevelBackKey.h"

#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelBackKey);

void LevelBackKey::OnUpdate() {
  if (!engine::Input::WasPressed(engine::Key::Escape) || !popupManager->IsAnyPopupOpen() ||
      loadingManager->IsLoading())
    return;
  // Taken, so that the settings do not also read it as leaving the level.
  engine::Input::Consume(engine::Key::Escape);
  popupManager->CurrentPopup()->OnEscapePressed();
}

}  // namespace quimbrell
