#include "session/MockScoreManager.h"

#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {

using engine::Preferences;

bool MockScoreManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady();
}

engine::Routine MockScoreManager::InitializeManager() {
  common = dataManager->GetData<NimbCommonData>();
  Submit();
  // A win reaches the disk together with its rewards, so that a kill keeps both or neither.
  dataManager->OnLocalSaved.Subscribe(this, [this] {
    if (CommittedLevel() > GetLevel()) Preferences::Save();
  });
  SetManagerReady();
  co_return;
}

int MockScoreManager::GetLevel() const { return common ? common->Level : 0; }

int MockScoreManager::CommittedLevel() const {
  return std::max({Preferences::GetInt(playerPrefKey), GetLevel(), common ? common->CommittedLevel : 0});
}

// The win goes into the save as well, beside the rewards that it committed in the same frame, since a kill
// between the save's write and the preferences' would keep the rewards without the win.
void MockScoreManager::IncreaseAndCommitLevel() {
  if (!common) return;
  const int won = CommittedLevel() + 1;
  Preferences::SetInt(playerPrefKey, won);
  common->CommittedLevel = won;
  dataManager->SetData(common);
}

void MockScoreManager::Submit() {
  if (!common || (!Preferences::HasKey(playerPrefKey) && common->CommittedLevel <= common->Level)) return;
  Preferences::SetInt(playerPrefKey, CommittedLevel());
  Sync();
}

void MockScoreManager::ClearPlayerPrefData() { Preferences::DeleteKey(playerPrefKey); }

void MockScoreManager::SetLevelCheat(int levelToSet) {
  Preferences::SetInt(playerPrefKey, levelToSet);
  dataManager->GetData<NimbCommonData>()->Level = levelToSet;
  Sync();
}

// The key goes only once the save holds the level that it applied.
void MockScoreManager::Sync() {
  common = dataManager->GetData<NimbCommonData>();
  if (const int committed = Preferences::GetInt(playerPrefKey); committed > 0) common->Level = committed;
  common->CommittedLevel = 0;
  dataManager->SetData(common);
  if (dataManager->SaveNow()) ClearPlayerPrefData();
}

}  // namespace quimbrell
