/*
 * Shows one question of the rating prompt and hands the answer back to the callbacks in its
 * request. OnStart() picks the texts by question type and the face by character, then wires both
 * buttons to Answer(), which closes the popup before running the chosen callback.
 */
#include "liveops/rate/RateAppPopup.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(RateAppPopup);

namespace {

struct Speaker {
  const char* templateName;
  const char* dialogSprite;
};

// Unknown values give empty strings and not null, since the sprite path is built by appending to a
// std::string.
Speaker SpeakerOf(RateAppPopupData::Character character) {
  switch (character) {
    case RateAppPopupData::Character::Rez:
      return {"Rez", "Rez_Happy_image"};
    case RateAppPopupData::Character::Vovor:
      return {"Vovor", "Vovor_Default_image"};
    case RateAppPopupData::Character::Dezir:
      return {"Dezir", "Dezir_HandsOutreached_image"};
  }
  return {"", ""};
}

}  // namespace

void RateAppPopup::Fields(engine::Archive& a) {
  a("YesButton", YesButton);
  a("NoButton", NoButton);
  a("YesButtonLabel", YesButtonLabel);
  a("NoButtonLabel", NoButtonLabel);
  a("SpeechLabel", SpeechLabel);
  a("CharacterName", CharacterName);
  a("CharacterImage", CharacterImage);
}

void RateAppPopup::OnStart() {
  popupManager->SetBlockerInvisible();
  const auto* request = Data.As<RateAppPopupData>();
  // Without a request there is nothing to ask or call back, so it closes before the buttons are
  // wired.
  if (!request) {
    LogManager::sendLogErrorEvent("RateAppPopupData is null", LogPriority::HIGH);
    return Close();
  }
  // For a Like question the yes button's key becomes ui.popup.rateapp.like.button.yes.
  const std::string stem = request->Type == RateAppPopupData::ContentType::Rate ? "ui.popup.rateapp.rate."
                                                                                : "ui.popup.rateapp.like.";
  YesButtonLabel->SetLocalizationTextKey(stem + "button.yes");
  NoButtonLabel->SetLocalizationTextKey(stem + "button.no");
  SpeechLabel->SetLocalizationTextKey(stem + "text");

  const Speaker speaker = SpeakerOf(request->DisplayCharacter);
  // One whom the story has not brought in yet gives way to Rez.
  const CharacterInfo* info = _characterInfoManager->GetCharacterByTemplateName(speaker.templateName);
  if (!info) info = _characterInfoManager->GetCharacterByTemplateName("Rez");
  if (info) CharacterName->SetLocalizationTextKey(info->Name);
  auto portrait = engine::Assets::Find<engine::Sprite>(std::string("story/") + speaker.dialogSprite);
  // The picture has its own fallback, used when the speaker's sprite is not found.
  if (!portrait) portrait = engine::Assets::Find<engine::Sprite>("story/Rez_dialog_image");
  CharacterImage->SetSprite(portrait);

  OnTap(YesButton, [this] { Answer(true); });
  OnTap(NoButton, [this] { Answer(false); });
}

void RateAppPopup::Answer(bool yes) {
  // Ignores a second tap or the back key during closing, so one popup gives one answer.
  if (IsClosing()) return;
  const RateAppPopupData& request = Request();
  // Copied, so the callback stays valid even if closing releases the request.
  const std::function<void()> action = yes ? request.YesAction : request.NoAction;
  Close();
  if (action) action();
}

}  // namespace quimbrell
