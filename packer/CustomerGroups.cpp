/*
 * Fills the customer group catalogue from the character templates, one record for each template
 * that is a customer. Records are matched by name and updated in place, so their other members
 * survive, as do records without a template. The caller learns whether the tree changed and so
 * must be printed again.
 */
#include "packer/CustomerGroups.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/records/Xml.h"

namespace packer {
namespace {

using engine::Json;

constexpr char catalogueKind[] = "CustomerGroupCollection";
constexpr char catalogueName[] = "CustomerGroups";
constexpr char recordTag[] = "CustomerGroup";
constexpr std::string_view templateFolder = "Characters/";

// A value may be a JSON string or a number. Dumping a string would put quotes round it, so its
// text is taken as it is.
std::string Plain(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

struct Customer {
  std::string name;
  int panelId = 0;
};

// The template's customer, if it is one.
std::optional<Customer> CustomerOf(std::string_view path, const engine::CompiledAsset& asset) {
  if (asset.kind != "Template" || !path.starts_with(templateFolder)) return std::nullopt;
  const auto root = asset.tree.find("root");
  if (root == asset.tree.end()) return std::nullopt;
  const auto components = root->find("components");
  if (components == root->end() || std::ranges::count(*components, Json("CustomerAI")) == 0)
    return std::nullopt;
  const auto fields = root->find("fields");
  // A panel id that is missing or no number becomes 0 and does not rule the customer out.
  const std::optional<int> panelId =
      fields == root->end() ? std::nullopt
                            : engine::ParseNumber<int>(Plain(fields->value("CharacterPanelId", Json("0"))));
  return Customer{std::string(path.substr(templateFolder.size())), panelId.value_or(0)};
}

}  // namespace

bool IsCustomerGroupCatalogue(const engine::CompiledAsset& asset) {
  return asset.kind == catalogueKind && asset.name == catalogueName;
}

bool GenerateCustomerGroups(const std::map<std::string, const engine::CompiledAsset*>& templates,
                            engine::CompiledAsset& catalogue) {
  engine::Log::Info("Validating Customer Group Manager");
  const Json before = catalogue.tree;
  Json& records = catalogue.tree[engine::xml::items];
  // A missing list reads as null here and becomes an empty array, which by itself counts as a
  // change.
  if (!records.is_array()) records = Json::array();
  for (const auto& [path, asset] : templates) {
    const std::optional<Customer> customer = CustomerOf(path, *asset);
    if (!customer) continue;
    auto group = std::ranges::find_if(records, [&](const Json& record) {
      return record.value(engine::xml::tag, "") == recordTag &&
             Plain(record.value("Name", Json(""))) == customer->name;
    });
    // A new record starts with its tag alone, so that a later search finds it. For a customer with
    // panel id 12, the lines below write the Id "12000" and the Customers "12".
    if (group == records.end()) {
      records.push_back({{engine::xml::tag, recordTag}});
      group = std::prev(records.end());
    }
    (*group)["Name"] = customer->name;
    (*group)["Id"] = std::to_string(customer->panelId * 1000);
    // Only ever sets the mark: a record that already has it keeps it.
    if (customer->name.find("Event") != std::string::npos) (*group)["EventOnly"] = "true";
    (*group)["Customers"] = std::to_string(customer->panelId);
  }
  return catalogue.tree != before;
}

}  // namespace packer
