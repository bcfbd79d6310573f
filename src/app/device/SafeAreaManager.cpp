/*
 * Shows or hides the black bars node; where none is assigned, a call leaves HasBlackBar as it was.
 */
#include "app/device/SafeAreaManager.h"

#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(SafeAreaManager);

void SafeAreaManager::Fields(engine::Archive& a) { a("blackBars", _blackBars); }

void SafeAreaManager::ShowBlackBars(bool show) {
  if (!_blackBars) return;
  _blackBars->SetActive(show);
  HasBlackBar = show;
}

}  // namespace quimbrell
