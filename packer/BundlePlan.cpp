/*
 * Reads the bundle plan from XML into a flat list of bundles, and packages that point into that
 * list by position. Bundles may stand at the top level or inside a package; AddBundle reads both
 * alike. BundleOf then matches a source's name against the prefixes of all bundles.
 */
#include "packer/BundlePlan.h"

#include "assets/BundleRequirementController.h"
#include "engine/base/Text.h"
#include "engine/content/BundleCache.h"

namespace packer {
namespace {

using quimbrell::RequirementType;

quimbrell::Requirement ReadRequirement(const XmlSource& source, pugi::xml_node element,
                                       const char* attribute) {
  const std::vector<std::string_view> words =
      engine::Split(element.attribute(attribute).as_string("AlwaysTrue"));
  // "Level 40" gives the type Level and the value 40. A lone word gets the value 0, and a missing
  // attribute reads as "AlwaysTrue". Both results are dereferenced below, so Fail must not return.
  const auto type = words.empty() ? std::nullopt : engine::ParseEnum<RequirementType>(words[0]);
  const auto value = words.size() > 1 ? engine::ParseNumber<int>(words[1]) : 0;
  if (!type || !value || words.size() > 2) {
    source.Fail(element, fmt::format("'{}' takes a requirement, such as \"Level 40\"", attribute));
  }
  const bool isFont = *type == RequirementType::FontFamily;
  return {*type, isFont ? quimbrell::FontFamilyHash(element.attribute("name").value()) : 0, *value};
}

void ReadInfo(const XmlSource& source, pugi::xml_node element, quimbrell::AssetInfo& info) {
  info.Name = source.Required(element, "name");
  if (!engine::IsPlainFileName(info.Name)) source.Fail(element, "the name must do as a file name");
  info.Requirement = ReadRequirement(source, element, "needed");
  info.PrefetchRequirement = ReadRequirement(source, element, "prefetch");
}

}  // namespace

BundlePlan::BundlePlan(const SourceFile& file) {
  const XmlSource source(file, "Bundles");
  for (pugi::xml_node element : source.Root()) {
    if (element.name() != std::string_view("Package")) {
      AddBundle(source, element);
      continue;
    }
    source.AllowOnly(element, {"name", "needed"});
    Package& package = packages.emplace_back();
    ReadInfo(source, element, package.record);
    // The position is noted before AddBundle appends the bundle, so the list's size is the place
    // it will take.
    for (pugi::xml_node member : element) {
      package.bundles.push_back(bundles.size());
      AddBundle(source, member);
    }
  }
}

std::optional<size_t> BundlePlan::BundleOf(std::string_view source) const {
  std::optional<size_t> best;
  size_t longest = 0;
  for (size_t bundle = 0; bundle < bundles.size(); ++bundle) {
    for (const std::string& prefix : bundles[bundle].prefixes) {
      // The longest prefix wins: with "art/" and "art/cafe/", the source "art/cafe/floor.svg" goes
      // to the second, 9 characters against 4. Between equal prefixes the earlier bundle stays,
      // and an empty prefix takes nothing.
      if (!source.starts_with(prefix) || prefix.size() <= longest) continue;
      best = bundle;
      longest = prefix.size();
    }
  }
  return best;
}

void BundlePlan::AddBundle(const XmlSource& source, pugi::xml_node element) {
  if (element.name() != std::string_view("Bundle")) source.Fail(element, "expected <Bundle>");
  source.AllowOnly(element, {"name", "from", "needed", "prefetch", "shipped"});
  Bundle bundle{.isShipped = element.attribute("shipped").as_bool()};
  ReadInfo(source, element, bundle.record);
  // Compares with the bundles read so far, in packages or not, so names that differ only in case
  // clash too.
  for (const Bundle& other : bundles) {
    if (engine::EqualsIgnoringCase(other.record.Name, bundle.record.Name))
      source.Fail(element, "the name is taken");
  }
  const std::string from = source.Required(element, "from");
  for (std::string_view prefix : engine::Split(from)) bundle.prefixes.emplace_back(prefix);
  bundles.push_back(std::move(bundle));
}

}  // namespace packer
