/*
 * Builds node trees in two passes: nodes and components are made first and fields are read
 * afterwards, so that a reference may lead to a node that comes later in the tree. CreateTree
 * fills a pending list, and ReadFields works through it, with NameLinks to resolve names. Copy
 * does the same from live nodes, with CopyLinks. Roots come out held and their descendants do not,
 * and ReadFields tells the roots by that flag. The pending list points into the compiled tree,
 * which must stay unchanged until its fields are read.
 */
#include "engine/content/NodeBuilder.h"

#include "engine/content/Template.h"
#include "engine/records/Xml.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

const Json& Part(const Json& tree, const char* key) {
  // One lasting empty object, since CreateTree keeps the address of what this returns. An absent
  // part then reads as no name, no components or no children.
  static const Json none = Json::object();
  const auto found = tree.find(key);
  return found == tree.end() ? none : *found;
}

// A component may have been brought along already, by another's OnCreate.
Component& Require(Node& node, std::string_view type, const std::vector<Component*>& taken = {}) {
  // Passing over `taken` lets a node with two components of one type get two in its copy: the
  // second call finds the first one taken and adds another.
  for (const auto& component : node.ComponentList()) {
    if (component->ComponentType()->name == type && !std::ranges::count(taken, component.get()))
      return *component;
  }
  return *node.Add(type);
}

// Finds nodes by name, from the one being read outwards, within the trees being built.
class NameLinks final : public Links {
 public:
  explicit NameLinks(const std::vector<Node*>& roots) : roots(roots) {}

  Object* Find(const Json& value, Accepts accepts, Reader& reader) override {
    if (value.is_number()) return expanded.at(value.get<int>());
    const std::string path = reader.ReadText(value);
    // An empty path or "none" gives null, while a name that is not found is an error.
    if (path.empty() || path == "none") return nullptr;
    Node* found = Resolve(path, accepts);
    if (!found) reader.Fail(fmt::format("no node \"{}\" with the component that this field holds", path));
    return found;
  }

  Node* FindDefault(std::string_view fieldName, Accepts accepts, bool allowSelf) override {
    if (Node* found = Search({from}, fieldName, accepts)) return found;
    return allowSelf && accepts(*from) ? from : nullptr;
  }

  std::vector<Json> Expand(const Json& value, Reader& reader) override {
    const std::string path = reader.ReadText(value);
    if (path != "*" && !path.ends_with("/*")) return {value};
    const Json holder = path == "*" ? "." : path.substr(0, path.size() - 2);
    std::vector<Json> indices;
    for (const auto& child :
         static_cast<Node*>(Find(holder, [](const Node&) { return true; }, reader))->ChildList()) {
      // The index is taken before the push: with 2 nodes held already, three children become 2, 3
      // and 4.
      indices.emplace_back(expanded.size());
      expanded.push_back(child.get());
    }
    return indices;
  }

  Node* from = nullptr;

 private:
  // Breadth first. Nothing is looked for within `searched`, a subtree where it was looked for in vain.
  static Node* Search(std::vector<Node*> queue, std::string_view path, Accepts accepts,
                      const Node* searched = nullptr) {
    // By index, because the queue grows as it is walked. A node of the right name that `accepts`
    // refuses does not end the search.
    for (std::size_t i = 0; i < queue.size(); ++i) {
      Node* found = queue[i]->Find(path).Get();
      if (found && accepts(*found)) return found;
      for (const auto& child : queue[i]->ChildList()) {
        if (child.get() != searched) queue.push_back(child.get());
      }
    }
    return nullptr;
  }

  Node* Resolve(std::string_view path, Accepts accepts) const {
    if (path == ".") return accepts(*from) ? from : nullptr;
    Node* scope = from;
    const Node* searched = nullptr;
    // Climbs towards the root, leaving out the branch just searched: from C in A/B/C it searches
    // C, then B without C, and below A without B. The climb ends only at a root, so `from` must
    // lie within one.
    for (; !std::ranges::count(roots, scope); scope = scope->Parent().Get()) {
      if (Node* found = Search({scope}, path, accepts, searched)) return found;
      searched = scope;
    }
    const auto slash = path.find('/');
    for (Node* root : roots) {
      Node* found =
          from->IsWithin(*root) ? Search({root}, path, accepts, root == scope ? searched : nullptr) : nullptr;
      if (found) return found;
    }
    for (Node* root : roots) {
      // A path may begin with a root's own name: "Canvas/Panel" looks for Panel in the root
      // Canvas, and "Canvas" alone means that root.
      if (root->name != path.substr(0, slash)) continue;
      Node* found = slash == path.npos ? root : root->Find(path.substr(slash + 1)).Get();
      if (found && accepts(*found)) return found;
    }
    return Search(roots, path, accepts);
  }

  const std::vector<Node*>& roots;
  std::vector<Node*> expanded;
};

// Leads a reference to the copy of what it meant, when that was copied too.
class CopyLinks final : public Links {
 public:
  Json Name(Object* object) override {
    // The answer is an index into `named`, by which Find gives the object back to the Reader. What
    // was not copied keeps leading to the original object.
    const auto copy = copies.find(object);
    named.push_back(copy == copies.end() ? object : copy->second);
    return named.size() - 1;
  }

  Object* Find(const Json& value, Accepts, Reader&) override { return named.at(value.get<int>()); }

  std::unordered_map<const Object*, Object*> copies;

 private:
  std::vector<Object*> named;
};

// Values of a component that only it can name, beside those of its Fields.
struct Switch {
  void Fields(Archive& a) { a("enabled", enabled); }
  bool enabled = true;
};

}  // namespace

Node& NodeBuilder::CreateTree(const Json& tree, Node* parent, Scene* scene, std::vector<Pending>& pending) {
  const Json& fields = Part(tree, "fields");
  Node& node = Node::CreateHeld(fields.value("name", ""), parent, scene);
  // Listed before its components are added, so that Build finds the root to destroy if adding one
  // throws.
  pending.push_back({&node, &fields});
  for (const Json& type : Part(tree, "components")) Require(node, type.get_ref<const std::string&>());
  for (const Json& child : Part(tree, "children")) CreateTree(child, &node, scene, pending).isHeld = false;
  return node;
}

void NodeBuilder::ReadFields(const std::vector<Pending>& pending, const Inspector& inspector) {
  std::vector<Node*> roots;
  for (const Pending& entry : pending) {
    if (entry.node->isHeld) roots.push_back(entry.node);
  }
  NameLinks links(roots);
  const bool isStrict = inspector != nullptr;
  Reader reader({.refuseUnknown = isStrict, .wordsAreItems = true, .refuseMissingAssets = isStrict}, &links);

  for (const auto& [node, fields] : pending) {
    std::vector<std::string> names;
    std::vector<std::string>* used = inspector ? &names : nullptr;
    links.from = node;
    reader.ReadShared(*node, *fields, "Node", used);
    for (std::size_t i = 0; i < node->components.size(); ++i) {
      Component& component = *node->components[i];
      Switch state{component.IsEnabled()};
      reader.ReadShared(state, *fields, component.ComponentType()->name, used);
      component.SetEnabled(state.enabled);
      reader.ReadShared(component, *fields, component.ComponentType()->name, used);
    }
    // Checked after the node and its components have read, since an attribute is unused only when
    // none of them took it.
    if (inspector) reader.RefuseUnused(*fields, names);
  }
  // A second round, so that OnFieldsChanged runs when every node of the trees has its fields read.
  for (const auto& [node, fields] : pending) {
    for (std::size_t i = 0; i < node->components.size(); ++i) node->components[i]->OnFieldsChanged();
    if (inspector) inspector(*node, *fields);
  }
}

Node& NodeBuilder::Build(const Template& original, Node* parent, const Inspector& inspector) {
  std::vector<Pending> pending;
  try {
    Node& root = CreateTree(original.root, parent, nullptr, pending);
    ReadFields(pending, inspector);
    return root;
  } catch (...) {
    if (!pending.empty()) pending.front().node->DestroyNow();
    throw;
  }
}

void NodeBuilder::BuildScene(const Template& content, Scene& scene) {
  std::vector<Pending> pending;
  // The roots share one pending list, so that a field in one can name a node in another.
  for (const Json& root : Part(content.root, "children")) CreateTree(root, nullptr, &scene, pending);
  ReadFields(pending, nullptr);
}

Node& NodeBuilder::Copy(const Node& original, Node* parent) {
  CopyLinks links;
  std::vector<std::pair<const Component*, Component*>> components;
  const auto copyTree = [&](auto& recurse, const Node& from, Node* under) -> Node& {
    const std::vector<Ref<Node>> children = from.Children();  // `under` may be among them
    Node& node = Node::CreateHeld(from.name, under);
    ReadTree(node, ToTree(from));
    links.copies[&from] = &node;
    std::vector<Component*> taken;
    for (const auto& component : from.components) {
      taken.push_back(&Require(node, component->ComponentType()->name, taken));
      links.copies[component.get()] = taken.back();
      components.emplace_back(component.get(), taken.back());
    }
    for (const Ref<Node>& child : children) {
      // When `parent` lies deeper within the original, the new root, still held, can be met here
      // as a child, and following it would never end.
      if (!child->isHeld) recurse(recurse, *child, &node).isHeld = false;
    }
    return node;
  };
  Node& root = copyTree(copyTree, original, parent);

  // Only now, with every copy known to `links`, can references be led to the copies.
  for (const auto& [from, to] : components) {
    to->SetEnabled(from->IsEnabled());
    Reader({}, &links).ReadRecord(*to, Writer({}, &links).WriteRecord(*from));
  }
  for (const auto& [from, to] : components) to->OnFieldsChanged();
  return root;
}

}  // namespace engine
