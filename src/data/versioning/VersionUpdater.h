#pragma once

#include "data/sections/SerializableData.h"
#include "data/versioning/VersionPatchBase.h"
#include "engine/scene/Component.h"

namespace quimbrell {

struct VersionConstraints {
  void Fields(engine::Archive& a) {
    a("minVer", minVer, engine::Required);
    a("forbiddenVer", forbiddenVer, engine::Required);
  }

  std::string minVer;
  std::vector<std::string> forbiddenVer;
};

class IVersionUpdaterSettings {
 public:
  virtual ~IVersionUpdaterSettings() = default;

  virtual engine::Version InstalledVersion() const = 0;
  virtual std::vector<VersionPatchBase*> VersionPatches() const = 0;  // in ascending order
  virtual bool IsReady() const = 0;
  virtual std::optional<VersionConstraints> GetVersionConstraints() const = 0;
  virtual void OnForceUpdate() = 0;
  virtual void OnUpdateFail() = 0;
};

// Brings freshly loaded sections up to the installed version. It works on copies, so the caller's records
// are untouched unless the whole run succeeds and the caller adopts the result.
class VersionUpdater : public engine::Component {
 public:
  // Gets the sections that the run touched, possibly none.
  using CompleteHandler = engine::Action<const SectionMap&>;

  // Runs are served one at a time. Each ends with exactly one of the two callbacks.
  void StartVersionControl(std::string dataSource, SectionMap dataDictionary, CompleteHandler onComplete,
                           engine::Action<> onFailed);

  // For patches: the working copy of a section, made at the first request. Throws when the save lacks it.
  template <class T>
  std::shared_ptr<T> GetData() {
    const auto section = std::dynamic_pointer_cast<T>(GetData(T::keyword));
    if (!section) throw engine::Error("The save has no {} section", T::keyword);
    return section;
  }
  std::shared_ptr<SerializableData> GetData(const std::string& keyword);  // null when the save lacks it
  void SyncData(const std::string& keyword, std::shared_ptr<SerializableData> data);

 private:
  void OnStart() override;
  engine::Routine Prepare();
  bool IsPrepared();
  void ReadConstraints();

  engine::Routine StartVersionControlRoutine(std::string source, SectionMap sections,
                                             CompleteHandler onComplete, engine::Action<> onFailed);
  bool GetAndSetDataVersion();
  bool GetAndSetFirstInstalledVersion();
  engine::Routine CheckAndApplyVersionPatchers(engine::Action<> onSuccess);
  void RecordPatch(const engine::Version& patchVersion);
  void StampInstalledVersion();
  void Abort(const engine::Action<>& onFailed);
  engine::Json SourceExtra() const;
  engine::Json VersionsExtra() const;

  engine::Inject<IVersionUpdaterSettings> settings;
  bool isReady = false;
  bool isRunning = false;
  std::optional<engine::Version> minVersion;
  std::vector<engine::Version> forbiddenVersions;

  // The current run.
  std::string dataSource;
  SectionMap dataSourceOrigin;
  SectionMap dataSourceCopy;
  engine::Version dataVersion;
};

}  // namespace quimbrell
