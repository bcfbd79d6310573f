/*
 * Turns XML text into a Json tree, and a Json tree into XML text. Reading checks that the bytes
 * are UTF-8, parses them, and then walks the elements from the root, parents before children. One
 * Converter serves a whole call, since it carries the running line count behind the places in the
 * tree and in the errors. Writing builds a document recursively and then saves it; it treats all
 * keys alike, so it is not the inverse of reading.
 */
#include "engine/records/Xml.h"

#include <utf8.h>

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Text.h"

namespace engine {
namespace {

constexpr int deepest = 60;

class Converter {
 public:
  Converter(std::string_view text, std::string_view fileName) : text(text), fileName(fileName) {}

  // Offsets only ever grow, so lines are counted once.
  std::string PlaceOf(std::ptrdiff_t offset) {
    // Convert must ask for an element's place before it enters the children: an offset smaller
    // than an earlier one would get the line already reached.
    for (; counted < std::min(offset, std::ssize(text)); ++counted) line += text[counted] == '\n';
    return fileName.empty() ? fmt::format("line {}", line) : fmt::format("{}:{}", fileName, line);
  }

  Json Convert(pugi::xml_node element, int depth) {
    if (depth > deepest)
      throw RecordError("{}: nested more than {} deep", PlaceOf(element.offset_debug()), deepest);
    Json tree = {{xml::tag, element.name()}};
    if (!fileName.empty()) tree[xml::place] = PlaceOf(element.offset_debug());
    for (const pugi::xml_attribute attribute : element.attributes()) {
      // The parser lets a repeated attribute through, and the later value would silently replace
      // the earlier.
      if (tree.contains(attribute.name())) {
        throw RecordError("{}: {} is given twice", PlaceOf(element.offset_debug()), attribute.name());
      }
      tree[attribute.name()] = attribute.value();
    }
    std::string content;
    for (const pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) {
        tree[xml::items].push_back(Convert(child, depth + 1));
      } else {
        // Text on both sides of a child element runs together: "x", an element, then "y" give
        // "xy".
        content += child.value();
      }
    }
    if (!content.empty()) tree[xml::text] = std::move(content);
    return tree;
  }

 private:
  std::string_view text;
  std::string_view fileName;
  std::ptrdiff_t counted = 0;
  int line = 1;
};

void Append(pugi::xml_node parent, const std::string& tag, const Json& tree) {
  pugi::xml_node element = parent.append_child(tag.c_str());
  if (tree.is_structured()) {
    // For a list, key() is the index, and a number cannot name an element.
    for (const auto& member : tree.items())
      Append(element, tree.is_object() ? member.key() : "item", member.value());
  } else {
    element.text().set(Reader().ReadText(tree).c_str());
  }
}

}  // namespace

Json ParseXml(std::string_view text, std::string_view fileName) {
  Converter converter(text, fileName);
  // Told that the text is UTF-8, the parser would take bad bytes as they are.
  if (const auto bad = utf8::find_invalid(text.begin(), text.end()); bad != text.end()) {
    throw RecordError("{}: not valid UTF-8", converter.PlaceOf(bad - text.begin()));
  }
  pugi::xml_document document;
  const auto result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result)
    throw RecordError("{}: malformed XML: {}", converter.PlaceOf(result.offset), result.description());
  return converter.Convert(document.document_element(), 0);
}

std::string PrintXml(const Json& tree, std::string_view rootTag) {
  pugi::xml_document document;
  Append(document, std::string(rootTag), tree);
  std::ostringstream out;
  document.save(out, "  ");
  return std::move(out).str();
}

}  // namespace engine
