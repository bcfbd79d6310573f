#pragma once

#include "core/managers/BaseManager.h"
#include "engine/crypto/Version.h"

namespace quimbrell {

class CheatManager;
class DataManager;
class MockScoreManager;
class NewspaperManager;
struct Newspaper;

struct VersionNewspaper {
  void Fields(engine::Archive& a);

  std::string Version;    // major.minor.build
  int BundleVersion = 0;  // the same, as one number
  int NewspaperId = 0;    // a definition of the layout RelaseNews
};

class VersionNewspapersCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  // major × 1000000 + minor × 1000 + build; a version of two parts has the build -1.
  static int NumberOf(const engine::Version& version);
  // The newest row above the lowest version and not above the highest; of equals, the last.
  const VersionNewspaper* CheckAvailableVersionReward(const engine::Version& lowest,
                                                      const engine::Version& highest) const;
  // For authoring: the numbers from the texts, and the rows in their order.
  void OnValidate();

  std::vector<VersionNewspaper> VersionNewspapers;
};

// When the player starts a newer version, puts that release's news into the newspaper mailbox, once.
class UpdateRewardManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "VersionNewspapers";
  static constexpr char UpdateCheat[] = "UpdateCheat";
  static constexpr char UpdateCheatVersion[] = "UpdateCheatVersion";

  // The first release news in the mailbox.
  std::optional<Newspaper> TryGetRewardNewspaper() const;
  engine::Version GetVersion() const;

  engine::Version VersionOfLastReward;

 private:
  bool CanInitialize() const override;
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<NewspaperManager> newspapers;
  engine::Inject<DataManager> dataManager;
  engine::Inject<CheatManager> cheats;
  engine::Inject<MockScoreManager> progress;

  std::shared_ptr<VersionNewspapersCollection> collection;
};

}  // namespace quimbrell
