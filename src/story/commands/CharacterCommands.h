#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "story/cutscenes/CutsceneCommand.h"

namespace quimbrell {

class AreaLoader;
class Character;
class CharacterInfoManager;
class CharacterManager;
class CustomerManager;
class ExtendedQuestManager;
class FoodManager;
class IsometricCameraController;
class ItemDataManager;
class LocatorLoader;
class MapLocator;
class MapLocatorGroupComponent;
struct LocatorData;

// The shared part of the commands that act on a character: its name and, for most, a locator.
class CharacterCommand : public CutsceneCommand {
 public:
  void ProcessCommandData() override;

 protected:
  // Made when missing; empty outside the scenes where characters may be.
  engine::Ref<Character> GetCharacter();
  void ReadLocator();
  engine::Vec3 LocatorPosition() const;
  void StandUpIfSitting(Character& character);

  std::string CharacterName;
  engine::Ref<MapLocator> locator;
  engine::Inject<CharacterManager> characters;
  engine::InjectOptional<LocatorLoader> locators;
};

#define STORY_CHARACTER_COMMAND(Name, ...)                          \
  class Name : public CharacterCommand __VA_OPT__(, ) __VA_ARGS__ { \
   public:                                                          \
    void ProcessCommandData() override;                             \
    void Execute() override;                                        \
    void ExecuteInstant() override;                                 \
    void Skip() override;                                           \
    void ExecutePromo() override;                                   \
                                                                    \
   private:                                                         \
    struct Fields;                                                  \
    std::shared_ptr<Fields> fields;                                 \
  }

STORY_CHARACTER_COMMAND(CharacterCreateAndSet);
STORY_CHARACTER_COMMAND(CharacterCustomSit);
STORY_CHARACTER_COMMAND(CharacterCustomWalkTo);
STORY_CHARACTER_COMMAND(CharacterDestroy);
STORY_CHARACTER_COMMAND(CharacterLookAt);
STORY_CHARACTER_COMMAND(CharacterPlayAnimation);
STORY_CHARACTER_COMMAND(CharacterPutDish);
STORY_CHARACTER_COMMAND(CharacterRandomCreate, public IIdleOnlyCommand);
STORY_CHARACTER_COMMAND(CharacterRandomPlayAnimation);
STORY_CHARACTER_COMMAND(CharacterRandomSpeech);
STORY_CHARACTER_COMMAND(CharacterRandomWalkTo, public IIdleOnlyCommand);
STORY_CHARACTER_COMMAND(CharacterRotate);
// Also frees its seat when its cutscene starts.
class CharacterSit : public CharacterCommand {
 public:
  void Awake() override;
  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override;
  void Skip() override;
  void ExecutePromo() override;

 private:
  struct Fields;
  std::shared_ptr<Fields> fields;
};
STORY_CHARACTER_COMMAND(CharacterSpeech);
STORY_CHARACTER_COMMAND(CharacterSpeechBalloon);
STORY_CHARACTER_COMMAND(CharacterSpeechOnClick, public IIdleOnlyCommand);
STORY_CHARACTER_COMMAND(CharacterStand);
STORY_CHARACTER_COMMAND(CharacterWalkTo);
// The camera follows the walk. The map's promotional playback moves only the camera, at a steady speed.
class CharacterWalkToWithCamera : public CharacterCommand {
 public:
  static constexpr float mapPromoSpeed = 3;  // units a second

  void ProcessCommandData() override;
  void Execute() override;
  void ExecuteInstant() override;
  void Skip() override;
  void ExecutePromo() override;
  void ExecuteMapPromo() override;

 private:
  struct Fields;
  std::shared_ptr<Fields> fields;
};
STORY_CHARACTER_COMMAND(CharacterWave);

#undef STORY_CHARACTER_COMMAND

// Adds a character to the contacts; the start-up replay records it again, without badges.
class CharacterUnlock : public CutsceneCommand, public IExecuteOnStartup {
 public:
  void ProcessCommandData() override;
  void Execute() override { ExecuteInstant(); }
  void ExecuteInstant() override;
  void ExecuteStartup() override;

 private:
  std::string CharacterId;
  engine::Inject<CharacterInfoManager> characterInfos;
};

}  // namespace quimbrell
