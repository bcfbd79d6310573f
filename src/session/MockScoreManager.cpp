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
  return std::max(Preferences::GetInt(playerPrefKey), GetLevel());
}

void MockScoreManager::IncreaseAndCommitLevel() {
  if (common) Preferences::SetInt(playerPrefKey, CommittedLevel() + 1);
}

void MockScoreManager::Submit() {
  if (!common || !Preferences::HasKey(playerPrefKey)) return;
  Preferences::SetInt(playerPrefKey, CommittedLevel());
  Sync();
}

void MockScoreManager::ClearPlayerPrefData() { Preferences::DeleteKey(playerPrefKey); }

void MockScoreManager::SetLevelCheat(int levelToSet) {
  Preferences::SetInt(playerPrefKey, levelToSet);
  dataManager->GetData<NimbCommonData>()->Level = levelToSet;
  Sync();
}

// The key is the only lasting record of the win until the save holds it, so it goes only after that.
void MockScoreManager::Sync() {
  common = dataManager->GetData<NimbCommonData>();
  if (const int committed = Preferences::GetInt(playerPrefKey); committed > 0) common->Level = committed;
  dataManager->SetData(common);
  if (dataManager->SaveNow()) ClearPlayerPrefData();
}

}  // namespace quimbrell
