#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace quimbrell {

// A person or pet of the café, one record of the catalogue "Characters". Ids are decimal texts.
struct CharacterInfo {
  void Fields(engine::Archive& a);

  std::string Id;
  std::string Name;           // a translation key
  std::string TemplateName;   // the art name: "Characters/<TemplateName>", and the picture names
  int Order = 0;              // in the contacts list
  bool IsUnlockable = false;  // listed in the contacts
  int UnlockedArea = 0;
  bool IsCustomer = false;  // never created as a story character
  int Age = 0;
  // Translation keys of the biography.
  std::string Job, Zodiac, Likes, Dislikes, Motto, Description;
};

class CharacterInfoCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  std::vector<CharacterInfo> Characters;
  std::map<std::string, const CharacterInfo*> CharacterDic;  // by id; the later of two records wins
};

struct CharacterItem {
  void Fields(engine::Archive& a);

  int Id = 0;
  std::string Name;
};

class CharacterItemCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<CharacterItem> CharacterItems;
};

}  // namespace quimbrell
