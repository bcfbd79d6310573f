#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Toggle;
}  // namespace engine

namespace quimbrell {

class CharacterAnimationManager;
class CharacterInfoManager;
class CharacterManager;

// A viewer of the characters' animations: pick a character and a body kind, then play one of its animations,
// or all of them in turn.
class CheatAnimation : public engine::Component {
 public:
  static constexpr char TemplateName[] = "Prefabs/CheatAnimationUI";

  void Fields(engine::Archive& a) override;

  void Play();
  void Exit();

 private:
  void OnStart() override;
  void FillAnimations(int groupIndex);
  void PlayAnimation(const std::string& animationName, std::function<void()> onFinish);
  engine::Routine PlayAll();

  engine::Inject<CharacterManager> characters;
  engine::Inject<CharacterInfoManager> characterInfos;
  engine::Inject<CharacterAnimationManager> animations;

  engine::Ref<engine::Dropdown> CharacterDropdown;
  engine::Ref<engine::Dropdown> AnimationGroupDropdown;
  engine::Ref<engine::Dropdown> AnimationDropdown;
  engine::Ref<engine::InputField> RotationInput;
  engine::Ref<engine::Toggle> PlayAllAnimationToggle;
  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> ExitButton;

  std::vector<std::string> characterNames;
  std::vector<std::string> groupNames;
  std::vector<std::string> animationNames;  // of the chosen group
  std::string shownCharacter;
};

}  // namespace quimbrell
