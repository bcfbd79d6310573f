#include "backend/sdk/data/SectionPatches.h"

#include "data/sections/SerializableData.h"

namespace NimbCore {
namespace {

using engine::Json;

// The backend wants a value with every operation.
constexpr int removalPlaceholder = 66;

// Every field of a record, even those that its JSON would leave out. It passes for a reader, since a record
// leaves some fields out of what it writes while they are empty, and a field that has just become empty must
// still be compared.
class FieldValues final : public engine::Archive {
 public:
  explicit FieldValues(quimbrell::SerializableData& record) { record.Fields(*this); }

  bool IsReading() const override { return true; }

  void Visit(std::string_view name, engine::Field field, engine::FieldOptions) override {
    engine::Writer writer;
    values[std::string(name)] = field.type->write(field.value, writer);
  }

  Json values = Json::object();
};

bool IsBlank(const Json& value) { return value.empty() || value == ""; }

bool HasKeyWithSlash(const Json& map) {
  for (const auto& [key, value] : map.items()) {
    if (key.find('/') != key.npos) return true;
  }
  return false;
}

class PatchBuilder {
 public:
  void CompareField(const std::string& path, const Json& before, const Json& after) {
    if (IsBlank(after)) {
      if (!IsBlank(before)) Remove(path);
    } else if (after.is_primitive()) {
      if (after != before) Replace(path, after);
    } else if (after.is_array() || IsBlank(before) || HasKeyWithSlash(before) || HasKeyWithSlash(after)) {
      Replace(path, after);
    } else {
      CompareElements(path + "/", before, after);
    }
  }

  Patches patches;

 private:
  void CompareElements(const std::string& prefix, const Json& before, const Json& after) {
    for (const auto& [key, value] : before.items()) {
      if (!after.contains(key)) {
        Remove(prefix + key);
      } else if (after[key] != value) {
        Replace(prefix + key, after[key]);
      }
    }
    for (const auto& [key, value] : after.items()) {
      if (!before.contains(key)) Replace(prefix + key, value);
    }
  }

  void Remove(const std::string& path) {
    patches.push_back(MakePatch(path, PatchOperationType::remove, removalPlaceholder));
  }
  void Replace(const std::string& path, const Json& value) {
    patches.push_back(MakePatch(path, PatchOperationType::replace, value));
  }
};

}  // namespace

Core::Model::PatchRequest MakePatch(std::string path, PatchOperationType operation, Json value) {
  return {.path = std::move(path), .op = engine::EnumName(operation), .value = std::move(value)};
}

Patches CreatePatches(quimbrell::SerializableData& before, quimbrell::SerializableData& after) {
  FieldValues known(before);
  const FieldValues wanted(after);
  PatchBuilder builder;
  for (const auto& [key, value] : wanted.values.items())
    builder.CompareField("/" + key, known.values[key], value);
  return builder.patches;
}

}  // namespace NimbCore
