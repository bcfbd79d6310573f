/*
 * Checks the catalogue of map areas against the templates it names and collects every mismatch as
 * a message, without stopping at the first. Each area record is followed to its template, whose
 * root must be an area with the same number, and then to its locators. Nothing is changed.
 */
#include "packer/MapAreas.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/records/Xml.h"
#include "packer/MapItems.h"
#include "world/areas/AreaData.h"

namespace packer {

using engine::Json;

namespace {

// Strips the quotes from a string and prints other values, so that an area number compares equal
// whether it was stored as 3 or as "3".
std::string Plain(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

std::vector<std::string> CheckMapAreas(const std::vector<const engine::CompiledAsset*>& markup) {
  std::vector<std::string> problems;
  const engine::CompiledAsset* areas = FindAsset(markup, "AreaDataCollection", "Areas");
  if (!areas) return problems;
  const auto items = areas->tree.find("#items");
  if (items == areas->tree.end()) return problems;
  for (const Json& record : *items) {
    if (record.value("#tag", "") != "Area") continue;
    const std::string place = record.value(engine::xml::place, "?");
    const std::string number = Plain(record.value("areaNo", Json("0")));
    const std::string name = Plain(record.value("templateName", Json("")));
    // A scratch record with just the name filled in, so that the path of the locators comes from
    // the same GetLocatorPath as in the area's own class.
    quimbrell::AreaData area;
    area.templateName = name;
    const engine::CompiledAsset* areaTemplate = FindAsset(markup, "Template", name);
    if (!areaTemplate) {
      problems.push_back(
          fmt::format("{}: area {} names the template \"{}\", which does not exist", place, number, name));
      // With no template there is nothing to compare, and the missing locators are not reported on
      // top.
      continue;
    }
    const Json& root = areaTemplate->tree["root"];
    const auto components = root.find("components");
    const bool isArea =
        components != root.end() && std::ranges::count(*components, Json("MapAreaComponent")) > 0;
    const auto fields = root.find("fields");
    // A number left out counts as 0 here as it does in the record, so two omissions agree.
    const std::string authored =
        isArea && fields != root.end() ? Plain(fields->value("AreaNo", Json("0"))) : "";
    if (!isArea) {
      problems.push_back(
          fmt::format("{}: the template \"{}\" of area {} is no MapAreaComponent", place, name, number));
    } else if (authored != number) {
      problems.push_back(
          fmt::format("{}: the template \"{}\" is area {}, not {}", place, name, authored, number));
    }
    // Checked even after a mismatch above, so one record can yield two messages.
    if (!FindAsset(markup, "Template", area.GetLocatorPath()))
      problems.push_back(
          fmt::format("{}: area {} has no locators \"{}\"", place, number, area.GetLocatorPath()));
  }
  return problems;
}

}  // namespace packer
