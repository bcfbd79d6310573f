#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class Image;
}

namespace quimbrell {

class CharacterInfoManager;
class LocalizedLabelUI;

struct RateAppPopupData : PopupData {
  ENGINE_NESTED_ENUM(ContentType, Like, Rate);
  ENGINE_NESTED_ENUM(Character, Rez, Vovor, Dezir);

  ContentType Type = ContentType::Like;
  Character DisplayCharacter = Character::Rez;
  std::function<void()> YesAction;
  std::function<void()> NoAction;
};

// One of a character's two questions: whether the player likes the game, and then whether they will rate it.
// Only its two answers close it; the back key gives the second, as a "later".
class RateAppPopup : public PopupOf<RateAppPopupData> {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Answer(false); }

 private:
  void OnStart() override;
  void Answer(bool yes);

  engine::Inject<CharacterInfoManager> _characterInfoManager;

  engine::Ref<engine::Button> YesButton;
  engine::Ref<engine::Button> NoButton;
  engine::Ref<LocalizedLabelUI> YesButtonLabel;
  engine::Ref<LocalizedLabelUI> NoButtonLabel;
  engine::Ref<LocalizedLabelUI> SpeechLabel;
  engine::Ref<LocalizedLabelUI> CharacterName;
  engine::Ref<engine::Image> CharacterImage;
};

}  // namespace quimbrell
