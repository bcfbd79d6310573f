#include "backend/sdk/adaptors/Json.h"

namespace NimbCore::Adaptors {

JsonObject Json::toObject(std::string_view text) {
  if (text.find_first_of("{[") == text.npos) return std::string(text);
  return engine::ParseJson(text);
}

std::string Json::toJson(const JsonObject& tree) { return tree.is_null() ? "" : engine::PrintJson(tree); }

}  // namespace NimbCore::Adaptors
