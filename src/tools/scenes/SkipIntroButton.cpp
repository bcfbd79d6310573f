/*
 * Waits for the preloader scene to unload, then decides from the player's level whether to offer
 * the button. Each update shows or hides it as popups and photo views open and close. A click pays
 * the stars, raises and submits the level, then loads the main scene.
 */
#include "tools/scenes/SkipIntroButton.h"

#include "app/SceneFlow.h"
#include "app/loading/LoadingManager.h"
#include "core/popups/PopupManager.h"
#include "economy/ExchangeData.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "session/MockScoreManager.h"
#include "social/share/SharePhoto.h"
#include "story/cutscenes/CutsceneManager.h"
#include "tools/CheatManager.h"
#include "tools/camera/CameraSettingsPopup.h"
#include "tools/cheats/CheatHelpers.h"

namespace quimbrell {

ENGINE_COMPONENT(SkipIntroButton);

namespace {

constexpr int SkipIntroStars = 1000;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void SkipIntroButton::Fields(engine::Archive& a) { a("Button", Button); }

void SkipIntroButton::OnCreate() {
  engine::Scenes::Unloaded().Subscribe(this, &SkipIntroButton::OnSceneUnloaded);
}

void SkipIntroButton::OnStart() {
  // Hidden until OnUpdate finds it offered. Without cheat rights it gets no click handler either.
  Button->node->SetActive(false);
  if (cheats->CanCheat()) Button->onClick.Subscribe(this, &SkipIntroButton::OnClick);
}

// The intro begins as the preloader goes.
void SkipIntroButton::OnSceneUnloaded(const std::string& sceneName) {
  if (!cheats->CanCheat() || !EqualsIgnoringCase(sceneName, SceneNames::Preloader)) return;
  isOffered = progress->GetLevel() == 1;
}

void SkipIntroButton::OnUpdate() {
  const bool isShown =
      isOffered && !popups->IsAnyPopupOpen() && !SharePhoto::IsOpen && !CameraSettingsPopup::IsOpen();
  // Touches the node only when its state has to change.
  if (Button->node->IsActiveSelf() != isShown) Button->node->SetActive(isShown);
}

void SkipIntroButton::OnClick() {
  // The flag is never cleared, so a second tap while the scene loads cannot pay the 1000 stars
  // again.
  if (_isClicked) return;
  _isClicked = true;
  inventory->Process(ExchangeData::Of(ScoreType::Star, SkipIntroStars), CheatReason);
  progress->IncreaseAndCommitLevel();
  progress->Submit();
  // The cutscene manager may be absent, hence the test.
  if (cutscenes) cutscenes->node->Destroy();
  loading->LoadMainScene();
}

}  // namespace quimbrell
