#include "packer/MapItems.h"

#include "engine/content/NodeBuilder.h"
#include "engine/content/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemBase.h"
#include "world/items/NonItemSpriteVisual.h"
#include "world/locators/ItemDishLocator.h"

namespace packer {
namespace {

using engine::Json;
using engine::Node;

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

  engine::Object* Find(const Json&, Accepts, engine::Reader&) override { return nullptr; }

  Json Name(engine::Object* object) override {
    const Node* target = dynamic_cast<const Node*>(object);
    if (const auto* component = dynamic_cast<const engine::Component*>(object)) target = component->node;
    if (!target || target == &root || !target->IsWithin(root)) return "none";
    std::string path = target->name;
    for (const Node* step = target->Parent().Get(); step && step != &root; step = step->Parent().Get())
      path = step->name + "/" + path;
    return path;
  }

 private:
  const Node& root;
};

struct Pair {
  engine::Ref<Node> node;
  Json* tree;
};

void Pairs(Node& node, Json& tree, std::vector<Pair>& pairs) {
  pairs.push_back({&node, &tree});
  const auto children = tree.find("children");
  if (children == tree.end()) return;
  for (std::size_t i = 0; i < children->size() && i < std::size_t(node.ChildCount()); ++i)
    Pairs(*node.Child(int(i)), (*children)[i], pairs);
}

// Takes out of the tree the nodes that the preparation destroyed.
void DropDestroyed(Json& tree, const std::vector<Pair>& pairs) {
  const auto children = tree.find("children");
  if (children == tree.end()) return;
  Json kept = Json::array();
  for (Json& child : *children) {
    const auto pair = std::ranges::find(pairs, &child, &Pair::tree);
    if (pair != pairs.end() && !pair->node) continue;
    DropDestroyed(child, pairs);
    kept.push_back(std::move(child));
  }
  *children = std::move(kept);
}

void WriteBack(const Pair& pair, PathLinks& links) {
  Json& components = (*pair.tree)["components"];
  if (!components.is_array()) components = Json::array();
  Json& fields = (*pair.tree)["fields"];
  if (!fields.is_object()) fields = Json::object();
  for (const auto& component : pair.node->ComponentList()) {
    const std::string type(component->ComponentType()->name);
    if (std::ranges::count(PreparedComponents, type) == 0) continue;
    if (std::ranges::count(components, Json(type)) == 0) components.push_back(type);
    const Json record = engine::Writer({}, &links).WriteRecord(*component);
    for (const auto& [key, value] : record.items()) fields[type + "." + key] = value;
  }
  // A dish is drawn on its table's layer.
  if (pair.node->Get<quimbrell::ItemDishLocator>()) {
    if (const auto renderer = pair.node->Get<engine::SpriteRenderer>())
      fields["SpriteRenderer.sortingLayer"] = renderer->sorting.layer;
  }
}

}  // namespace

bool HoldsMapItems(const engine::CompiledAsset& asset) {
  const auto root = asset.tree.find("root");
  return (asset.kind == "Template" || asset.kind == "SceneTemplate") && root != asset.tree.end() &&
         Holds(*root);
}

void PrepareMapItems(engine::CompiledAsset& asset) {
  const auto original = std::dynamic_pointer_cast<engine::Template>(
      engine::Assets::Decode(asset.kind, asset.name, asset.tree, true));
  Json& rootTree = asset.tree["root"];
  Node& root = engine::NodeBuilder::Build(*original, nullptr);
  std::vector<Pair> pairs;
  Pairs(root, rootTree, pairs);

  // Each visual first, so that the looks find what their visuals kept.
  for (const auto& visual : root.GetAllInChildren<quimbrell::ItemVisualBase>(true)) visual->PreProcess();
  for (const auto& item : root.GetAllInChildren<quimbrell::MapItemBase>(true)) item->PreProcess();
  for (const auto& decoration : root.GetAllInChildren<quimbrell::NonItemSpriteVisual>(true))
    decoration->PreProcess();

  PathLinks links(root);
  for (const Pair& pair : pairs) {
    if (pair.node) WriteBack(pair, links);
  }
  DropDestroyed(rootTree, pairs);
  root.DestroyNow();
}

}  // namespace packer
