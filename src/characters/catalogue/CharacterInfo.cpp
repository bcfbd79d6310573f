/*
 * Reads the character and item records field by field and, once the characters are loaded, indexes
 * them by id. The quoted names are the keys of the content.
 */
#include "characters/catalogue/CharacterInfo.h"

namespace quimbrell {

ENGINE_ASSET(CharacterInfoCollection);
ENGINE_ASSET(CharacterItemCollection);

void CharacterInfo::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("TemplateName", TemplateName);
  a("Order", Order);
  a("IsUnlockable", IsUnlockable);
  a("UnlockedArea", UnlockedArea);
  a("IsCustomer", IsCustomer);
  a("Age", Age);
  a("Job", Job);
  a("Zodiac", Zodiac);
  a("Likes", Likes);
  a("Dislikes", Dislikes);
  a("Motto", Motto);
  a("Description", Description);
}

void CharacterInfoCollection::Fields(engine::Archive& a) { a("Character", Characters); }

void CharacterInfoCollection::OnLoaded() {
  CharacterDic.clear();
  // The map points into Characters, so changing that vector later leaves it dangling until this
  // runs again.
  for (const CharacterInfo& info : Characters) CharacterDic[info.Id] = &info;
}

void CharacterItem::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
}

void CharacterItemCollection::Fields(engine::Archive& a) { a("CharacterItem", CharacterItems); }

}  // namespace quimbrell
