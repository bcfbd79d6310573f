/*
 * Reads and writes a bundle's index as JSON, each entry a row of four values told apart by
 * position alone.
 */
#include "engine/content/BundleIndex.h"

#include "engine/records/Json.h"

namespace engine {

BundleIndex BundleIndex::Parse(std::string_view text) {
  auto json = ParseJson(text);
  BundleIndex index{json.at("name"), json.at("hash")};
  // The order is that of ToText, and at() throws when a row is short.
  for (auto& row : json.at("entries"))
    index.entries.push_back({row.at(0), row.at(1), row.at(2), std::move(row.at(3))});
  return index;
}

std::string BundleIndex::ToText() const {
  auto rows = nlohmann::ordered_json::array();
  for (const BundleEntry& entry : entries)
    rows.push_back({entry.kind, entry.path, entry.extension, entry.details});
  return nlohmann::ordered_json{{"name", name}, {"hash", hash}, {"entries", std::move(rows)}}.dump();
}

}  // namespace engine
