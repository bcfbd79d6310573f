/*
 * Keeps the one-time flags in a map from a flag's name to 1, where the presence of the key is what
 * counts. LoadData copies the map out of the saved section, CompleteTutorial and ResetTutorial
 * change the copy, and SaveData puts the whole copy back.
 */
#include "app/TutorialManager.h"

#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"

namespace quimbrell {

TutorialDataType TutorialManager::ClaimFlagOf(BoosterType booster) {
  static const std::map<BoosterType, TutorialDataType> flags = {
      {BoosterType::BombAndFirework, TutorialDataType::BoosterBombFireworkClaim},
      {BoosterType::DoublePlanes, TutorialDataType::BoosterDoublePlaneClaim},
      {BoosterType::Rainbow, TutorialDataType::BoosterRainbowClaim},
      {BoosterType::Hammer, TutorialDataType::BoosterHammerClaim},
      {BoosterType::RainbowHammer, TutorialDataType::BoosterRainbowHammerClaim}};
  // A booster without an entry gives None, so callers need not check first.
  return flags.contains(booster) ? flags.at(booster) : TutorialDataType::None;
}

// LoadData reads from the data manager straight away, so that one has to be ready before this one
// starts.
bool TutorialManager::CanInitialize() const { return BaseManager::CanInitialize() && dataManager->IsReady(); }

engine::Routine TutorialManager::InitializeManager() {
  LoadData();
  // Comes after the load, so that readiness is not announced while the map is still empty.
  SetManagerReady();
  co_return;
}

void TutorialManager::LoadData() {
  _tutorialData = dataManager->GetData<NimbTutorialData>()->tutorialInfo;
  LogManager::sendLogEvent("NimbData is loaded", LogPriority::LOW, "TutorialManager", "LoadNimbData");
}

void TutorialManager::SaveData(bool isImmediate) {
  const auto section = dataManager->GetData<NimbTutorialData>();
  section->tutorialInfo = _tutorialData;
  dataManager->SetData(section, isImmediate);
  LogManager::sendLogEvent("NimbData Saved For TutorialManager", LogPriority::LOW, "TutorialManager",
                           "SaveNimbData");
}

void TutorialManager::CompleteTutorial(TutorialDataType type) {
  // try_emplace reports whether the key was new, so completing a flag twice saves once.
  if (_tutorialData.try_emplace(engine::EnumName(type), 1).second) Save();
}

void TutorialManager::ResetTutorial(TutorialDataType type) {
  // erase returns how many keys it removed, so resetting a flag that was not set saves nothing.
  if (_tutorialData.erase(engine::EnumName(type))) Save();
}

}  // namespace quimbrell
