#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace engine {
class Template;
}

namespace quimbrell {

// One area of the café, as the catalogue "Areas" gives it: its number, and the name of the template of its
// scene objects, which is also the stem of its locator template's name.
struct AreaData {
  static constexpr char AreaPostFix[] = "_processed";
  static constexpr char LocatorFolder[] = "Prefabs/RuntimeLocators/";

  void Fields(engine::Archive& a);

  // "Prefabs/RuntimeLocators/" + templateName + "_processed_Locators".
  std::string GetLocatorPath() const;
  // The locator template, loaded on the first call and kept; null when there is none, and then the next
  // call tries again.
  std::shared_ptr<engine::Template> GetLocator();
  // Loads the locator template over frames into the same cache, then calls back (the callback may be
  // empty). Run it with an owner that does not outlive the catalogue.
  engine::Routine LazyLoadTemplate(engine::Action<> callback);

  int areaNo = 0;
  std::string name;  // for people; nothing reads it
  std::string templateName;

 private:
  std::shared_ptr<engine::Template> _locator;
};

// The catalogue "Areas", sorted by area number as soon as it has been read.
class AreaDataCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  // The first record of that number or template name (exact), or null.
  AreaData* GetAreaByNo(int areaNo);
  AreaData* GetAreaByTemplateName(const std::string& templateName);

  std::vector<AreaData> areaList;
};

}  // namespace quimbrell
