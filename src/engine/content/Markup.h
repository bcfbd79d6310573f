#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

// The XML that content is authored in. A file holds one definition, or several inside <Assets>.
//
//   <Template name="Counter" icon="icons/coin">      attributes other than name are parameters, with defaults
//     <Image sprite="kit/pill" component="CounterView">
//       <Image name="icon" sprite="{icon}"/>
//       <Slot/>                                      where a user's children go; by default, at the end
//     </Image>
//   </Template>
//   <Scene name="MainScene">
//     <Counter name="Stars" icon="icons/star" pos="40 -40">
//       <Set target="icon" size="90 90"/>            overrides a descendant; its children are added there
//     </Counter>
//   </Scene>
//
// A definition is a <Template>, a <Scene>, an asset kind (<Clip name=...>, a catalogue), or a node on its
// own, which is a template named by its name attribute or else by its first component.
// A node's tag is a template to reuse, else a component to put on it, else Node. component="A B" adds more.
// Any other attribute goes to the node and to each of its components that has a field of that name;
// "Type.field" addresses one of them. A structured field is a child element whose tag does not begin with
// a capital, or <field name="X">.
//
// A Ref field names a node or a path: descendants are searched first, then ever wider around them. "." is
// the node itself, and in a list "Row/*" is every child of Row. A Ref left unset takes the nearest descendant
// named as the field, or else a component of that type on the node itself.
//
// Anywhere: <Each n="1 2 3">...{n}...</Each> repeats its body, and so does <Each> with leading
// <With a="..." b="..."/> rows. if="..." drops an element when empty, "false" or an unequal "a=b";
// unless="..." when not.
// An attribute that a parameter leaves empty is dropped. <Macro name="M" p="default"> defines elements
// that <M p="..."/> pastes in, for reuse in clips and catalogues.
namespace engine {

struct MarkupFile {
  std::string path;
  std::string text;
};

struct CompiledAsset {
  std::string kind;
  std::string name;
  std::string file;
  Json tree;  // self-contained: for Assets::Decode
};

// Expands reuse and tables across all the files. Throws "file:line: reason".
std::vector<CompiledAsset> CompileMarkup(const std::vector<MarkupFile>& files);

// Decodes the asset and builds its nodes without waking them. Throws "file:line: reason" at an unknown
// component, field, node or asset, so everything that it may name must be mounted.
void CheckAsset(const CompiledAsset& asset);

// Compiled markup as a source of assets.
class MarkupSource : public AssetSource {
 public:
  explicit MarkupSource(std::vector<CompiledAsset> assets);
  std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name) override;

 private:
  struct Entry {
    Json tree;
    std::shared_ptr<Asset> decoded;
  };
  std::map<std::pair<std::string, std::string>, Entry> entries;
};

}  // namespace engine
