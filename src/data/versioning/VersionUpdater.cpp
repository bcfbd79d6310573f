/*
 * Takes the sections of a save through the patches that lie between their data version and the
 * installed one. A run waits for the settings and for an earlier run to end, works out the data
 * version, awaits the patches in turn and then hands over either the changed copies or a failure.
 * All steps of a run share one set of working copies, cloned on demand from the loaded sections,
 * so later patches build on what earlier ones wrote.
 */
#include "data/versioning/VersionUpdater.h"

#include "backend/sdk/Timestamp.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"

namespace quimbrell {
namespace {

using engine::Version;

constexpr std::string_view ClassName = "VersionUpdater";
constexpr std::string_view patchMethod = "CheckAndApplyVersionPatchers";

void LogProgress(const std::string& message, const LogExtra& extra) {
  LogManager::sendLogEvent(message, LogPriority::HIGH, ClassName, patchMethod, extra);
}

void LogError(const std::string& message, std::string_view method, const LogExtra& extra = {}) {
  LogManager::sendLogErrorEvent(message, LogPriority::HIGH, ClassName, method, extra);
}

// Looks in the loaded sections without making a working copy, so a mere read does not put the
// section among those handed to onComplete. A missing entry and one of another type both give
// null.
template <class T>
std::shared_ptr<T> Find(const SectionMap& sections) {
  const auto found = sections.find(T::keyword);
  return found == sections.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
}

}  // namespace

void VersionUpdater::OnStart() { Run(Prepare()); }

engine::Routine VersionUpdater::Prepare() {
  co_await engine::Until([this] { return IsPrepared(); });
}

// A run asked for in the frame in which the settings come need not wait for the preparation's turn.
bool VersionUpdater::IsPrepared() {
  if (isReady || !settings->IsReady()) return isReady;
  ReadConstraints();
  return isReady = true;
}

// Constraints that cannot be read count as none: a faulty app setting must not keep players from their saves.
void VersionUpdater::ReadConstraints() {
  try {
    const std::optional<VersionConstraints> constraints = settings->GetVersionConstraints();
    // Absent constraints take the same path as unreadable ones. The handler also drops forbidden
    // versions parsed before a bad entry, so no half-read list remains.
    if (!constraints) throw engine::Error("There are no version constraints");
    minVersion = Version::Parse(constraints->minVer);
    for (const std::string& text : constraints->forbiddenVer)
      forbiddenVersions.push_back(Version::Parse(text));
  } catch (const std::exception& error) {
    LogError(fmt::format("Cannot get minimum or forbidden versions -->{}", error.what()), "VersionControl");
    minVersion.reset();
    forbiddenVersions.clear();
  }
}

void VersionUpdater::StartVersionControl(std::string dataSource, SectionMap dataDictionary,
                                         CompleteHandler onComplete, engine::Action<> onFailed) {
  if (dataSource.empty()) throw std::invalid_argument("dataSource");
  if (!onComplete) throw std::invalid_argument("onComplete");
  if (!onFailed) throw std::invalid_argument("onFailed");
  Run(StartVersionControlRoutine(std::move(dataSource), std::move(dataDictionary), std::move(onComplete),
                                 std::move(onFailed)));
}

engine::Routine VersionUpdater::StartVersionControlRoutine(std::string source, SectionMap sections,
                                                           CompleteHandler onComplete,
                                                           engine::Action<> onFailed) {
  // Tested at once: a save that needs no patch is read in the frame that asks for it.
  co_await engine::Until([this] { return IsPrepared() && !isRunning; });
  // Set with no wait after the test, so a second waiting run cannot pass it and overwrite the
  // fields below.
  isRunning = true;
  dataSource = std::move(source);
  dataSourceOrigin = std::move(sections);
  dataSourceCopy.clear();

  bool isPatched = false;
  // The order matters: the first installed version may be filled in from dataVersion, which the
  // first call sets.
  if (GetAndSetDataVersion() && GetAndSetFirstInstalledVersion()) {
    co_await CheckAndApplyVersionPatchers([&isPatched] { isPatched = true; });
  }
  if (isPatched) StampInstalledVersion();
  // Released before the callbacks, which may ask for another run. The copies are moved out of the
  // field before onComplete is called, so that run cannot clear them.
  isRunning = false;

  if (isPatched) {
    onComplete(std::exchange(dataSourceCopy, {}));
  } else {
    Abort(onFailed);
  }
}

bool VersionUpdater::GetAndSetDataVersion() {
  const auto common = Find<NimbCommonData>(dataSourceOrigin);
  if (!common) {
    LogError("Cannot get Common data", "GetAndSetDataVersion", SourceExtra());
    return false;
  }
  // A save without a version counts as being at the installed one. With 1.5 installed, dataVersion
  // becomes 1.5 and the patch loop skips every patch: those up to 1.5 as already applied, those
  // above as too new.
  if (common->Version.empty()) {
    dataVersion = settings->InstalledVersion();
    GetData<NimbCommonData>()->Version = dataVersion.ToString();
    return true;
  }
  const std::optional<Version> saved = Version::TryParse(common->Version);
  if (!saved) {
    LogError("Cannot read the data version " + common->Version, "GetAndSetDataVersion", SourceExtra());
    return false;
  }
  dataVersion = *saved;
  return true;
}

bool VersionUpdater::GetAndSetFirstInstalledVersion() {
  const auto appInfo = Find<NimbAppInfoData>(dataSourceOrigin);
  if (!appInfo) {
    LogError("Cannot get AppInfo data", "GetAndSetFirstInstalledVersion", SourceExtra());
    return false;
  }
  // For a save without this field, the earliest version known is the one its data has now, before
  // the patches raise it.
  if (appInfo->FirstVersion.empty()) GetData<NimbAppInfoData>()->FirstVersion = dataVersion.ToString();
  return true;
}

engine::Routine VersionUpdater::CheckAndApplyVersionPatchers(engine::Action<> onSuccess) {
  for (VersionPatchBase* patch : settings->VersionPatches()) {
    const Version patchVersion = patch->PatchVersion();
    // With data at 1.2 and 1.4 installed, patches for 1.1, 1.3 and 1.5 leave just 1.3 to run.
    // dataVersion rises with each success, so a second patch for the same version is skipped.
    if (patchVersion > settings->InstalledVersion() || patchVersion <= dataVersion) continue;

    LogExtra extra = VersionsExtra();
    extra["patchVersion"] = patchVersion.ToString();
    LogProgress("Version Patch is started", extra);
    // In a routine of its own, so that a patch that throws has merely failed.
    const auto succeeded = std::make_shared<bool>(false);
    co_await Run(patch->UpdateRoutine([succeeded] { *succeeded = true; }));
    if (!*succeeded) {
      LogError("Version Patch is failed", patchMethod, extra);
      co_return;
    }
    LogProgress("Version Patch is successful", extra);
    RecordPatch(patchVersion);
  }
  // Also reached when no patch applied; a failed one has returned above.
  onSuccess();
}

void VersionUpdater::RecordPatch(const Version& patchVersion) {
  // The history entry needs the version before the patch, so dataVersion is raised last: 1.3
  // applied to 1.2 is filed under 1.3 with a DataVersion of 1.2.
  GetData<NimbAppInfoData>()->PatchHistory[patchVersion.ToString()] = {
      .AppVersion = settings->InstalledVersion().ToString(),
      .DataVersion = dataVersion.ToString(),
      .PatchTime = static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds())};
  GetData<NimbCommonData>()->Version = patchVersion.ToString();
  dataVersion = patchVersion;
}

// Also downwards, for data that came from a newer game.
void VersionUpdater::StampInstalledVersion() {
  // Equal versions return before GetData, so an up-to-date save gets no copy just for this.
  // dataVersion itself stays, so the log entry shows the version before the stamp.
  if (dataVersion == settings->InstalledVersion()) return;
  GetData<NimbCommonData>()->Version = settings->InstalledVersion().ToString();
  LogProgress("Updating data version", VersionsExtra());
}

void VersionUpdater::Abort(const engine::Action<>& onFailed) {
  LogProgress("Aborting update", SourceExtra());
  engine::Protect(onFailed);
  engine::Protect([this] { settings->OnUpdateFail(); });
}

std::shared_ptr<SerializableData> VersionUpdater::GetData(const std::string& keyword) {
  if (const auto copy = dataSourceCopy.find(keyword); copy != dataSourceCopy.end()) return copy->second;
  const auto original = dataSourceOrigin.find(keyword);
  if (original == dataSourceOrigin.end() || !original->second) return nullptr;
  return dataSourceCopy[keyword] = original->second->Clone();
}

void VersionUpdater::SyncData(const std::string& keyword, std::shared_ptr<SerializableData> data) {
  dataSourceCopy[keyword] = std::move(data);
}

engine::Json VersionUpdater::SourceExtra() const { return {{"dataSource", dataSource}}; }

engine::Json VersionUpdater::VersionsExtra() const {
  return {{"dataSource", dataSource},
          {"dataVersion", dataVersion.ToString()},
          {"installedVersion", settings->InstalledVersion().ToString()}};
}

}  // namespace quimbrell
