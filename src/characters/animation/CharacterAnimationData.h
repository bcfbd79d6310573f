#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/content/Asset.h"

namespace engine {
class Clip;
}

namespace quimbrell {

// Body kinds, as bit flags. An entry fits a character when it holds every flag of the character's group.
ENGINE_ENUM(CharacterAnimationGroup, None = 0, Male = 1, Female = 2, Fat = 4, Portly = 8, Duck = 16, Old = 32,
            Child = 64, Dog = 128, AllMales = 77, AllFemales = 34, AllHuman = 111, All = 255);
bool Fits(CharacterAnimationGroup entry, CharacterAnimationGroup requested);

// The animator's states, and the names of their clip slots and triggers.
ENGINE_ENUM(CharacterAnimationStateType, None, Idle, Loop, OneTime, Sit, SitOneTime, Walk, SequenceEnter,
            SequenceExit, ShortIdle);

struct CharacterAnimationClipData {
  void Fields(engine::Archive& a);

  std::shared_ptr<engine::Clip> AnimationClip;  // loaded on first need
  std::string ClipName;                         // below "Animations/CharacterAnimations/"
  std::vector<int> Items;                       // props shown while it plays
};

struct CharacterAnimationData {
  void Fields(engine::Archive& a);
  void Validate();  // recomputes Name

  std::string Name;  // a label: "Wave (Male, Wave_Male)"
  std::string AnimationName;
  int Priority = 0;
  CharacterAnimationGroup AnimationGroup = CharacterAnimationGroup::None;
  CharacterAnimationStateType StateType = CharacterAnimationStateType::None;
  std::vector<CharacterAnimationClipData> Clips;
};

class CharacterAnimationCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  // Authoring order: by name, then priority and group from high to low.
  void Sort();

  std::vector<quimbrell::CharacterAnimationData> CharacterAnimationData;
};

}  // namespace quimbrell
