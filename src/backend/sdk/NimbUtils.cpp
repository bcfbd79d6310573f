#include "backend/sdk/NimbUtils.h"

namespace NimbCore {
namespace {

bool IsEmptyList(const JsonObject& value) { return value.is_array() && value.empty(); }

bool IsEmptyContainer(const JsonObject& value) { return value.is_structured() && value.empty(); }

// The keys of the sections' fields are of this form.
bool IsShortKey(std::string_view key) {
  return key.size() >= 2 && key.size() <= 5 &&
         std::ranges::all_of(key, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// The tree without the members, at any depth, that have a short key and such a value.
JsonObject Without(JsonObject tree, bool (*isUnwanted)(const JsonObject&)) {
  if (!tree.is_structured()) return tree;
  for (auto member = tree.begin(); member != tree.end();) {
    if (tree.is_object() && IsShortKey(member.key()) && isUnwanted(*member)) {
      member = tree.erase(member);
    } else {
      *member = Without(std::move(*member), isUnwanted);
      ++member;
    }
  }
  return tree;
}

}  // namespace

void NimbUtils::parse(const JsonObject& data, quimbrell::SerializableData& record) {
  if (!data.is_null() && !IsEmptyList(data)) {
    try {
      engine::ReadTree(record, data);
    } catch (const engine::RecordError&) {
      engine::ReadTree(record, Without(data, IsEmptyList));
    }
  }
  record.parse();
}

bool NimbUtils::parseDebug(const JsonObject& data, quimbrell::SerializableData& record) {
  if (Without(data, IsEmptyList) != data) return true;
  parse(data, record);
  return false;
}

JsonObject NimbUtils::serialize(quimbrell::SerializableData& record) {
  record.serialize();
  return Without(engine::ToTree(record, {.omitAbsent = true}), IsEmptyContainer);
}

JsonObject NimbUtils::Merge(std::initializer_list<JsonObject> maps) {
  JsonObject merged = JsonObject::object();
  for (const JsonObject& map : maps) {
    if (!map.is_null()) merged.update(map);
  }
  return merged;
}

std::string NimbUtils::ToCamelCase(std::string text) {
  if (text.empty()) return text;
  if (text.size() <= 2) text.resize(1);
  text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace NimbCore
