#pragma once

#include "data/sections/NimbDataConstants.h"

namespace quimbrell {

// The root of the local save: the player's id and login identity, then every section under its keyword. A
// section that the file lacks keeps its defaults; one that is null, or a file with no section, is unreadable.
struct TarskDataModel final : engine::AfterReadHook {
  void Fields(engine::Archive& a);
  void OnAfterRead() override;

  // These throw for a keyword that names no section.
  std::shared_ptr<SerializableData> GetData(const std::string& keyword) const { return sections.at(keyword); }
  void SetData(const std::string& keyword, std::shared_ptr<SerializableData> data);

  static constexpr const char* IdentityKey = "UniqueIdentifier";

  std::string AppUserId;
  std::string UniqueIdentifier;  // that the player logs in with, for when the preferences lose it
  SectionMap sections = NimbDataConstants::CreateAll();
};

}  // namespace quimbrell
