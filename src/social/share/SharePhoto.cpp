/*
 * Runs a small photo booth: viewfinder, capture, preview, then sharing or another try.
 * TakeScreenshot swaps the controls for the logo and starts Capture, which waits for the frame and
 * shows the picture with the final buttons. Cancel returns to the viewfinder, while Share opens
 * the share sheet and closes the panel. Close gives the HUD back under the same key that hid it
 * and reports the result to the callback.
 */
#include "social/share/SharePhoto.h"

#include "app/hud/HudDisplaySignal.h"
#include "app/settings/SettingsPopup.h"
#include "backend/sdk/device/ShareSheetHelper.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/Ui.h"

namespace quimbrell {
namespace {

constexpr char HudKey[] = "SharePhoto";
constexpr int PhotoSharedLog = 200410;

}  // namespace

ENGINE_COMPONENT(SharePhoto);

void SharePhoto::Fields(engine::Archive& a) {
  a("Frame", Frame);
  a("TakaScreenshotButton", TakaScreenshotButton);
  a("ShareButton", ShareButton);
  a("CloseButton", CloseButton);
  a("CancelButton", CancelButton);
  a("FinalAction", FinalAction);
  a("Logo", Logo);
  a("CancelBackground", CancelBackground);
  a("Screenshot", Screenshot);
}

void SharePhoto::SetShareKeys(std::string subjectKey, std::string textKey) {
  _subjectKey = std::move(subjectKey);
  _textKey = std::move(textKey);
}

void SharePhoto::OnStart() {
  TakaScreenshotButton->onClick.Subscribe(this, &SharePhoto::TakeScreenshot);
  ShareButton->onClick.Subscribe(this, &SharePhoto::Share);
  CloseButton->onClick.Subscribe(this, &SharePhoto::Close);
  CancelButton->onClick.Subscribe(this, &SharePhoto::Cancel);
  signalBus->Fire(HudDisplaySignal::CreateHideAll(HudKey));
  if (popupManager->IsOpen<SettingsPopup>()) popupManager->Hide<SettingsPopup>();
  IsOpen = true;
}

void SharePhoto::OnUpdate() {
  if (engine::Input::WasPressed(engine::Key::Escape)) Close();
}

void SharePhoto::ShowViewfinder(bool shown) {
  for (engine::Node* part :
       {Frame.Get(), CloseButton->node, TakaScreenshotButton->node, CancelBackground->node})
    part->SetActive(shown);
}

void SharePhoto::TakeScreenshot() {
  // The controls go and the logo comes before the capture starts, so the picture holds the logo
  // without the buttons.
  ShowViewfinder(false);
  Logo->node->SetActive(true);
  Run(Capture());
}

// The logo is on the screen when it is captured, so it is part of the picture.
engine::Routine SharePhoto::Capture() {
  // The changes made by TakeScreenshot show only once a frame is drawn. Capturing at once would
  // take a picture from before them.
  co_await engine::EndOfFrame();
  // The preview draws the captured pixels themselves, which the share then takes from it.
  auto sprite = engine::Sprite::FromPicture(engine::Screen::Capture());
  // There may be no sprite to show; the preview then has none, and Share sends an empty picture.
  if (sprite) sprite->pivot = {0.5f, 0.5f};
  Screenshot->SetSprite(std::move(sprite));
  Screenshot->node->SetActive(true);
  FinalAction->SetActive(true);
  Logo->node->SetActive(false);
}

void SharePhoto::Share() {
  FinalAction->SetActive(false);
  const std::string subject = localizationManager->GetLocalizedString(_subjectKey);
  const std::string text = localizationManager->GetLocalizedString(_textKey);
  LogManager::LogAction(PhotoSharedLog);
  // The pixels are taken from the preview before Close destroys the node that holds it.
  const std::shared_ptr<engine::Sprite>& shot = Screenshot->GetSprite();
  NimbCore::ShareSheetHelper::ShareTextureWithText(subject, text,
                                                   shot ? shot->texture->Pixels() : engine::Picture());
  // Set before Close, which hands this value to the callback.
  _isShared = true;
  Close();
}

// Undoes what TakeScreenshot and Capture showed. The old sprite stays in the hidden preview until
// the next capture replaces it.
void SharePhoto::Cancel() {
  ShowViewfinder(true);
  FinalAction->SetActive(false);
  Logo->node->SetActive(false);
  Screenshot->node->SetActive(false);
}

void SharePhoto::Close() {
  // Share, the button and the back key can all lead here; the guard lets the HUD signal and the
  // callback happen once.
  if (_isClosed) return;
  _isClosed = true;
  IsOpen = false;
  signalBus->Fire(HudDisplaySignal::CreateShowAll(HudKey));
  node->Destroy();
  engine::CallOnce(_shareCallback, _isShared);
}

// After a normal Close the flag is left alone, since another panel may have opened and set it by
// the time this one is destroyed.
void SharePhoto::OnDestroy() {
  // A panel that goes with its scene leaves the HUD's back key to the HUD again.
  if (!_isClosed) IsOpen = false;
}

}  // namespace quimbrell
