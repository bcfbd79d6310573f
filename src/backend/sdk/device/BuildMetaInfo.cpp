/*
 * Carries the facts of a build from the release step into the running game. Save writes them as
 * JSON under the project root, LoadInfo reads them back as a text asset, and both rely on Fields
 * for the layout.
 */
#include "backend/sdk/device/BuildMetaInfo.h"

#include "data/store/JsonSupport.h"
#include "engine/content/TextAsset.h"
#include "engine/storage/File.h"

namespace NimbCore {
namespace {

using quimbrell::JsonSupport;

std::string Dotted(std::string text) {
  // Each character that is no letter or digit becomes one dot, so the length stays: "release/1.25"
  // gives "release.1.25". The unsigned char matters, as isalnum is undefined for negative values.
  std::ranges::replace_if(text, [](unsigned char c) { return !std::isalnum(c); }, '.');
  return text;
}

}  // namespace

std::optional<BuildMetaInfo> BuildMetaInfo::LoadInfo() {
  const auto resource = engine::Assets::Find<engine::TextAsset>(LoadPath);
  if (!resource || resource->text.empty()) return std::nullopt;
  return JsonSupport::LoadFromString<BuildMetaInfo>(resource->text);
}

void BuildMetaInfo::Save(const std::filesystem::path& projectRoot) const {
  engine::File::Write(projectRoot / SavePath, JsonSupport::Serialize(*this));
  engine::Log::Info(fmt::format("Build meta info saved to {}", SavePath));
}

void BuildMetaInfo::Fields(engine::Archive& a) {
  // These keys are the stored format: a renamed one no longer matches files already saved.
  a("_version", Version);
  a("_builderName", BuilderName);
  a("_branchName", BranchName);
  a("_commitId", CommitId);
}

std::string BuildMetaInfo::GeneratedVersion() const {
  return fmt::format("{}-{}+{}.{}", Version, Dotted(BuilderName), Dotted(BranchName), CommitId);
}

}  // namespace NimbCore
