#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace quimbrell {

// One object of the café map that the story can repair, re-skin, show or hide. Nothing changes it at run
// time.
struct ItemData {
  void Fields(engine::Archive& a);

  // The key of the by-template index: the template name, a space, and the area number.
  std::string TemplateKey() const { return MakeTemplateKey(templateName, areaNo); }
  static std::string MakeTemplateKey(std::string_view templateName, int areaNo);
  bool HasReferenceItem() const { return referenceItemId > 0; }

  int id = 0;
  int areaNo = 0;  // the area whose template holds the item; also names the skin thumbnails
  int price = 0;
  std::string name;
  std::string templateName;  // the item's object inside its area template
  bool skinnable = false;    // it has skin variants
  bool animatable = false;   // it bounces and staggers; when false every change of its look is instant
  int referenceItemId = 0;   // 0 or less: none; else the item whose selected skin this one copies
};

// The catalogue "Items".
class ItemDataCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  // The first record that matches, or null.
  const ItemData* GetItemById(int id) const;
  const ItemData* GetItemByTemplateName(int areaNo, std::string_view templateName) const;

  std::vector<ItemData> itemList;  // in content order
};

}  // namespace quimbrell
