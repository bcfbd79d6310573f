/*
 * Does at build time the preparation of map items, and checks the map catalogues against the
 * templates. For the preparation, a template is built into live nodes, its components run their
 * PreProcess, and the resulting fields are copied back into the template's JSON through pairs of
 * node and tree. The check follows items from their areas to nodes in the templates, then tests
 * skins and skin sets against those items. It reads the skin lists that the preparation writes, so
 * skin numbers are tested just for items that have such a list.
 */
#include "packer/MapItems.h"

#include "engine/base/Text.h"
#include "engine/content/NodeBuilder.h"
#include "engine/content/Template.h"
#include "engine/records/Xml.h"
#include "engine/render/SpriteRenderer.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemBase.h"
#include "world/items/NonItemSpriteVisual.h"
#include "world/locators/ItemDishLocator.h"

namespace packer {
namespace {

using engine::Json;
using engine::Node;
using engine::Ref;

// The components whose fields the preparation fills.
constexpr std::array PreparedComponents = {
    "MapItemBase",
    "MapItemVisualController",
    "MapItemBaseVisualController",
    "MapItemRepairController",
    "MapItemSkinController",
    "MapItemRepairComponent",
    "MapItemSkinComponent",
    "SpriteItemVisual",
    "NonItemSpriteVisual",
    "InteractionItemRegister",
};

// True as soon as the node itself or one below it, at whatever depth, has one of the two
// components that start a preparation.
bool Holds(const Json& tree) {
  if (const auto components = tree.find("components"); components != tree.end()) {
    for (const Json& name : *components) {
      if (name == "MapItemBase" || name == "NonItemSpriteVisual") return true;
    }
  }
  const auto children = tree.find("children");
  return children != tree.end() && std::ranges::any_of(*children, Holds);
}

// Names a node by its path below the template's root, which the template's reader finds from anywhere in it.
class PathLinks final : public engine::Links {
 public:
  explicit PathLinks(const Node& root) : root(root) {}

  // These links serve writing alone, so nothing is looked up.
  engine::Object* Find(const Json&, Accepts, engine::Reader&) override { return nullptr; }

  // A component is named by the node it sits on. Null, the root itself and objects outside the
  // template all become "none", as no path below the root leads to them.
  Json Name(engine::Object* object) override {
    const Node* target = dynamic_cast<const Node*>(object);
    if (const auto* component = dynamic_cast<const engine::Component*>(object)) target = component->node;
    if (!target || target == &root || !target->IsWithin(root)) return "none";
    std::string path = target->name;
    // Climbs to the root and leaves the root's own name out: a node C in B in A gives "A/B/C".
    for (const Node* step = target->Parent().Get(); step && step != &root; step = step->Parent().Get())
      path = step->name + "/" + path;
    return path;
  }

 private:
  const Node& root;
};

// The node reference tests false once its node is destroyed, which is how removals are noticed
// later. The tree pointer goes straight into the asset's JSON and holds just as long as the arrays
// around it are not rebuilt.
struct Pair {
  engine::Ref<Node> node;
  Json* tree;
};

// Matches children by position, so it must run while the nodes are still as they were built.
// Children that just one side has get no pair.
void Pairs(Node& node, Json& tree, std::vector<Pair>& pairs) {
  pairs.push_back({&node, &tree});
  const auto children = tree.find("children");
  if (children == tree.end()) return;
  for (std::size_t i = 0; i < children->size() && i < std::size_t(node.ChildCount()); ++i)
    Pairs(*node.Child(int(i)), (*children)[i], pairs);
}

// References are written as paths, so siblings of one name (the skins of an item, say) are told apart: the
// second becomes "Skin 2", the third "Skin 3".
void NameApart(const std::vector<Pair>& pairs) {
  for (const Pair& pair : pairs) {
    std::map<std::string, int> seen;
    for (const Ref<Node>& child : pair.node->Children()) {
      // Counts by the name as it stood, so the first of a name keeps it and paths to it stay
      // valid.
      const int count = ++seen[child->name];
      if (count == 1) continue;
      std::string name = fmt::format("{} {}", child->name, count);
      while (pair.node->Find(name)) name += "+";
      // If "Skin 2" is already taken, the second Skin becomes "Skin 2+". The search above runs
      // until the name is free among this node's children.
      child->name = name;
      const auto paired = std::ranges::find(pairs, child, &Pair::node);
      // The tree has to take the new name too, or the paths written later would lead nowhere when
      // the template is loaded.
      if (paired != pairs.end()) (*paired->tree)["fields"]["name"] = name;
    }
  }
}

// Takes out of the tree the nodes that the preparation destroyed.
void DropDestroyed(Json& tree, const std::vector<Pair>& pairs) {
  // Has to run after all writing, because it moves the JSON nodes and so leaves the tree pointers
  // of the pairs stale.
  const auto children = tree.find("children");
  if (children == tree.end()) return;
  Json kept = Json::array();
  for (Json& child : *children) {
    // Children are recognised by address, so each is looked up, and its own children are dealt
    // with, before it is moved. One without a pair is kept.
    const auto pair = std::ranges::find(pairs, &child, &Pair::tree);
    if (pair != pairs.end() && !pair->node) continue;
    DropDestroyed(child, pairs);
    kept.push_back(std::move(child));
  }
  *children = std::move(kept);
}

// Works on live nodes and creates the two containers where the tree lacks them, since PreProcess
// may have added components to a bare node.
void WriteBack(const Pair& pair, PathLinks& links) {
  Json& components = (*pair.tree)["components"];
  if (!components.is_array()) components = Json::array();
  Json& fields = (*pair.tree)["fields"];
  if (!fields.is_object()) fields = Json::object();
  for (const auto& component : pair.node->ComponentList()) {
    const std::string type(component->ComponentType()->name);
    // Other components keep their authored fields untouched.
    if (std::ranges::count(PreparedComponents, type) == 0) continue;
    // Without its name in the list, a component added by the preparation would have fields but no
    // owner.
    if (std::ranges::count(components, Json(type)) == 0) components.push_back(type);
    const Json record = engine::Writer({}, &links).WriteRecord(*component);
    // Keys carry the component's name, as in "MapItemSkinController._skinList", and replace an
    // authored value of the same key.
    for (const auto& [key, value] : record.items()) fields[type + "." + key] = value;
  }
  // A dish is drawn on its table's layer.
  if (pair.node->Get<quimbrell::ItemDishLocator>()) {
    // The renderer is not among the prepared components, so this one field is copied by itself.
    if (const auto renderer = pair.node->Get<engine::SpriteRenderer>())
      fields["SpriteRenderer.sortingLayer"] = renderer->sorting.layer;
  }
}

// Goes depth first and starts with the given node, so of several nodes with the name the first in
// document order is found.
const Json* FindNode(const Json& tree, std::string_view name) {
  if (const auto fields = tree.find("fields"); fields != tree.end() && fields->value("name", "") == name)
    return &tree;
  if (const auto children = tree.find("children"); children != tree.end()) {
    for (const Json& child : *children) {
      if (const Json* found = FindNode(child, name)) return found;
    }
  }
  return nullptr;
}

bool HasComponent(const Json& node, std::string_view component) {
  const auto components = node.find("components");
  return components != node.end() && std::ranges::count(*components, Json(component)) > 0;
}

// The elements of a catalogue that carry that tag, among its items.
std::vector<const Json*> Elements(const Json& tree, std::string_view tag) {
  std::vector<const Json*> found;
  if (const auto items = tree.find("#items"); items != tree.end()) {
    for (const Json& item : *items) {
      if (item.value("#tag", "") == tag) found.push_back(&item);
    }
  }
  return found;
}

// Gives numbers and strings the same form, so that ids from different catalogues can be compared
// and used as map keys. A missing value is an empty string.
std::string Text(const Json& element, const char* key) {
  const auto value = element.find(key);
  if (value == element.end()) return "";
  return value->is_string() ? value->get<std::string>() : value->dump();
}

std::string PlaceOf(const Json& element) { return element.value(engine::xml::place, "?"); }

}  // namespace

// The pointer belongs to the caller's list. Null means that there is no such asset, and the first
// match wins.
const engine::CompiledAsset* FindAsset(const std::vector<const engine::CompiledAsset*>& markup,
                                       std::string_view kind, std::string_view name) {
  for (const engine::CompiledAsset* asset : markup) {
    if (asset->kind == kind && asset->name == name) return asset;
  }
  return nullptr;
}

// Gathers all problems in one pass. Without both the areas and the items there is nothing to
// relate, so the result is empty.
std::vector<std::string> CheckMapCatalogues(const std::vector<const engine::CompiledAsset*>& markup) {
  std::vector<std::string> problems;
  const engine::CompiledAsset* areas = FindAsset(markup, "AreaDataCollection", "Areas");
  const engine::CompiledAsset* items = FindAsset(markup, "ItemDataCollection", "Items");
  if (!areas || !items) return problems;

  std::map<std::string, std::string> templateOfArea;
  for (const Json* area : Elements(areas->tree, "Area"))
    templateOfArea[Text(*area, "areaNo")] = Text(*area, "templateName");

  // Each item's node in its area's template.
  std::map<std::string, const Json*> nodeOfItem;
  for (const Json* item : Elements(items->tree, "itemList")) {
    const std::string area = Text(*item, "areaNo"), name = Text(*item, "templateName");
    const auto areaTemplate = templateOfArea.find(area);
    const engine::CompiledAsset* holder =
        areaTemplate == templateOfArea.end() ? nullptr : FindAsset(markup, "Template", areaTemplate->second);
    const Json* node = holder ? FindNode(holder->tree["root"], name) : nullptr;
    if (!holder) {
      problems.push_back(fmt::format("{}: item {} is in area {}, which has no template", PlaceOf(*item),
                                     Text(*item, "id"), area));
    } else if (!node) {
      problems.push_back(fmt::format("{}: item {}: the template {} has no \"{}\"", PlaceOf(*item),
                                     Text(*item, "id"), holder->name, name));
    } else {
      // Just the items that were found get in. A skin group or set that names one of the others is
      // therefore reported as well.
      nodeOfItem[Text(*item, "id")] = node;
    }
  }

  if (const engine::CompiledAsset* groups = FindAsset(markup, "SkinGroupCollection", "SkinGroups")) {
    for (const Json* group : Elements(groups->tree, "skinGroups")) {
      const std::string itemId = Text(*group, "itemId");
      const auto node = nodeOfItem.find(itemId);
      if (node == nodeOfItem.end()) {
        problems.push_back(
            fmt::format("{}: skins of item {}, which is not on the map", PlaceOf(*group), itemId));
        continue;
      }
      const Json* skins = nullptr;
      if (const auto children = node->second->find("children"); children != node->second->end()) {
        // A std::function, because the search calls itself. It returns the first skin controller,
        // depth first, from the item's node downwards.
        std::function<const Json*(const Json&)> search = [&](const Json& tree) -> const Json* {
          if (HasComponent(tree, "MapItemSkinController")) return &tree;
          if (const auto below = tree.find("children"); below != tree.end()) {
            for (const Json& child : *below) {
              if (const Json* found = search(child)) return found;
            }
          }
          return nullptr;
        };
        skins = search(*node->second);
      }
      const auto list = skins ? skins->find("fields") : Json::const_iterator();
      if (!skins || list->find("MapItemSkinController._skinList") == list->end()) continue;  // not prepared
      const Json& skinList = (*list)["MapItemSkinController._skinList"];
      const std::size_t count =
          skinList.is_string() ? engine::Split(skinList.get<std::string>()).size() : skinList.size();
      for (const Json* skin : Elements(*group, "skinList")) {
        const std::string index = Text(*skin, "index");
        // An index that is missing or no number counts as -1 and is reported. That test comes
        // first, so stoi sees just text that has already been parsed. With 3 skins, 0 to 2 pass
        // and 3 is reported.
        if (engine::ParseNumber<int>(index).value_or(-1) < 0 || std::size_t(std::stoi(index)) >= count)
          problems.push_back(
              fmt::format("{}: item {} has no skin {}: it has {}", PlaceOf(*skin), itemId, index, count));
      }
    }
  }

  if (const engine::CompiledAsset* sets = FindAsset(markup, "SkinSetCollection", "Skins")) {
    for (const Json* set : Elements(sets->tree, "skinSets")) {
      // Must outlive the loop, because the ids are views into it.
      const std::string ids = Text(*set, "itemIdList");
      for (const std::string_view id : engine::Split(ids)) {
        if (!nodeOfItem.contains(std::string(id)))
          problems.push_back(fmt::format("{}: the skin set {} names item {}, which is not on the map",
                                         PlaceOf(*set), Text(*set, "id"), id));
      }
    }
  }
  return problems;
}

// Tells which assets PrepareMapItems is meant for: that function uses the decoded template without
// testing it, so the asset has to be of a kind that decodes to one.
bool HoldsMapItems(const engine::CompiledAsset& asset) {
  const auto root = asset.tree.find("root");
  return (asset.kind == "Template" || asset.kind == "SceneTemplate") && root != asset.tree.end() &&
         Holds(*root);
}

// Rewrites the asset's tree in place. The nodes exist just for the length of this call.
void PrepareMapItems(engine::CompiledAsset& asset) {
  const auto original = std::dynamic_pointer_cast<engine::Template>(
      engine::Assets::Decode(asset.kind, asset.name, asset.tree, true));
  Json& rootTree = asset.tree["root"];
  Node& root = engine::NodeBuilder::Build(*original, nullptr);
  std::vector<Pair> pairs;
  // Pairs are taken before anything runs. PreProcess may destroy nodes, after which positions no
  // longer match, and a node that it adds has no pair and does not reach the tree.
  Pairs(root, rootTree, pairs);
  // Comes before the paths are written, so that each path names one node.
  NameApart(pairs);

  // Each visual first, so that the looks find what their visuals kept.
  for (const auto& visual : root.GetAllInChildren<quimbrell::ItemVisualBase>(true)) visual->PreProcess();
  for (const auto& item : root.GetAllInChildren<quimbrell::MapItemBase>(true)) item->PreProcess();
  for (const auto& decoration : root.GetAllInChildren<quimbrell::NonItemSpriteVisual>(true))
    decoration->PreProcess();

  // Paths are worked out during the writing, and so describe the nodes as PreProcess left them.
  PathLinks links(root);
  for (const Pair& pair : pairs) {
    // A destroyed node has nothing to write; its tree is taken out below.
    if (pair.node) WriteBack(pair, links);
  }
  DropDestroyed(rootTree, pairs);
  // Built without a parent, the root has to be destroyed here, once the last pair has been read.
  root.DestroyNow();
}

}  // namespace packer
