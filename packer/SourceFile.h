#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace packer {

// A mistake in the sources. Its message reads "file:line: reason".
class SourceError : public std::runtime_error {
 public:
  SourceError(std::string_view place, std::string_view reason);
};

// One file of the content folder.
struct SourceFile {
  std::string name;  // from the content folder: "art/icons/shop.svg"
  std::string text;

  // Every file under `root`, ordered by name. Hidden files and notes (*.md) are left out.
  static std::vector<SourceFile> ReadAll(const std::filesystem::path& root);

  std::string Kind() const;  // the top folder, or the name of a file that lies in none
  std::string Stem() const;
  std::string Extension() const;
  // The path of an asset of this file: "icons/gift" for "gift".
  std::string PathOf(std::string_view assetName) const;
  std::string Place(size_t offset = 0) const;  // "content/art/icons/shop.svg:12"
  nlohmann::ordered_json ParseJson() const;
};

// A source file as XML. Everything here throws a SourceError that points at the element concerned.
class XmlSource {
 public:
  XmlSource(const SourceFile& file, std::string_view rootName);

  pugi::xml_node Root() const { return document.document_element(); }
  // The child elements, which must all be named `name`.
  std::vector<pugi::xml_node> Children(pugi::xml_node parent, std::string_view name) const;
  void AllowOnly(pugi::xml_node element, std::initializer_list<std::string_view> attributes) const;
  std::string Required(pugi::xml_node element, const char* attribute) const;
  // An attribute of blank-separated numbers, of which there must be one of `counts`. Empty when it is absent.
  std::vector<float> Numbers(pugi::xml_node element, const char* attribute,
                             std::initializer_list<size_t> counts) const;
  float Number(pugi::xml_node element, const char* attribute, float fallback) const;
  float Number(pugi::xml_node element, const char* attribute, float fallback, float min, float max) const;

  std::string Place(pugi::xml_node node) const;
  [[noreturn]] void Fail(pugi::xml_node node, std::string_view reason) const;

 private:
  const SourceFile& file;
  pugi::xml_document document;
};

std::string Print(pugi::xml_node node);

}  // namespace packer
