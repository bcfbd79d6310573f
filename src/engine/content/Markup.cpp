/*
 * Compiles XML markup into asset trees, then checks and serves them. Compiler first gathers the
 * macros of all files, then expands each other root into definitions, and only then compiles
 * these, so that a macro or template may be used before the place that defines it. Expand works on
 * elements and leaves plain ones; CompileNode, Reuse and Apply turn those into nodes of
 * components, fields and children. CheckAsset decodes a compiled asset and builds it for trial if
 * it is a template, while MarkupSource decodes its trees when they are first asked for.
 */
#include "engine/content/Markup.h"

#include "engine/animation/Animator.h"
#include "engine/base/Text.h"
#include "engine/content/NodeBuilder.h"
#include "engine/content/Template.h"
#include "engine/records/Xml.h"

namespace engine {
namespace {

using Elements = std::vector<Json>;
using Values = std::map<std::string, std::string, std::less<>>;

// Macros and templates under way count together; the 41st inside one another fails.
constexpr int deepestReuse = 40;

std::string TagOf(const Json& element) { return element.value(xml::tag, ""); }
std::string PlaceOf(const Json& element) { return element.value(xml::place, "?"); }
Elements ChildrenOf(const Json& element) { return element.value(xml::items, Elements()); }

[[noreturn]] void Fail(const Json& element, std::string_view reason) {
  throw RecordError("{}: {}", PlaceOf(element), reason);
}

// Keys that begin with '#', such as "#file" and "#outer", are notes of the compiler, not
// attributes.
Values AttributesOf(const Json& element) {
  Values values;
  for (const auto& member : element.items()) {
    if (!member.key().starts_with('#')) values[member.key()] = member.value();
  }
  return values;
}

std::optional<std::string> TakeAttribute(Json& element, const std::string& name) {
  if (!element.contains(name)) return std::nullopt;
  std::string value = element[name];
  element.erase(name);
  return value;
}

// The parameters of a template or macro, with what the user gave for them taken out of its element.
Values TakeArguments(const Json& definition, Json& user) {
  Values values = AttributesOf(definition);
  // The definition's own name is no parameter, so a name that the user gives stays in the user's
  // element.
  values.erase("name");
  for (auto& [name, value] : values) value = TakeAttribute(user, name).value_or(value);
  return values;
}

// Braces around anything but a parameter's name stay as they are.
std::string Substitute(std::string text, const Values& values) {
  // With a = 1, "{x{a}" becomes "{x1": the first brace opens no known name, so the search goes on
  // just after it.
  for (auto open = text.find('{'); open != text.npos; open = text.find('{', open)) {
    const auto close = text.find('}', open);
    const auto value = values.find(std::string_view(text).substr(open + 1, close - open - 1));
    if (close == text.npos || value == values.end()) {
      ++open;
      continue;
    }
    text.replace(open, close - open + 1, value->second);
    // Goes past the inserted text, so that braces within a value are not expanded again.
    open += value->second.size();
  }
  return text;
}

// Takes a condition after substitution: "{kind}=gift" with kind gift arrives as "gift=gift" and
// holds. Spaces around the sign count as part of the text. Without a sign, anything but an empty
// text or "false" holds, "0" too.
bool Holds(std::string_view condition) {
  const auto sign = condition.find('=');
  if (sign != condition.npos) return condition.substr(0, sign) == condition.substr(sign + 1);
  return !condition.empty() && condition != "false";
}

// Each part of the path is searched breadth first below the node found for the part before:
// "panel/title" takes the nearest panel at any depth, then the nearest title under it. The pointer
// lasts only until a list of children on the way to it changes.
Json* FindNamed(Json& root, std::string_view path) {
  Json* at = &root;
  for (const std::string_view name : Split(path, "/")) {
    std::vector<Json*> queue = {std::exchange(at, nullptr)};
    for (std::size_t i = 0; i < queue.size() && !at; ++i) {
      for (Json& child : (*queue[i])["children"]) {
        if (!at && child["fields"].value("name", "") == name) at = &child;
        queue.push_back(&child);
      }
    }
    if (!at) return nullptr;
  }
  return at;
}

// Depth first, the node itself before its children. A "slot" is the index among its holder's
// children where a user's children go.
Json* FindSlotHolder(Json& node) {
  if (node.contains("slot")) return &node;
  for (Json& child : node["children"]) {
    if (Json* found = FindSlotHolder(child)) return found;
  }
  return nullptr;
}

void RemoveSlots(Json& node) {
  while (Json* holder = FindSlotHolder(node)) holder->erase("slot");
}

// All three members are there from the start, since the searches and Insert index them without
// asking.
Json EmptyNode(const std::string& name) {
  return {{"components", Json::array()}, {"fields", {{"name", name}}}, {"children", Json::array()}};
}

class Compiler {
 public:
  explicit Compiler(const std::vector<MarkupFile>& files) {
    Elements roots;
    for (const MarkupFile& file : files) {
      const Json root = ParseXml(file.text, file.path);
      for (Json& element : TagOf(root) == "Assets" ? ChildrenOf(root) : Elements{root}) {
        element["#file"] = file.path;
        roots.push_back(std::move(element));
      }
    }
    for (const Json& element : roots) {
      if (TagOf(element) == "Macro") Define(macros, element);
    }
    // The file goes along apart from the element, because a root that comes out of a macro carries
    // no "#file".
    for (const Json& element : roots) Declare(element, element["#file"], {});
  }

  std::vector<CompiledAsset> Compile() {
    std::vector<CompiledAsset> assets;
    std::set<std::pair<std::string, std::string>> names;
    for (const auto& [definition, file] : definitions) {
      const CompiledAsset& asset = assets.emplace_back(Compile(definition, file));
      // Names need to differ only within a kind, so a scene and a template may share one.
      if (!names.emplace(asset.kind, asset.name).second) Fail(definition, asset.name + " is defined twice");
    }
    return assets;
  }

 private:
  struct Definition {
    Json element;
    std::string file;
  };

  static void Define(std::map<std::string, Json>& table, const Json& element) {
    const auto [slot, isNew] = table.emplace(element.value("name", ""), element);
    // The table keeps the first definition of a name, which lets the second failure below tell its
    // place.
    if (slot->first.empty()) Fail(element, "a definition needs a name");
    if (!isNew) Fail(element, fmt::format("{} is already defined at {}", slot->first, PlaceOf(slot->second)));
  }

  void Declare(const Json& element, const std::string& file, const Values& values) {
    if (TagOf(element) == "Macro") return;
    // A template's body is expanded at each use, when its parameters are known.
    for (Json& definition : Expand(element, values)) {
      const std::string tag = TagOf(definition);
      // A bare node at the root becomes a template without parameters, named by its "name" or else
      // by its first component: component="Image Button" gives "Image". With neither, Define
      // refuses it.
      if (tag != "Template" && tag != "Scene" && !Assets::IsKind(tag)) {
        const std::string components = definition.value("component", "");
        const std::string name = definition.value("name", components.substr(0, components.find(' ')));
        definition = {{xml::tag, "Template"},
                      {xml::place, PlaceOf(definition)},
                      {"name", name},
                      {xml::items, Json::array({definition})}};
      }
      if (TagOf(definition) == "Template") Define(templates, definition);
      definitions.push_back({std::move(definition), file});
    }
  }

  CompiledAsset Compile(Json definition, const std::string& file) {
    const std::string tag = TagOf(definition);
    const std::string name =
        TakeAttribute(definition, "name").value_or(std::filesystem::path(file).stem().string());
    definition.erase("#file");
    // Other kinds of asset keep their expanded element as their tree.
    if (tag != "Template" && tag != "Scene") return {tag, name, file, std::move(definition)};

    Json root = EmptyNode(name);
    if (tag == "Scene") {
      Apply(definition, root);
    } else {
      // A template is compiled as if an element without attributes used it, so its parameters have
      // their defaults.
      Json user = {{xml::tag, name}};
      root = Reuse(name, user);
    }
    RemoveSlots(root);
    return {tag == "Scene" ? "SceneTemplate" : "Template", name, file, {{"root", std::move(root)}}};
  }

  // Parameters, conditions, tables and macros: what is left is plain elements.
  Elements Expand(const Json& source, const Values& values) {
    Json element = Json::object();
    for (const auto& member : source.items()) {
      // Children and "#outer" are not strings; they are left out here, and the children are dealt
      // with below according to the tag.
      if (!member.value().is_string()) continue;
      const std::string given = member.value();
      const std::string text = Substitute(given, values);
      if (member.key() == "if" || member.key() == "unless") {
        if (Holds(text) != (member.key() == "if")) return {};
      } else if (!text.empty() || given.empty() || KeepsEmptyAttributes(TagOf(source))) {
        element[member.key()] = text;
      }
    }

    const std::string tag = TagOf(element);
    if (tag == "Each") return ExpandTable(element, ChildrenOf(source), values);
    if (const auto macro = macros.find(tag); macro != macros.end()) {
      const Values arguments = TakeArguments(macro->second, element);
      // What is left over fails here, while on a template's user it becomes fields of the node.
      for (const auto& [name, value] : AttributesOf(element))
        Fail(element, fmt::format("{} has no parameter {}", tag, name));
      const Nesting nesting(*this, element);
      // The body sees only the macro's parameters, not the values around its use, which must be
      // handed over as arguments.
      return ExpandAll(ChildrenOf(macro->second), arguments);
    }
    if (tag == "Template") {
      // The values around a template are kept for Reuse, as its body stays unexpanded: one
      // declared inside an Each still knows its row.
      element["#outer"] = values;
      element[xml::items] = ChildrenOf(source);
    } else if (Elements children = ExpandAll(ChildrenOf(source), values); !children.empty()) {
      element[xml::items] = std::move(children);
    }
    return {std::move(element)};
  }

  // Attributes of these declare parameters or columns; a dropped one would leave its braces
  // standing in the body.
  static bool KeepsEmptyAttributes(std::string_view tag) {
    return tag == "Template" || tag == "With" || tag == "Each";
  }

  Elements ExpandAll(const Elements& sources, const Values& values) {
    Elements expanded;
    for (const Json& source : sources)
      std::ranges::move(Expand(source, values), std::back_inserter(expanded));
    return expanded;
  }

  // Attributes of <Each> are columns of words, walked side by side; with rows, they are the rows' defaults.
  Elements ExpandTable(const Json& each, Elements body, const Values& values) {
    std::vector<Values> rows;
    // Only the With elements ahead of the rest are rows. Their own values win, since merge adds
    // just the missing names.
    for (; !body.empty() && TagOf(body.front()) == "With"; body.erase(body.begin())) {
      for (const Json& with : Expand(body.front(), values))
        rows.emplace_back(AttributesOf(with)).merge(AttributesOf(each));
    }
    if (rows.empty()) {
      // icon="gift coin" size="40 60" makes two rows, gift with 40 and coin with 60.
      for (const auto& [name, column] : AttributesOf(each)) {
        const auto words = Split(column);
        if (!rows.empty() && rows.size() != words.size()) Fail(each, "the columns differ in length");
        rows.resize(words.size());
        for (std::size_t i = 0; i < words.size(); ++i) rows[i][name] = words[i];
      }
    }
    Elements expanded;
    for (Values row : rows) {
      // Neither step replaces a value: the row's own comes first, then the surrounding one, and
      // then, for a name that only other rows give, an empty text instead of bare braces.
      row.insert(values.begin(), values.end());
      for (const Values& other : rows) {
        for (const auto& [name, value] : other) row.try_emplace(name);
      }
      std::ranges::move(ExpandAll(body, row), std::back_inserter(expanded));
    }
    return expanded;
  }

  Json Reuse(const std::string& name, Json& user) {
    const Json& definition = templates.at(name);
    const Nesting nesting(*this, definition);
    // This takes the arguments out of the user's element; the rest is left for CompileNode to
    // apply. An argument hides an outer value of the same name.
    Values values = TakeArguments(definition, user);
    values.merge(definition.value("#outer", Values()));
    const Elements body = ExpandAll(ChildrenOf(definition), values);
    // Counted after expansion, so "if" and "unless" may choose between several nodes.
    if (body.size() != 1) Fail(definition, "a template holds exactly one node");

    Json node = CompileNode(body.front(), name);
    if (!body.front().contains("name")) node["fields"]["name"] = name;
    return node;
  }

  // Inside the template "Button", the tag Button means the component.
  Json CompileNode(Json element, std::string_view rootOf = {}) {
    const std::string tag = TagOf(element);
    Json node = EmptyNode(tag);
    // Only the root of the body is exempt: a child with the same tag uses the template again, and
    // counts towards the nesting limit.
    if (templates.contains(tag) && tag != rootOf) {
      node = Reuse(tag, element);
    } else if (tag != "Node") {
      AddComponent(node, tag, element);
    }
    const std::string components = element.value("component", "");
    // Set before Apply, so that a "name" attribute still wins over the first component's name.
    if (!components.empty()) node["fields"]["name"] = Split(components).at(0);
    Apply(std::move(element), node);
    return node;
  }

  static void AddComponent(Json& node, std::string_view type, const Json& element) {
    if (!ComponentRegistry::Find(type))
      Fail(element, fmt::format("{} is neither a template nor a component", type));
    node["components"].push_back(type);
  }

  // Lays an element's attributes and children over a compiled node.
  void Apply(Json element, Json& node) {
    const std::string components = TakeAttribute(element, "component").value_or("");
    for (const std::string_view type : Split(components)) AddComponent(node, type, element);
    // Kept among the fields, the place lets a later check such as CheckTracks point to the markup.
    // The user's place replaces the template's.
    node["fields"][xml::place] = PlaceOf(element);
    for (const auto& [name, value] : AttributesOf(element)) node["fields"][name] = value;

    Json added = Json::array();
    std::optional<std::size_t> ownSlot;
    std::set<std::string> replacedFields;
    for (Json& child : ChildrenOf(element)) {
      const std::string tag = TagOf(child);
      if (tag == "Slot") {
        // The slot's index counts only the new nodes before it, not fields or Set elements.
        ownSlot = added.size();
      } else if (tag == "Set") {
        const std::string path = TakeAttribute(child, "target").value_or("");
        // New children are still in `added`, so a Set reaches only nodes that were there before
        // this element.
        Json* target = FindNamed(node, path);
        if (!target) Fail(child, fmt::format("no node \"{}\" to set", path));
        Apply(std::move(child), *target);
      } else if (tag[0] >= 'A' && tag[0] <= 'Z') {
        added.push_back(CompileNode(std::move(child)));
      } else {
        AddStructuredField(std::move(child), node["fields"], replacedFields);
      }
    }
    if (!added.empty() || ownSlot) Insert(std::move(added), ownSlot, node);
  }

  // The first field of a name in an element discards those inherited from the template, and
  // further ones add up: three over an inherited two leave three. A plain attribute of that name
  // gives way as well. The "field" tag allows a name with a capital, which as a tag would mean a
  // node.
  static void AddStructuredField(Json field, Json& fields, std::set<std::string>& replaced) {
    if (TagOf(field) == "field") field[xml::tag] = TakeAttribute(field, "name").value_or("");
    const std::string name = TagOf(field);
    Elements items = ChildrenOf(fields);
    if (replaced.insert(name).second)
      std::erase_if(items, [&](const Json& item) { return TagOf(item) == name; });
    items.push_back(std::move(field));
    fields.erase(name);
    fields[xml::items] = std::move(items);
  }

  // A slot among the new children takes over from the one that they go into.
  static void Insert(Json added, std::optional<std::size_t> ownSlot, Json& node) {
    Json* holder = FindSlotHolder(node);
    if (!holder) holder = &node;
    Json& children = (*holder)["children"];
    const std::size_t at = holder->value("slot", children.size());
    const bool holdsNewSlot =
        std::ranges::any_of(added, [](Json& child) { return FindSlotHolder(child) != nullptr; });
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    // The slot moves behind what was inserted, so that later children follow: two nodes at slot 1
    // move it to 3. With a new Slot after the first of them, it becomes 2.
    if (ownSlot || holder->contains("slot")) (*holder)["slot"] = at + ownSlot.value_or(added.size());
    // FindSlotHolder meets the outer node first, so its slot must go for the inner one to be
    // found.
    if (holdsNewSlot && !ownSlot) holder->erase("slot");
  }

  struct Nesting {
    Nesting(Compiler& compiler, const Json& element) : depth(compiler.depth) {
      if (++depth > deepestReuse) Fail(element, "this uses itself");
    }
    ~Nesting() { --depth; }
    int& depth;
  };

  std::map<std::string, Json> templates;
  std::map<std::string, Json> macros;
  // In the order of declaration, which is also that of the compiled assets.
  std::vector<Definition> definitions;
  int depth = 0;
};

void CheckTracks(Node& node, const Json& fields) {
  const Ref<Animator> animator = node.Get<Animator>();
  const auto unbound = animator ? animator->UnboundTracks() : std::vector<std::string>();
  if (!unbound.empty()) Fail(fields, fmt::format("the animator finds no {}", fmt::join(unbound, ", ")));
}

}  // namespace

std::vector<CompiledAsset> CompileMarkup(const std::vector<MarkupFile>& files) {
  return Compiler(files).Compile();
}

void CheckAsset(const CompiledAsset& asset) {
  try {
    const auto original =
        std::dynamic_pointer_cast<Template>(Assets::Decode(asset.kind, asset.name, asset.tree, true));
    // Building it is the test; the nodes are destroyed at once.
    if (original) NodeBuilder::Build(*original, nullptr, CheckTracks).DestroyNow();
  } catch (const std::exception& error) {
    // An error that already names its place in the markup passes unchanged.
    if (std::string_view(error.what()).find(".xml:") != std::string_view::npos) throw;
    throw RecordError("{}: {}: {}", asset.tree.value(xml::place, asset.file), asset.name, error.what());
  }
}

MarkupSource::MarkupSource(std::vector<CompiledAsset> assets) {
  for (CompiledAsset& asset : assets) entries[{asset.kind, asset.name}].tree = std::move(asset.tree);
}

std::shared_ptr<Asset> MarkupSource::Find(std::string_view kind, std::string_view name) {
  const auto found = entries.find({std::string(kind), std::string(name)});
  if (found == entries.end()) return nullptr;
  Entry& entry = found->second;
  // Decoded once and then shared by all who ask. If decoding throws, nothing is kept and the next
  // call tries again.
  if (!entry.decoded) entry.decoded = Assets::Decode(kind, name, entry.tree);
  return entry.decoded;
}

}  // namespace engine
