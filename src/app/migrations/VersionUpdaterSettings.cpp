/*
 * Answers the version updater from the application's own version, a backend setting and two popup
 * templates.
 */
#include "app/migrations/VersionUpdaterSettings.h"

#include "backend/sdk/NimbManager.h"
#include "engine/Application.h"
#include "engine/content/Template.h"

namespace quimbrell {

engine::Version VersionUpdaterSettings::InstalledVersion() const {
  return engine::Version::Parse(engine::Application::Version());
}

bool VersionUpdaterSettings::IsReady() const { return nimb->IsReady(); }

std::optional<VersionConstraints> VersionUpdaterSettings::GetVersionConstraints() const {
  const std::string setting = nimb->getSettings("versionCheckGgl", "");
  // A missing or empty setting means that there are no constraints. It has to be caught before
  // parsing, since empty text is not valid JSON.
  if (setting.empty()) return std::nullopt;
  return engine::FromJson<VersionConstraints>(setting);
}

void VersionUpdaterSettings::OnForceUpdate() { engine::Instantiate("StaticPopups/VersionUpdatePopup"); }

void VersionUpdaterSettings::OnUpdateFail() { engine::Instantiate("StaticPopups/VersionUpdaterFailedPopup"); }

}  // namespace quimbrell
