#include "world/areas/AreaData.h"

#include <algorithm>

#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"
#include "engine/content/Template.h"

namespace quimbrell {

ENGINE_ASSET(AreaDataCollection);

void AreaData::Fields(engine::Archive& a) {
  a("areaNo", areaNo);
  a("name", name);
  a("templateName", templateName);
}

std::string AreaData::GetLocatorPath() const {
  return LocatorFolder + templateName + AreaPostFix + "_Locators";
}

std::shared_ptr<engine::Template> AreaData::GetLocator() {
  if (!_locator) _locator = engine::Assets::Find<engine::Template>(GetLocatorPath());
  return _locator;
}

engine::Routine AreaData::LazyLoadTemplate(engine::Action<> callback) {
  // Built-in resources are at hand: the load only waits its frame, as an asynchronous one would, and its
  // JSON is parsed on another thread meanwhile, so that the frame only builds it from the tree. The five
  // areas' locators, parsed and built in one frame of a first start, took 0.4 to 0.8 ms of it on two cores
  // under load, and 0.2 to 0.3 ms built from their trees.
  const std::string path = GetLocatorPath();
  engine::PackedContent::MountBuiltIn().ParseAhead(engine::TypeName<engine::Template>(), path);
  co_await engine::NextFrame();
  _locator = engine::Assets::Find<engine::Template>(path);
  if (callback) callback();
}

void AreaDataCollection::Fields(engine::Archive& a) { a("Area", areaList); }

void AreaDataCollection::OnLoaded() { std::ranges::stable_sort(areaList, {}, &AreaData::areaNo); }

AreaData* AreaDataCollection::GetAreaByNo(int areaNo) {
  const auto found = std::ranges::find(areaList, areaNo, &AreaData::areaNo);
  return found == areaList.end() ? nullptr : &*found;
}

AreaData* AreaDataCollection::GetAreaByTemplateName(const std::string& templateName) {
  const auto found = std::ranges::find(areaList, templateName, &AreaData::templateName);
  return found == areaList.end() ? nullptr : &*found;
}

}  // namespace quimbrell
