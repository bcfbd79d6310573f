#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/catalogue/CharacterInfo.h"
#include "core/managers/BaseManager.h"

namespace engine {
class Image;
struct Sprite;
class SpriteAtlas;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class DeviceQualityManager;

// Reads the characters, knows which the story has unlocked, and loads their portraits and pictures.
class CharacterInfoManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Characters";
  static constexpr char RezId[] = "5";
  static constexpr char DuckId[] = "50";
  static constexpr char DogId[] = "68";

  // Throws std::out_of_range for an unknown id.
  const CharacterInfo& GetCharacterById(const std::string& id) const;
  const CharacterInfo* GetCharacterByTemplateName(const std::string& templateName) const;
  const std::vector<CharacterInfo>& GetCharacters() const;

  bool IsUnlocked(const std::string& id) const;
  bool IsDuckUnlocked() const { return IsUnlocked(DuckId); }
  bool IsDogUnlocked() const { return IsUnlocked(DogId); }
  // Not saved: the story replays its unlocks at every start, with firstTime false.
  void AddTaskUnlockedCharacter(const std::string& id, bool firstTime);

  // The dialog portrait "<spriteName>" of the bundle "character_<first word of spriteName>". The image keeps
  // what it shows until the picture arrives; a request overtaken by a newer one for the image is dropped.
  void SetCharacterDialogSprite(engine::Ref<engine::Image> image, const std::string& spriteName,
                                std::function<void()> callback = {});
  // The contacts' thumbnail, or its locked look.
  std::shared_ptr<engine::Sprite> GetSprite(const CharacterInfo& info, bool isLocked);
  void SetBioSprite(engine::Ref<engine::Image> image, const std::string& templateName,
                    std::function<void()> callback = {});

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void Dispose() override;
  void OnActiveSceneChanged(const std::string& previous);

  engine::Inject<BadgeManager> badges;
  engine::Inject<DeviceQualityManager> deviceQuality;

  std::shared_ptr<CharacterInfoCollection> collection;
  std::vector<std::string> taskUnlocked;
  std::shared_ptr<engine::SpriteAtlas> thumbnailAtlas;
  std::shared_ptr<engine::Sprite> transparent;
  std::map<int, std::string> pictureRequests;  // by the image's instance id
  engine::Lifetime sceneSubscription;
};

// The named items of the catalogue "CharacterItems"; nothing else reads them.
class CharacterItemManager : public BaseManager {
 public:
  std::shared_ptr<CharacterItemCollection> CharacterItemCollection;

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
};

}  // namespace quimbrell
