/*
 * Drives a panel that plays characters' animations on demand. On start it fills the character and
 * group dropdowns and lists the first group's animations; choosing another group refills that
 * list. Play swaps in the chosen character, resets it, and then either plays the selected
 * animation or walks through the listed ones in a coroutine. The character on show is remembered
 * by name in shownCharacter, which PlayAnimation looks up, so Play has to set it first.
 */
#include "tools/cheats/CheatAnimation.h"

#include <charconv>

#include "characters/ai/CharacterAI.h"
#include "characters/animation/CharacterAnimationData.h"
#include "characters/animation/CharacterAnimationManager.h"
#include "characters/catalogue/CharacterInfo.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/character/Character.h"
#include "characters/character/CharacterManager.h"
#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace quimbrell {

ENGINE_COMPONENT(CheatAnimation);

void CheatAnimation::Fields(engine::Archive& a) {
  a("CharacterDropdown", CharacterDropdown);
  a("AnimationGroupDropdown", AnimationGroupDropdown);
  a("AnimationDropdown", AnimationDropdown);
  a("RotationInput", RotationInput);
  a("PlayAllAnimationToggle", PlayAllAnimationToggle);
  a("PlayButton", PlayButton);
  a("ExitButton", ExitButton);
}

void CheatAnimation::OnStart() {
  PlayAllAnimationToggle->SetOnSilently(false);
  characterNames.clear();
  for (const CharacterInfo& info : characterInfos->GetCharacters())
    characterNames.push_back(info.TemplateName);
  CharacterDropdown->SetOptions(characterNames);

  const auto values = engine::EnumValues<CharacterAnimationGroup>();
  std::vector<CharacterAnimationGroup> groups(values.begin(), values.end());
  // Sorted by numeric value, so the order shown does not depend on how EnumValues lists the
  // groups. FillAnimations uses the dropdown's index directly as an index into groupNames, so both
  // must keep this order.
  std::ranges::sort(groups, {}, [](CharacterAnimationGroup group) { return int(group); });
  groupNames.clear();
  for (const CharacterAnimationGroup group : groups) groupNames.push_back(engine::EnumName(group));
  AnimationGroupDropdown->SetOptions(groupNames);

  if (!characterNames.empty()) shownCharacter = characterNames.front();
  // Filled by a direct call, since no handler is subscribed yet to do it.
  FillAnimations(0);
  AnimationGroupDropdown->onValueChanged.Subscribe(this, &CheatAnimation::FillAnimations);
  PlayButton->onClick.Subscribe(this, &CheatAnimation::Play);
  ExitButton->onClick.Subscribe(this, &CheatAnimation::Exit);
}

// Matches each animation's group by its enum name. An index outside groupNames leaves the list
// empty, and SetOptions still runs, so the previous group's animations do not linger in the
// dropdown.
void CheatAnimation::FillAnimations(int groupIndex) {
  animationNames.clear();
  if (groupIndex < 0 || std::size_t(groupIndex) >= groupNames.size()) {
    engine::Log::Info(fmt::format("No animation group {}", groupIndex));
  } else {
    for (const CharacterAnimationData& data : animations->Collection()->CharacterAnimationData)
      if (engine::EnumName(data.AnimationGroup) == groupNames[groupIndex])
        animationNames.push_back(data.AnimationName);
  }
  AnimationDropdown->SetOptions(animationNames);
}

void CheatAnimation::Play() {
  try {
    const std::string chosen = CharacterDropdown->SelectedText();
    if (chosen != shownCharacter) {
      characters->DestroyCharacter(shownCharacter);
      shownCharacter = chosen;
    }
    const engine::Ref<Character> character = characters->CreateOrGetCharacter(chosen, chosen);
    if (!character) throw engine::Error("No character {} can be made here", chosen);
    if (const auto ai = character->GetAI()) ai->SetEnabled(false);
    character->SetPosition(engine::Vec3(0));
    character->StopAction();
    character->Reset(false);
    if (PlayAllAnimationToggle->IsOn()) {
      AnimationDropdown->SetValueSilently(0);
      Run(PlayAll());
    } else {
      PlayAnimation(AnimationDropdown->SelectedText(), {});
    }
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  }
}

void CheatAnimation::PlayAnimation(const std::string& animationName, std::function<void()> onFinish) {
  const std::string text = RotationInput->Text();
  float rotation = 135;
  // The entire text has to be a number: "90" gives 90, while "", "+90" and "90x" give 135. The
  // reset matters for "90x", where from_chars has already written 90 into rotation.
  if (const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), rotation);
      text.empty() || error != std::errc() || at != text.data() + text.size())
    rotation = 135;
  const engine::Ref<Character> character = characters->GetCharacter(shownCharacter);
  const auto& all = animations->Collection()->CharacterAnimationData;
  const bool isKnown =
      std::ranges::any_of(all, [&](const auto& data) { return data.AnimationName == animationName; });
  // The finish callback runs even when nothing can be played, so PlayAll's dropdown step still
  // happens for that name.
  if (!character || !isKnown) {
    if (onFinish) onFinish();
    return;
  }
  character->SetPosition(character->node->Position(), engine::Vec3(0, rotation, 0));
  character->PlayAction(animationName, 1.f, std::move(onFinish));
}

engine::Routine CheatAnimation::PlayAll() {
  // A copy, because choosing another group while the coroutine waits refills animationNames.
  const std::vector<std::string> names = animationNames;
  for (const std::string& name : names) {
    // The callback holds its own reference to the dropdown and stops at the last entry: with 3
    // options the value goes 0, 1, 2 and stays at 2.
    PlayAnimation(name, [dropdown = AnimationDropdown] {
      if (dropdown && dropdown->Value() + 1 < int(dropdown->Options().size()))
        dropdown->SetValueSilently(dropdown->Value() + 1);
    });
    co_await engine::Seconds(1.5);
  }
}

void CheatAnimation::Exit() {
  characters->DestroyCharacter(CharacterDropdown->SelectedText());
  node->Destroy();
}

}  // namespace quimbrell
