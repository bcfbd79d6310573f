/*
 * Builds a list of character entries and a biography page that takes the list's place when an
 * unlocked entry is clicked. ContactsTab creates the entries once, in OnStart, and gives each a
 * reference back to itself. A click travels from ContactItem::OnClick to
 * ContactsTab::OnCharacterClick, which fills ContactBio and swaps the two nodes; the back button
 * and the disabling of the tab both undo the swap. Entries and biography keep pointers to the
 * manager's CharacterInfo records, which must therefore stay in place while the tab lives.
 */
#include "characters/screens/ContactsTab.h"

#include <algorithm>

#include "characters/catalogue/CharacterInfo.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "economy/unlocks/BadgeManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/content/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace quimbrell {

namespace {

constexpr char contactsBadge[] = "taskpopup.contacts";
// A prefix: the character's Id is appended with no separator, so an Id of "anna" gives
// "taskpopup.contacts.characteranna".
constexpr char characterBadge[] = "taskpopup.contacts.character";

}  // namespace

ENGINE_COMPONENT(ContactBio);
ENGINE_COMPONENT(ContactItem);
ENGINE_COMPONENT(ContactsTab);

// ContactBio

void ContactBio::Fields(engine::Archive& a) {
  a("BackButton", BackButton);
  a("CharacterImage", CharacterImage);
  a("ContactsTab", ContactsTab);
  a("CharacterNameKey", CharacterNameKey);
  a("CharacterJobKey", CharacterJobKey);
  a("CharacterAgeKey", CharacterAgeKey);
  a("CharacterZodiacKey", CharacterZodiacKey);
  a("CharacterLikesKey", CharacterLikesKey);
  a("CharacterDislikesKey", CharacterDislikesKey);
  a("CharacterMottoKey", CharacterMottoKey);
  a("CharacterDescriptionKey", CharacterDescriptionKey);
  a("TipsScrollRect", TipsScrollRect);
  a("NestedAutoSizeRectanglesLevel2", NestedAutoSizeRectanglesLevel2);
  a("NestedAutoSizeRectangleLevel1", NestedAutoSizeRectangleLevel1);
  a("NameText", NameText);
  a("JobText", JobText);
  a("AgeText", AgeText);
  a("ZodiacText", ZodiacText);
  a("LikesText", LikesText);
  a("DislikesText", DislikesText);
  a("MottoText", MottoText);
}

void ContactBio::OnStart() {
  // The member ContactsTab hides the class of the same name here, hence the qualified name. A tab
  // bound in the layout takes precedence over the parent search.
  if (!ContactsTab) ContactsTab = node->GetInParent<quimbrell::ContactsTab>();
  if (BackButton && ContactsTab)
    BackButton->onClick.Subscribe(this, [this] { ContactsTab->OnContactsBioBackClick(); });
  if (localization->ActiveLanguage() != "ru") return;
  for (const auto& text : {NameText, JobText, AgeText, ZodiacText, LikesText, DislikesText, MottoText}) {
    if (!text) continue;
    // The label is captured by value because the callback stays subscribed after the loop and its
    // temporary list are gone.
    const auto embolden = [label = text](const std::string& shown) {
      label->SetText("<b>" + shown + "</b>");
    };
    if (const auto translated = text->node->Get<LocalizedLabelUI>()) {
      // Subscribed before the refresh, so the handler is in place for the text shown now as well
      // as for later ones. A label without translation is wrapped just once, as in "Job" becoming
      // "<b>Job</b>".
      translated->AddOnTextRefreshed(this, embolden);
      translated->RefreshLabel();
    } else {
      embolden(std::string(text->Text()));
    }
  }
}

// Hands over keys rather than finished texts and leaves the translation to the labels. None of the
// eight labels is tested for null, so a layout must bind them all.
void ContactBio::SetCharacterData(const CharacterInfo& character) {
  _characterInfo = &character;
  CharacterNameKey->SetLocalizationTextKey(character.Name);
  CharacterJobKey->SetLocalizationTextKey(character.Job);
  // The age is shown as it stands: a key that no table has reads as itself.
  CharacterAgeKey->SetLocalizationTextKey(std::to_string(character.Age));
  CharacterZodiacKey->SetLocalizationTextKey(character.Zodiac);
  CharacterLikesKey->SetLocalizationTextKey(character.Likes);
  CharacterDislikesKey->SetLocalizationTextKey(character.Dislikes);
  CharacterMottoKey->SetLocalizationTextKey(character.Motto);
  CharacterDescriptionKey->SetLocalizationTextKey(character.Description);
  characterInfos->SetBioSprite(CharacterImage, character.TemplateName);
}

// Texts of any length size their boxes once they have been laid out.
void ContactBio::OnEnable() {
  engine::tween::DelayedCall(this, 0, [] { engine::RectTransform::LayoutNow(); });
}

void ContactBio::OnDisable() {
  // 1 is the top, so the next biography does not open where the last one was left scrolled.
  if (TipsScrollRect) TipsScrollRect->SetNormalizedPosition(engine::Vertical, 1);
}

// ContactItem

void ContactItem::Fields(engine::Archive& a) {
  a("ContactImage", ContactImage);
  a("ContactLockedImage", ContactLockedImage);
  a("NameContainer", NameContainer);
  a("NameLabel", NameLabel);
  a("Button", Button);
  a("Badge", Badge);
}

// Runs while the node is still inactive, so the entry is complete when it first shows.
// _characterInfo has to be set before CheckLocked, which reads the Id from it.
void ContactItem::Init(const CharacterInfo& character, engine::Ref<ContactsTab> tab) {
  _characterInfo = &character;
  _contactsTab = tab;
  _badgeName = characterBadge + character.Id;
  NameLabel->SetLocalizationTextKey(character.Name);
  ContactImage->SetSprite(characterInfos->GetSprite(character, false));
  ContactLockedImage->SetSprite(characterInfos->GetSprite(character, true));
  Badge->SetActive(badgeManager->HasBadge(_badgeName));
  node->name = "ContactItem " + character.TemplateName;
  Button->onClick.Subscribe(this, &ContactItem::OnClick);
  CheckLocked();
}

void ContactItem::CheckLocked() { SetLocked(characterInfos->IsUnlocked(_characterInfo->Id)); }

// The argument is true for an unlocked character: portrait and name show and the locked picture
// hides. False does the reverse, and OnClick then ignores the entry.
void ContactItem::SetLocked(bool unlocked) {
  _isUnlocked = unlocked;
  ContactImage->node->SetActive(unlocked);
  NameContainer->SetActive(unlocked);
  ContactLockedImage->node->SetActive(!unlocked);
}

bool ContactItem::IsBadgeShown() const { return Badge && Badge->IsActiveSelf(); }

void ContactItem::OnClick() {
  // A locked entry keeps its badge, because the return comes before the badge is cleared.
  if (!_isUnlocked) return;
  Badge->SetActive(false);
  badgeManager->ClearBadge(_badgeName);
  if (_contactsTab) _contactsTab->OnCharacterClick(*_characterInfo);
}

// ContactsTab

void ContactsTab::Fields(engine::Archive& a) {
  a("ListItemRect", ListItemRect);
  a("ContactsBio", ContactsBio);
  a("ContactItemTemplate", ContactItemTemplate);
}

void ContactsTab::OnStart() {
  std::vector<const CharacterInfo*> characters;
  for (const CharacterInfo& character : characterInfos->GetCharacters()) {
    // Pointers are collected instead of copies, since the entries keep them after this method
    // ends. Characters that cannot be unlocked or have no template name get no entry.
    if (character.IsUnlockable && !character.TemplateName.empty()) characters.push_back(&character);
  }
  // Stable, so characters of equal Order keep the manager's sequence: orders 2, 1, 2 put the
  // second character first and leave the other two as they were.
  std::ranges::stable_sort(characters, {}, &CharacterInfo::Order);
  for (const CharacterInfo* character : characters) {
    const auto item =
        engine::InstantiateInactive(ContactItemTemplate, ListItemRect->content->node)->Get<ContactItem>();
    item->Init(*character, this);
    item->node->SetActive(true);
    _items.push_back(item);
  }
  // Clears the badge of the tab as a whole; the characters' own badges stay until their entries
  // are clicked.
  badgeManager->ClearBadge(contactsBadge);
}

void ContactsTab::OnCharacterClick(const CharacterInfo& character) {
  // Filled before it is activated, so the page does not appear with the previous character's
  // texts.
  ContactsBio->SetCharacterData(character);
  ListItemRect->node->SetActive(false);
  ContactsBio->node->SetActive(true);
}

void ContactsTab::OnContactsBioBackClick() {
  ListItemRect->node->SetActive(true);
  ContactsBio->node->SetActive(false);
}

// Leaving the tab with a biography open goes back to the list, which is what shows when the tab is
// next enabled.
void ContactsTab::OnDisable() {
  if (ListItemRect && ContactsBio) OnContactsBioBackClick();
}

}  // namespace quimbrell
