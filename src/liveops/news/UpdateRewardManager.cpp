/*
 * Puts the news of a new release into the mailbox at the start of the game. InitializeManager
 * loads the last rewarded version, looks for the newest row above it and up to the running
 * version, saves that row's version and then adds its article through NewspaperManager. Versions
 * are compared as single numbers, which OnValidate writes into the rows. TryGetRewardNewspaper
 * later finds the article in the mailbox.
 */
#include "liveops/news/UpdateRewardManager.h"

#include "data/logs/LogManager.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "liveops/news/NewspaperManager.h"
#include "session/MockScoreManager.h"
#include "tools/CheatManager.h"

namespace quimbrell {

ENGINE_COMPONENT(UpdateRewardManager);
ENGINE_ASSET(VersionNewspapersCollection);

using engine::Preferences;

namespace {
constexpr char firstVersion[] = "1.0.0";
}  // namespace

void VersionNewspaper::Fields(engine::Archive& a) {
  a("Version", Version);
  a("BundleVersion", BundleVersion);
  a("NewspaperId", NewspaperId);
}

void VersionNewspapersCollection::Fields(engine::Archive& a) { a("VersionNewspapers", VersionNewspapers); }

// Version 2.13.4 gives 2013004. The order holds while minor and build stay below 1000.
int VersionNewspapersCollection::NumberOf(const engine::Version& version) {
  return version.major * 1000000 + version.minor * 1000 + version.build;
}

const VersionNewspaper* VersionNewspapersCollection::CheckAvailableVersionReward(
    const engine::Version& lowest, const engine::Version& highest) const {
  const int low = NumberOf(lowest);
  const int high = NumberOf(highest);
  const VersionNewspaper* best = nullptr;
  for (const VersionNewspaper& row : VersionNewspapers) {
    // The lower bound is excluded and the upper included: from 1.2.0 to 1.4.0, rows 1.3.0 and
    // 1.4.0 qualify and 1.4.0 is taken. Row 1.3.0 is then passed over, as the saved version moves
    // beyond it.
    if (row.BundleVersion <= low || row.BundleVersion > high) continue;
    // On a tie the later row wins.
    if (!best || row.BundleVersion >= best->BundleVersion) best = &row;
  }
  return best;
}

void VersionNewspapersCollection::OnValidate() {
  for (VersionNewspaper& row : VersionNewspapers) {
    if (const auto version = engine::Version::TryParse(row.Version)) {
      row.BundleVersion = NumberOf(*version);
    } else {
      // A row that cannot be read keeps the number it had.
      LogManager::sendLogErrorEvent("VersionNewspapersCollection " + row.Version +
                                    " is not a valid version.");
    }
  }
  std::ranges::stable_sort(VersionNewspapers, {}, &VersionNewspaper::BundleVersion);
}

bool UpdateRewardManager::CanInitialize() const {
  // The newspapers have to be ready first: the article is built by their factory, and their
  // SaveData writes nothing before that. The cheats are needed by GetVersion.
  return BaseManager::CanInitialize() && newspapers->IsReady() && dataManager->IsReady() && cheats->IsReady();
}

engine::Routine UpdateRewardManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine UpdateRewardManager::InitializeManager() {
  LoadData();
  const VersionNewspaper* row =
      collection ? collection->CheckAvailableVersionReward(VersionOfLastReward, GetVersion()) : nullptr;
  if (!row) {
    SetManagerReady();
    co_return;
  }
  // The version is handed to the save ahead of the news, which the mailbox writes at once: both reach the
  // disk together, and a kill just after cannot bring the release, and its reward, a second time.
  VersionOfLastReward = engine::Version::TryParse(row->Version).value_or(VersionOfLastReward);
  SaveData(true);
  // A new player starts with this version's news behind them.
  const NewspaperData* definition = newspapers->GetNewspaperData(row->NewspaperId);
  // The version above is saved even when no article is added, so a player at level 1 is not
  // offered this one later.
  if (definition && progress->GetLevel() > 1)
    newspapers->AddNewspaperToMailbox(newspapers->CreateNewspaperFromData(*definition));
  SetManagerReady();
}

std::optional<Newspaper> UpdateRewardManager::TryGetRewardNewspaper() const {
  for (const Newspaper& newspaper : newspapers->MailboxNewspapers) {
    if (newspaper.Layout == NewspaperLayout::RelaseNews) return newspaper;
  }
  return std::nullopt;
}

engine::Version UpdateRewardManager::GetVersion() const {
  const std::string running(engine::Application::Version());
  std::string version = running;
  // Both the right to cheat and the stored switch are needed; a stored version that cannot be
  // parsed falls back to the running one.
  if (cheats->CanCheat() && Preferences::GetInt(UpdateCheat) == 1)
    version = Preferences::GetString(UpdateCheatVersion, running);
  return engine::Version::TryParse(version).value_or(engine::Version::Parse(running));
}

// Has no ready check, since InitializeManager calls it before SetManagerReady.
void UpdateRewardManager::SaveData(bool isImmediate) {
  const auto section = dataManager->GetData<NimbUpdateRewardData>();
  if (!section) return;
  section->VersionOfLastReward = VersionOfLastReward.ToString();
  dataManager->SetData(section, isImmediate);
}

void UpdateRewardManager::LoadData() {
  const auto section = dataManager->GetData<NimbUpdateRewardData>();
  if (!section) return;
  if (section->VersionOfLastReward.empty()) section->VersionOfLastReward = firstVersion;
  VersionOfLastReward =
      engine::Version::TryParse(section->VersionOfLastReward).value_or(engine::Version::Parse(firstVersion));
}

}  // namespace quimbrell
