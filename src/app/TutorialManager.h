#pragma once

#include "core/managers/BaseManager.h"
#include "economy/ExchangeData.h"

namespace quimbrell {

class DataManager;

// The names are the saved keys.
ENGINE_ENUM(TutorialDataType, None, BoosterHammerClaim, BoosterRainbowHammerClaim, BoosterRainbowClaim,
            BoosterBombFireworkClaim, BoosterDoublePlaneClaim, BoosterRainbowUse, BoosterBombFireworkUse,
            BoosterDoublePlaneUse, HammerTutorial, RainbowHammerTutorial, TipLevel, ClanJoinPopupOpened,
            ClanEnterPopupOpened, ClanPopupOpened, SmoothieTutorial);

// The player's one-time flags: what has been introduced, claimed or seen.
class TutorialManager : public BaseManager {
 public:
  // The flag that claiming the booster sets; None when there is none.
  static TutorialDataType ClaimFlagOf(BoosterType booster);

  bool IsTutorialComplete(TutorialDataType type) const {
    return _tutorialData.contains(engine::EnumName(type));
  }
  void CompleteTutorial(TutorialDataType type);
  void ResetTutorial(TutorialDataType type);

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<DataManager> dataManager;
  engine::OrderedMap<std::string, int> _tutorialData;
};

}  // namespace quimbrell
