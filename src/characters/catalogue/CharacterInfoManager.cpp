/*
 * Loads the character catalogue, answers lookups in it, keeps the story's unlocks in memory and
 * fetches pictures for images. Pictures arrive later than they are asked for: each request writes
 * its picture name under the image's instance id, and an arrival touches the image only while that
 * entry still holds its name. Dialog portraits and biography pictures share this table, so the
 * latest request for an image wins whichever method made it.
 */
#include "characters/catalogue/CharacterInfoManager.h"

#include <cctype>

#include "app/device/DeviceQualityManager.h"
#include "characters/catalogue/UIMaterial.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"

namespace quimbrell {

ENGINE_ASSET(UIMaterial);

namespace {

constexpr char thumbnailAtlas[] = "atlases/CharacterThumbnailAtlas";
constexpr char transparentSprite[] = "Textures/Transparent";
constexpr char bioBundle[] = "character_bio_images";

// The text before the first underscore, in lower case: "Rez_image" gives "character_rez". A name
// without an underscore is used whole.
std::string BundleOf(const std::string& spriteName) {
  std::string word = spriteName.substr(0, spriteName.find('_'));
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "character_" + word;
}

}  // namespace

engine::Routine CharacterInfoManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine CharacterInfoManager::InitializeManager() {
  engine::Scenes::ActiveChanged().Subscribe(
      sceneSubscription,
      [this](const std::string& previous, const std::string&) { OnActiveSceneChanged(previous); });
  SetManagerReady();
  co_return;
}

void CharacterInfoManager::Dispose() {
  // Ends the scene subscription, whose handler captures this manager.
  sceneSubscription.Renew();
  BaseManager::Dispose();
}

void CharacterInfoManager::OnActiveSceneChanged(const std::string& previous) {
  if (previous != "MainScene") return;
  // Frees the thumbnails' memory on weak devices; GetSprite loads the atlas again when it is next
  // asked.
  if (deviceQuality && deviceQuality->IsLowQuality()) thumbnailAtlas.reset();
}

const CharacterInfo& CharacterInfoManager::GetCharacterById(const std::string& id) const {
  if (collection) {
    if (const auto found = collection->CharacterDic.find(id); found != collection->CharacterDic.end()) {
      return *found->second;
    }
  }
  throw std::out_of_range("No character of id " + id);
}

// The first match in catalogue order, or null. The pointer leads into the collection and lives no
// longer than it.
const CharacterInfo* CharacterInfoManager::GetCharacterByTemplateName(const std::string& templateName) const {
  for (const CharacterInfo& info : GetCharacters()) {
    if (info.TemplateName == templateName) return &info;
  }
  return nullptr;
}

const std::vector<CharacterInfo>& CharacterInfoManager::GetCharacters() const {
  // Gives callers an empty list to refer to while there is no collection.
  static const std::vector<CharacterInfo> none;
  return collection ? collection->Characters : none;
}

bool CharacterInfoManager::IsUnlocked(const std::string& id) const {
  // The character of RezId needs no unlock from the story.
  return id == RezId || std::ranges::find(taskUnlocked, id) != taskUnlocked.end();
}

void CharacterInfoManager::AddTaskUnlockedCharacter(const std::string& id, bool firstTime) {
  taskUnlocked.push_back(id);
  // A replayed unlock stops here, so badges the player has already seen do not come back.
  if (!firstTime) return;
  badges->AddBadge("taskpopup.contacts");
  badges->AddBadge("taskpopup.asset");
  badges->AddBadge("taskpopup.contacts.character" + id);
}

void CharacterInfoManager::SetCharacterDialogSprite(engine::Ref<engine::Image> image,
                                                    const std::string& spriteName,
                                                    std::function<void()> callback) {
  if (!image) return;
  if (!transparent) transparent = engine::Assets::Load<engine::Sprite>(transparentSprite);
  // An image that shows a picture keeps it while the new one loads.
  if (!image->GetSprite() || !image->GetSprite()->texture) image->SetSprite(transparent);
  // Copied now, since the image may be gone by the time the picture arrives.
  const int key = image->InstanceId();
  pictureRequests[key] = spriteName;

  // The two loads may end in either order, so both write here and the second one applies the
  // result. Pending starts at 2 before either load begins: the first arrival leaves 1 and returns,
  // the second leaves 0 and goes on.
  struct Arrivals {
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<UIMaterial> material;
    int pending = 2;
  };
  const auto arrivals = std::make_shared<Arrivals>();
  const auto apply = [this, image, key, spriteName, arrivals, callback] {
    if (--arrivals->pending > 0) return;
    if (arrivals->material && arrivals->material->shader == UIMaterial::ErrorShader) {
      arrivals->material->shader = UIMaterial::DefaultShader;
    }
    const auto latest = pictureRequests.find(key);
    // If "Rez_a" is asked for and then "Rez_b", the arrival of "Rez_a" finds "Rez_b" here and
    // leaves without calling back.
    if (!image || latest == pictureRequests.end() || latest->second != spriteName) return;
    pictureRequests.erase(latest);
    // Picture and look change together or not at all. If either failed to load, the image stays as
    // it is, yet the callback still runs.
    if (arrivals->sprite && arrivals->material) {
      image->SetSprite(arrivals->sprite);
      image->look = arrivals->material->look;
    }
    if (callback) callback();
  };
  const std::string bundle = BundleOf(spriteName);
  LoadAsset<engine::Sprite>(bundle, spriteName, [arrivals, apply](std::shared_ptr<engine::Sprite> sprite) {
    arrivals->sprite = std::move(sprite);
    apply();
  });
  LoadAsset<UIMaterial>(bundle, spriteName + "_SplitMatUI",
                        [arrivals, apply](std::shared_ptr<UIMaterial> material) {
                          arrivals->material = std::move(material);
                          apply();
                        });
}

std::shared_ptr<engine::Sprite> CharacterInfoManager::GetSprite(const CharacterInfo& info, bool isLocked) {
  // The path constant is written with its namespace because the member of the same name hides it
  // here.
  if (!thumbnailAtlas)
    thumbnailAtlas = engine::Assets::Load<engine::SpriteAtlas>(::quimbrell::thumbnailAtlas);
  if (!thumbnailAtlas) return nullptr;
  // For the template name "Duck" this asks for "UI_friends_image_Duck", or
  // "UI_friends_image_DuckInactive" when locked.
  return thumbnailAtlas->GetSprite("UI_friends_image_" + info.TemplateName + (isLocked ? "Inactive" : ""));
}

void CharacterInfoManager::SetBioSprite(engine::Ref<engine::Image> image, const std::string& templateName,
                                        std::function<void()> callback) {
  if (!image) return;
  const std::string picture = "UI_friends_bg_bio" + templateName;
  const int key = image->InstanceId();
  pictureRequests[key] = picture;
  LoadAsset<engine::Sprite>(bioBundle, picture,
                            [this, image, key, picture, callback](std::shared_ptr<engine::Sprite> sprite) {
                              const auto latest = pictureRequests.find(key);
                              if (!image || latest == pictureRequests.end() || latest->second != picture)
                                return;
                              pictureRequests.erase(latest);
                              // A failed load keeps the old picture, but the caller is still told
                              // that the request is over.
                              if (sprite) image->SetSprite(std::move(sprite));
                              if (callback) callback();
                            });
}

engine::Routine CharacterItemManager::PreloadAssets() {
  ReadCollection("CharacterItems", CharacterItemCollection);
  co_await WaitForAssets();
}

engine::Routine CharacterItemManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
