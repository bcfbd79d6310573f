#include "app/QuitHelper.h"
#include "app/TutorialManager.h"
#include "app/hud/Hud.h"
#include "app/loading/LoadingManager.h"
#include "app/mainscene/MainSceneLoader.h"
#include "app/mainscene/StartChecks.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/base/Enum.h"
#include "engine/scene/Scenes.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatHelpers.h"
#include "tools/cheats/CheatPopup.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Case does not matter; an unknown name is Invalid.
UnlimitedType ParseUnlimitedType(const std::optional<std::string>& name) {
  for (const UnlimitedType type : engine::EnumValues<UnlimitedType>())
    if (name && Lower(engine::EnumName(type)) == Lower(*name)) return type;
  return UnlimitedType::Invalid;
}

class CheatScores : public Cheat<CheatScores> {
 public:
  void Prepare() override {
    H::SetIntArgument(*this, "Coin", 5000);
    H::SetIntArgument(*this, "Star", 50);
    H::SetIntArgument(*this, "Life", 5);
    H::SetIntArgument(*this, "DeliveryPackage", 5);
    H::SetIntArgument(*this, "Orange", 5);
    H::SetIntArgument(*this, "Streak", 4);
    H::SetIntArgument(*this, "StreakSeen", 4);
    H::SetDropdownArgument(*this, "Action", {"Increase", "Set"}, 0);
  }

  void ApplyCheat() override {
    const std::optional<std::string> action = H::GetDropdownArgument(*this, "Action");
    if (!action) return;
    for (int subType = int(ScoreType::Coin); subType <= int(ScoreType::StreakSeen); ++subType) {
      const auto score = ScoreType(subType);
      const std::optional<int> value = H::GetIntArgument(*this, engine::EnumName(score));
      if (!value) continue;
      if (*action == "Increase" && *value >= 1) {
        inventory->Process(ExchangeData::Of(score, *value), CheatReason);
      } else if (*action == "Set") {
        const int holding = inventory->GetValue(score);
        if (*value != holding) inventory->Process(ExchangeData::Of(score, *value - holding), CheatReason);
      }
    }
  }

 private:
  engine::Inject<InventoryManager> inventory;
};

class CheatLevel : public Cheat<CheatLevel> {
 public:
  void Prepare() override { H::SetIntArgument(*this, "LevelSet", scores->GetLevel()); }

  void ApplyCheat() override {
    const std::optional<int> level = H::GetIntArgument(*this, "LevelSet");
    if (!level) return;
    scores->SetLevelCheat(*level);
    if (const engine::Ref<Hud> hud = engine::Scenes::FindFirst<Hud>()) hud->RefreshLevel();
    if (const auto loader = engine::Scenes::FindFirst<MainSceneLoader>())
      loader->node->GetContainer()->Create<StartChecks>()->CheckBoosterUnlocks();
  }

 private:
  engine::Inject<MockScoreManager> scores;
};

class CheatUnlimited : public Cheat<CheatUnlimited> {
 public:
  void Prepare() override {
    std::vector<std::string> names;
    for (const UnlimitedType type : engine::EnumValues<UnlimitedType>())
      names.push_back(engine::EnumName(type));
    H::SetDropdownArgument(*this, "Type", names, 0);
    H::SetIntArgument(*this, "DurationAsSeconds", 1800);
    H::SetButtonArgument(*this, "End Limitless Mode", [this] {
      unlimited->End(ParseUnlimitedType(H::GetDropdownArgument(*this, "Type")));
    });
  }

  void ApplyCheat() override {
    const UnlimitedType type = ParseUnlimitedType(H::GetDropdownArgument(*this, "Type"));
    const int duration = Required(H::GetIntArgument(*this, "DurationAsSeconds"), "DurationAsSeconds");
    unlimited->Activate(type, duration, CheatReason);
  }

 private:
  engine::Inject<UnlimitedTypeManager> unlimited;
};

class CheatBoosterUnlock : public Cheat<CheatBoosterUnlock> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {
    for (const BoosterType booster : {BoosterType::Hammer, BoosterType::Rainbow, BoosterType::RainbowHammer,
                                      BoosterType::BombAndFirework, BoosterType::DoublePlanes})
      unlocks->Unlock(UnlockType::Booster, int(booster));
  }

 private:
  engine::Inject<UnlockManager> unlocks;
};

class CheatEasyMode : public Cheat<CheatEasyMode> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {
    const int tries = configuration->GetIntConfiguration("EasyMode.minTryCount", 20);
    const int margin = configuration->GetIntConfiguration("EasyMode.lastWinMargin", 259200);
    for (int i = 0; i < tries; ++i) results->IncreaseTryCount();
    results->SetEasyMode(int(NimbCore::Timestamp::GetServerTimeInSeconds() - margin - 10));
  }

 private:
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<Match3ResultTracker> results;
};

class CheatHardMode : public Cheat<CheatHardMode> {
 public:
  void Prepare() override {}
  void ApplyCheat() override { results->SetHardMode(); }

 private:
  engine::Inject<Match3ResultTracker> results;
};

// As "Mon, 28 Dec 2026 23:40:00 GMT".
std::string Rfc1123(std::time_t seconds) { return FormatUtc(seconds, "%a, %d %b %Y %H:%M:%S GMT"); }

class CheatPayment : public Cheat<CheatPayment> {
 public:
  void Prepare() override {
    const auto payment = data->GetData<NimbPaymentData>();
    H::SetIntArgument(*this, "TotalPayment", payment->TotalPayment);
    H::SetIntArgument(*this, "LastPaymentTime", payment->LastPaymentTime);
    if (payment->LastPaymentTime > 0) H::SetInfo(*this, "LastPaymentTime", Rfc1123(payment->LastPaymentTime));
  }

  void ApplyCheat() override {
    const auto payment = data->GetData<NimbPaymentData>();
    if (const auto total = H::GetIntArgument(*this, "TotalPayment")) payment->TotalPayment = *total;
    if (const auto last = H::GetIntArgument(*this, "LastPaymentTime")) payment->LastPaymentTime = *last;
    data->SetData(payment);
  }

 private:
  engine::Inject<DataManager> data;
};

class CheatTipLevel : public Cheat<CheatTipLevel> {
 public:
  void Prepare() override {
    H::SetInfo(*this, "State:", engine::EnumName(tips->GetState()));
    H::SetIntArgument(*this, "Level:", tips->GetTipLevel());
    H::SetInfo(*this, "Cooldown:", std::to_string(tips->GetCooldownTime()));
    H::SetButtonArgument(*this, "Reset Tutorial",
                         [this] { tutorials->ResetTutorial(TutorialDataType::TipLevel); });
    H::SetButtonArgument(*this, "Reset Duration (Restart Required)", [this] {
      tips->DeleteTimeKeys();
      popups->Hide<CheatPopup>();
      loading->LoadMainScene();
    });
  }

  void ApplyCheat() override {
    tips->SetTipLevel(Required(H::GetIntArgument(*this, "Level:"), "Level:"));
    popups->Hide<CheatPopup>();
  }

 private:
  engine::Inject<TipManager> tips;
  engine::Inject<TutorialManager> tutorials;
  engine::Inject<LoadingManager> loading;
  engine::Inject<PopupManager> popups;
};

class CheatSmoothieTutorial : public Cheat<CheatSmoothieTutorial> {
 public:
  void Prepare() override {
    H::SetButtonArgument(*this, "Reset Tutorial", [this] { ApplyCheat(); });
  }

  void ApplyCheat() override {
    tutorials->ResetTutorial(TutorialDataType::SmoothieTutorial);
    popups->Hide<CheatPopup>();
  }

 private:
  engine::Inject<TutorialManager> tutorials;
  engine::Inject<PopupManager> popups;
};

}  // namespace

void AddEconomyCheats(std::vector<std::unique_ptr<BaseCheat>>& cheats) {
  cheats.push_back(std::make_unique<CheatScores>());
  cheats.push_back(std::make_unique<CheatLevel>());
  cheats.push_back(std::make_unique<CheatUnlimited>());
  cheats.push_back(std::make_unique<CheatBoosterUnlock>());
  cheats.push_back(std::make_unique<CheatEasyMode>());
  cheats.push_back(std::make_unique<CheatHardMode>());
  cheats.push_back(std::make_unique<CheatPayment>());
  cheats.push_back(std::make_unique<CheatTipLevel>());
  cheats.push_back(std::make_unique<CheatSmoothieTutorial>());
  // TODO(tools): AutoPlay and Quest, which start the whole-game bot and jump the story with its flags.
}

}  // namespace quimbrell
