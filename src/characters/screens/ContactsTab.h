#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class Label;
class RectTransform;
class ScrollView;
class Template;
}  // namespace engine

namespace quimbrell {

class BadgeManager;
class CharacterInfoManager;
class ContactsTab;
class LocalizationManager;
class LocalizedLabelUI;
struct CharacterInfo;

// A character's biography: name, job, age, sign, likes, dislikes, motto, a few words and a big picture.
class ContactBio : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetCharacterData(const CharacterInfo& character);

  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Image> CharacterImage;
  engine::Ref<ContactsTab> ContactsTab;
  engine::Ref<LocalizedLabelUI> CharacterNameKey, CharacterJobKey, CharacterAgeKey, CharacterZodiacKey,
      CharacterLikesKey, CharacterDislikesKey, CharacterMottoKey, CharacterDescriptionKey;
  engine::Ref<engine::ScrollView> TipsScrollRect;
  std::vector<engine::Ref<engine::RectTransform>> NestedAutoSizeRectanglesLevel2;
  engine::Ref<engine::RectTransform> NestedAutoSizeRectangleLevel1;
  // The name and the facts' captions, drawn bold in Russian.
  engine::Ref<engine::Label> NameText, JobText, AgeText, ZodiacText, LikesText, DislikesText, MottoText;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

  engine::Inject<CharacterInfoManager> characterInfos;
  engine::Inject<LocalizationManager> localization;
  const CharacterInfo* _characterInfo = nullptr;
};

// An entry of the contacts: a portrait and a name once the story has brought the character, a locked
// portrait before.
class ContactItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const CharacterInfo& character, engine::Ref<ContactsTab> tab);
  void CheckLocked();
  void SetLocked(bool unlocked);
  bool IsUnlocked() const { return _isUnlocked; }
  bool IsBadgeShown() const;
  const CharacterInfo* Character() const { return _characterInfo; }

  engine::Ref<engine::Image> ContactImage, ContactLockedImage;
  engine::Ref<engine::Node> NameContainer;
  engine::Ref<LocalizedLabelUI> NameLabel;
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::Node> Badge;

 private:
  void OnClick();

  engine::Inject<BadgeManager> badgeManager;
  engine::Inject<CharacterInfoManager> characterInfos;
  std::string _badgeName;
  const CharacterInfo* _characterInfo = nullptr;
  engine::Ref<ContactsTab> _contactsTab;
  bool _isUnlocked = false;
};

// The contacts of the tasks popup's assets page: the story's characters.
class ContactsTab : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void OnCharacterClick(const CharacterInfo& character);
  void OnContactsBioBackClick();
  const std::vector<engine::Ref<ContactItem>>& Items() const { return _items; }

  engine::Ref<engine::ScrollView> ListItemRect;
  engine::Ref<ContactBio> ContactsBio;
  std::shared_ptr<engine::Template> ContactItemTemplate;

 private:
  void OnStart() override;
  void OnDisable() override;

  engine::Inject<CharacterInfoManager> characterInfos;
  engine::Inject<BadgeManager> badgeManager;
  std::vector<engine::Ref<ContactItem>> _items;
};

}  // namespace quimbrell
