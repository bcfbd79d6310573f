#pragma once

#include "story/dialogs/DialogElements.h"

namespace quimbrell {

class CharacterInfoManager;
class SpeakerEmotion;

// One portrait slot of the dialog window. The speaker who talks comes to the front; the others step back.
class SpeakerImage : public BaseDialogElement {
 public:
  static constexpr char imagePostfix[] = "_image";

  void Fields(engine::Archive& a) override;

  void Fill(const Speaker& speaker, bool isPhone);
  void Hide();
  void Activate() override;
  void Deactivate() override;
  void Enter(std::function<void()> callback) override;
  void Exit(std::function<void()> callback) override;
  bool IsEntered() const;
  engine::Ref<engine::Image> ActiveImage();

  const std::string& ActiveSpeakerId() const { return activeSpeakerId; }
  const std::string& LastEmotionName() const { return lastEmotionName; }

  engine::Ref<engine::Node> EmotionLocater;

 private:
  std::string Suffix() const;
  void FillPicture(const Speaker& speaker);
  void CloseEmotion();
  void PlayExit(std::function<void()> callback);
  void EndSwap();

  engine::Ref<AnimationControl> animator;
  engine::Ref<engine::Image> image;
  engine::Ref<NameBanner> Name;
  engine::Ref<engine::Node> phoneBlock;
  engine::Ref<engine::Image> phoneImage;

  engine::Ref<SpeakerEmotion> emotion;
  std::string emotionName;
  bool isFilled = false;
  bool isPhoneActive = false;
  std::string lastEmotionName;
  std::string activeSpeakerId;
  // A new speaker takes the slot: the one shown walks out first. Until then the slot's turn to the front or
  // the back waits, and a later speech only changes who comes in.
  bool swapping = false;
  Speaker pendingSpeaker;
  std::function<void()> afterSwap;
};

}  // namespace quimbrell
