#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/records/Archive.h"

namespace NimbCore {

// Who built this game, and from what.
struct BuildMetaInfo {
  static constexpr const char* SavePath = "content/settings/BuildMetaInfo.json";  // from the project's root
  static constexpr const char* LoadPath = "BuildMetaInfo";

  // Absent when the build carries none.
  static std::optional<BuildMetaInfo> LoadInfo();
  // A step of making a release.
  void Save(const std::filesystem::path& projectRoot) const;

  void Fields(engine::Archive& a);

  // "1.25.3-Build.Box+release.1.25.4f2a9c1"
  std::string GeneratedVersion() const;

  std::string Version;
  std::string BuilderName;
  std::string BranchName;
  std::string CommitId;
};

}  // namespace NimbCore
