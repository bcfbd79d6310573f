#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// What a bundle knows of one asset without reading it.
struct BundleEntry {
  std::string kind;       // the name of its class
  std::string path;       // "icons/gift"
  std::string extension;  // of its file in the archive; empty when `details` says all
  nlohmann::ordered_json details;

  std::string Name() const { return path.substr(path.rfind('/') + 1); }
  std::string FileName() const { return kind + "/" + path + extension; }
};

// A bundle is a ZIP archive that holds this index and a file for each entry that has one.
struct BundleIndex {
  static constexpr const char* FileName = "index.json";

  // Throws if the text is not an index.
  static BundleIndex Parse(std::string_view text);
  std::string ToText() const;

  std::string name;
  std::string hash;  // of all that the bundle holds
  std::vector<BundleEntry> entries;
};

}  // namespace engine
