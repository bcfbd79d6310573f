#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/managers/BaseManager.h"
#include "core/utils/KeyCounter.h"

namespace engine {
class Template;
}

namespace quimbrell {

class Character;
class DeviceQualityManager;
class WildlifeManager;

// The characters of the current scene, by name: made from "Characters/<template>", and hidden together
// (with the wildlife) under counted keys while something covers the café.
class CharacterManager : public BaseManager {
 public:
  static constexpr char MainCharacterName[] = "Rez";
  static constexpr char MainPetName[] = "Duck";
  static constexpr char DogName[] = "Dog";

  // Only in the main scene and the cutscene test scene; null elsewhere. A missing template throws.
  engine::Ref<Character> CreateCharacter(const std::string& characterName,
                                         const std::string& templateName = "");
  // The template is only used when the character must be made.
  engine::Ref<Character> CreateOrGetCharacter(const std::string& characterName,
                                              const std::string& templateName = "");
  engine::Ref<Character> GetCharacter(const std::string& characterName) const;  // null when absent
  engine::Ref<Character> CreateNewInstanceOfCharacter(const std::string& characterName);
  // The name is free at once, though the object goes at the end of the frame.
  void DestroyCharacter(const std::string& characterName);
  void DestroyAllCharactersImmediate();
  // From a character's destruction: forgets the name only while it still means that character.
  void CharacterDestroyed(const std::string& characterName, const Character* character);

  void HideCharacters(const std::string& key);
  // Shows the characters when no key is left, and the wildlife in any case.
  void ShowCharacters(const std::string& key);
  bool IsHidden() const { return !hideKeys.IsOpen(); }

  // In creation order.
  std::vector<engine::Ref<Character>> GetCharacters() const;

 private:
  bool IsUseAssetLoader() const override { return false; }
  engine::Routine InitializeManager() override;
  void Dispose() override;

  engine::Inject<WildlifeManager> wildlife;
  engine::Inject<DeviceQualityManager> deviceQuality;

  std::map<std::string, std::shared_ptr<engine::Template>> templates;
  std::vector<std::pair<std::string, engine::Ref<Character>>> registry;
  KeyCounter hideKeys;  // counted
};

}  // namespace quimbrell
