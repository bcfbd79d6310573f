/*
 * Loads the content folder and gives access to its JSON and XML with errors that name file and
 * line. A byte offset, from a parser or from an XML node, goes through SourceFile::Place to become
 * a line number and is thrown in a SourceError. The attribute readers build on one another, with
 * both forms of Number resting on Numbers. An XmlSource keeps a reference to its SourceFile, which
 * therefore has to outlive it.
 */
#include "packer/SourceFile.h"

#include <sstream>

#include "engine/base/Text.h"
#include "engine/storage/File.h"

namespace packer {

namespace fs = std::filesystem;

SourceError::SourceError(std::string_view place, std::string_view reason)
    : std::runtime_error(fmt::format("{}: {}", place, reason)) {}

std::vector<SourceFile> SourceFile::ReadAll(const fs::path& root) {
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || path.filename().string().starts_with('.') || path.extension() == ".md")
      continue;
    files.push_back({path.lexically_relative(root).generic_string(), engine::File::Read(path)});
  }
  // Directory iteration has no fixed order; sorting gives the same list for the same files.
  std::ranges::sort(files, {}, &SourceFile::name);
  return files;
}

// Without a slash, find gives npos and substr takes the whole name.
std::string SourceFile::Kind() const { return name.substr(0, name.find('/')); }

std::string SourceFile::Stem() const { return fs::path(name).stem(); }

std::string SourceFile::Extension() const { return fs::path(name).extension(); }

std::string SourceFile::PathOf(std::string_view assetName) const {
  // For "art/icons/shop.svg" start is 4 and the last slash is at 9, so 6 characters, "icons/", go
  // before the asset's name. Without a slash npos + 1 wraps to 0 in both places and nothing goes
  // before it.
  const size_t start = name.find('/') + 1;
  return name.substr(start, name.rfind('/') + 1 - start).append(assetName);
}

std::string SourceFile::Place(size_t offset) const {
  return fmt::format("content/{}:{}", name,
                     1 + std::ranges::count(std::string_view(text).substr(0, offset), '\n'));
}

nlohmann::ordered_json SourceFile::ParseJson() const try {
  return nlohmann::ordered_json::parse(text);
} catch (const nlohmann::ordered_json::parse_error& error) {
  // The parser counts bytes from 1, while Place takes an offset from 0.
  throw SourceError(Place(error.byte - 1), error.what());
}

XmlSource::XmlSource(const SourceFile& file, std::string_view rootName) : file(file) {
  // The parser works on a copy of the text, so file.text stays as it was for Place to count lines
  // in.
  const pugi::xml_parse_result result = document.load_buffer(file.text.data(), file.text.size());
  if (!result) throw SourceError(file.Place(result.offset), result.description());
  if (Root().name() != rootName) Fail(Root(), fmt::format("the root must be <{}>", rootName));
}

std::vector<pugi::xml_node> XmlSource::Children(pugi::xml_node parent, std::string_view name) const {
  std::vector<pugi::xml_node> children;
  for (pugi::xml_node child : parent) {
    // Loose text is a child too, with an empty name, so it fails here like a wrong element.
    if (child.name() != name) Fail(child, fmt::format("<{}> holds only <{}>", parent.name(), name));
    children.push_back(child);
  }
  return children;
}

void XmlSource::AllowOnly(pugi::xml_node element, std::initializer_list<std::string_view> attributes) const {
  for (pugi::xml_attribute attribute : element.attributes()) {
    if (std::ranges::count(attributes, std::string_view(attribute.name())) > 0) continue;
    Fail(element, fmt::format("<{}> has no '{}'; it has {}", element.name(), attribute.name(),
                              fmt::join(attributes, ", ")));
  }
}

std::string XmlSource::Required(pugi::xml_node element, const char* attribute) const {
  std::string value = element.attribute(attribute).value();
  // An attribute that is absent and one that is empty both fail, as value() gives an empty string
  // for either.
  if (value.empty()) Fail(element, fmt::format("<{}> needs '{}'", element.name(), attribute));
  return value;
}

std::vector<float> XmlSource::Numbers(pugi::xml_node element, const char* attribute,
                                      std::initializer_list<size_t> counts) const {
  // Returned before the count is checked, so absence is no mistake; Number takes the empty list as
  // its sign to use the fallback.
  if (!element.attribute(attribute)) return {};
  std::vector<float> numbers;
  for (std::string_view word : engine::Split(element.attribute(attribute).value(), " ,")) {
    const std::optional<float> number = engine::ParseNumber<float>(word);
    // Infinity and NaN are refused here, so the range check in Number needs only its two
    // comparisons.
    if (!number || !std::isfinite(*number))
      Fail(element, fmt::format("'{}' in '{}' is not a number", word, attribute));
    numbers.push_back(*number);
  }
  if (std::ranges::count(counts, numbers.size()) == 0) {
    Fail(element, fmt::format("'{}' takes {} numbers", attribute, fmt::join(counts, " or ")));
  }
  return numbers;
}

float XmlSource::Number(pugi::xml_node element, const char* attribute, float fallback) const {
  const std::vector<float> numbers = Numbers(element, attribute, {1});
  return numbers.empty() ? fallback : numbers[0];
}

float XmlSource::Number(pugi::xml_node element, const char* attribute, float fallback, float min,
                        float max) const {
  // The fallback goes through the range check too, so callers have to pass one that lies between
  // min and max.
  const float number = Number(element, attribute, fallback);
  if (number < min || number > max)
    Fail(element, fmt::format("'{}' runs from {} to {}", attribute, min, max));
  return number;
}

std::string XmlSource::Place(pugi::xml_node node) const {
  return file.Place(std::max<ptrdiff_t>(node.offset_debug(), 0));
}

// Never returns, so callers may go on to use a value right after the check that would have failed.
void XmlSource::Fail(pugi::xml_node node, std::string_view reason) const {
  throw SourceError(Place(node), reason);
}

// Raw format adds no indentation or line breaks of its own.
std::string Print(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return std::move(text).str();
}

}  // namespace packer
