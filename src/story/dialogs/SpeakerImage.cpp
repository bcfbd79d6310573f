#include "story/dialogs/SpeakerImage.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "engine/content/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "story/dialogs/SpeakerEmotion.h"

namespace quimbrell {

ENGINE_COMPONENT(SpeakerImage);

namespace {

void Face(engine::Node& node, bool mirrored) {
  node.localEuler = engine::Vec3(0);
  node.localScale.x = mirrored ? -std::abs(node.localScale.x) : std::abs(node.localScale.x);
}

}  // namespace

void SpeakerImage::Fields(engine::Archive& a) {
  BaseDialogElement::Fields(a);
  a("animator", animator);
  a("EmotionLocater", EmotionLocater);
  a("image", image);
  a("Name", Name);
  a("phoneBlock", phoneBlock);
  a("phoneImage", phoneImage);
}

std::string SpeakerImage::Suffix() const {
  switch (side) {
    case Side::Left:
      return "L1";
    case Side::Leftin:
      return "L2";
    case Side::Rightin:
      return "R2";
    case Side::Right:
      return "R1";
    default:
      return "";
  }
}

// A slot that is turning to the front or the back stands in the window as much as one at rest: taken for
// empty, it would walk in again from its edge whenever the player taps on quickly.
bool SpeakerImage::IsEntered() const {
  return animator->IsIn("IdleFront_Character") || animator->IsIn("IdleBack_Character") ||
         animator->IsIn("GetFront_Character") || animator->IsIn("GetBack_Character");
}

engine::Ref<engine::Image> SpeakerImage::ActiveImage() {
  const bool usesPhone = isPhoneActive && IsRightHalf(side) && phoneImage;
  if (image) image->node->SetActive(!usesPhone);
  if (usesPhone)
    phoneImage->node->SetActive(true);
  else if (phoneImage)
    phoneImage->node->SetActive(false);
  return usesPhone ? phoneImage : image;
}

void SpeakerImage::Fill(const Speaker& speaker, bool isPhone) {
  isPhoneActive = isPhone;
  emotionName = speaker.emotionTemplateName;
  if (swapping) {
    pendingSpeaker = speaker;
    return;
  }
  if (!activeSpeakerId.empty() && activeSpeakerId != speaker.speakerId && IsEntered()) {
    swapping = true;
    pendingSpeaker = speaker;
    afterSwap = {};
    PlayExit([this] { EndSwap(); });
    return;
  }
  FillPicture(speaker);
}

void SpeakerImage::EndSwap() {
  if (!std::exchange(swapping, false)) return;
  FillPicture(pendingSpeaker);
  // An animator's new state shows at once, so an entry asked for during the exit would have cut it short.
  if (const auto turn = std::exchange(afterSwap, {})) {
    turn();
  } else {
    Enter({});
  }
}

void SpeakerImage::FillPicture(const Speaker& speaker) {
  if (Name) Name->SetText(speaker.speakerName);
  if (phoneBlock) phoneBlock->SetActive(isPhoneActive);
  const engine::Ref<engine::Image> shown = ActiveImage();
  const bool mirrored = IsRightHalf(side);
  if (shown) {
    const engine::Inject<CharacterInfoManager> characterInfos;
    const engine::Ref<engine::Image> picture = shown;
    if (shown == image) {
      characterInfos->SetCharacterDialogSprite(shown, speaker.spriteName + imagePostfix, [picture, mirrored] {
        if (!picture) return;
        Face(*picture->node, mirrored);
        picture->SetNativeSize();
      });
    } else {
      characterInfos->SetBioSprite(shown, speaker.spriteName.substr(0, speaker.spriteName.find('_')),
                                   [picture, mirrored] {
                                     if (picture) Face(*picture->node, mirrored);
                                   });
    }
  }
  isFilled = true;
  activeSpeakerId = speaker.speakerId;
}

void SpeakerImage::Hide() {
  if (Name) Name->Hide();
  isFilled = false;
  activeSpeakerId.clear();
  Exit({});
}

void SpeakerImage::CloseEmotion() {
  if (!emotion) return;
  // Once it has gone the same feeling may show again, unless the speaker has shown a new one meanwhile.
  std::exchange(emotion, {})->Exit([self = engine::Ref<SpeakerImage>(this)] {
    if (self && !self->emotion) self->lastEmotionName.clear();
  });
}

void SpeakerImage::Activate() {
  node->localPosition.z = 0.1f;
  if (swapping) {
    afterSwap = [this] { Activate(); };
    return;
  }
  if (Name) Name->Show();
  Enter([this] {
    // Called forward again before the mark of a moment ago has quite closed, the speaker shows it anew.
    if (!emotionName.empty() && (emotionName != lastEmotionName || !emotion)) {
      CloseEmotion();
      emotion = SpeakerEmotion::Create(emotionName, *this);
      if (emotion) emotion->Enter({});
      lastEmotionName = emotionName;
    }
    // Already on the way to the front, the turn goes on rather than start again.
    if (!animator->IsIn("IdleFront_Character") && !animator->IsIn("GetFront_Character"))
      animator->Play("GetFront_Character");
  });
}

void SpeakerImage::Deactivate() {
  CloseEmotion();
  node->localPosition.z = -0.1f;
  if (Name) Name->Hide();
  if (swapping) {
    afterSwap = [this] { Deactivate(); };
    return;
  }
  if (isFilled) {
    Enter([this] {
      if (!animator->IsIn("IdleBack_Character") && !animator->IsIn("GetBack_Character"))
        animator->Play("GetBack_Character");
    });
  }
}

void SpeakerImage::Enter(std::function<void()> callback) {
  if (IsEntered()) {
    if (callback) callback();
    return;
  }
  // Still walking in: the walk goes on, and ends with the latest turn asked for.
  if (animator->IsIn("Enter_Character" + Suffix())) return animator->ReplaceCallback(std::move(callback));
  animator->Play("Enter_Character" + Suffix(), std::move(callback));
}

void SpeakerImage::Exit(std::function<void()> callback) {
  swapping = false;
  afterSwap = {};
  PlayExit(std::move(callback));
}

void SpeakerImage::PlayExit(std::function<void()> callback) {
  CloseEmotion();
  if (Name) Name->Hide();
  if (animator->IsIn("Disabled_Character" + Suffix())) {
    if (callback) callback();
    return;
  }
  animator->Play("Exit_Character" + Suffix(), std::move(callback));
}

}  // namespace quimbrell
