/*
 * Entries of the cheat popup that change a player's economy and progress: scores, level, unlimited
 * modes, boosters, payment record, tips, automatic play and the place in the story. Where a cheat
 * takes input, Prepare declares the arguments and ApplyCheat reads them back by label, so a label
 * must be spelled alike in both. Buttons run their callbacks at once, without going through Apply.
 * The changes themselves are made by the injected managers, and AddEconomyCheats is the one way in
 * from outside.
 */
#include <charconv>

#include "app/QuitHelper.h"
#include "app/TutorialManager.h"
#include "app/hud/Hud.h"
#include "app/loading/LoadingManager.h"
#include "app/mainscene/MainSceneLoader.h"
#include "app/mainscene/StartChecks.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/popups/PopupManager.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/quests/ActiveQuest.h"
#include "economy/quests/Quest.h"
#include "economy/quests/QuestManager.h"
#include "economy/tasks/Task.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/base/Enum.h"
#include "engine/base/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "story/quests/ExtendedQuestManager.h"
#include "story/quests/StoryData.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatHelpers.h"
#include "tools/cheats/CheatPopup.h"

namespace quimbrell {
namespace {

using H = CheatArgumentHelper;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast matters: std::tolower is undefined for negative values, and a plain char may be
  // negative for bytes above 127.
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Case does not matter; an unknown name is Invalid.
UnlimitedType ParseUnlimitedType(const std::optional<std::string>& name) {
  // Both sides are lowered for the comparison and the first match wins. An absent name fails the
  // test for every value and so ends as Invalid too.
  for (const UnlimitedType type : engine::EnumValues<UnlimitedType>())
    if (name && Lower(engine::EnumName(type)) == Lower(*name)) return type;
  return UnlimitedType::Invalid;
}

// The labels double as enumerator names: ApplyCheat finds each argument through EnumName of a
// ScoreType, so a label that differs from its enumerator would not be found.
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
    // Walks the numeric range of the enum, so Coin has to stay the first and StreakSeen the last
    // of the scores handled here. A score without a value is skipped and the others still apply.
    for (int subType = int(ScoreType::Coin); subType <= int(ScoreType::StreakSeen); ++subType) {
      const auto score = ScoreType(subType);
      const std::optional<int> value = H::GetIntArgument(*this, engine::EnumName(score));
      if (!value) continue;
      // Increase leaves zero and negative amounts out; taking something away is done through Set.
      if (*action == "Increase" && *value >= 1) {
        inventory->Process(ExchangeData::Of(score, *value), CheatReason);
      } else if (*action == "Set") {
        // The inventory takes changes, not totals, so Set sends the difference. With 1200 coins
        // held, 5000 is processed as 3800 and 1000 as -200; an equal value sends nothing.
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
  // Starts from the present level, so applying it untouched sets the same level again.
  void Prepare() override { H::SetIntArgument(*this, "LevelSet", scores->GetLevel()); }

  void ApplyCheat() override {
    const std::optional<int> level = H::GetIntArgument(*this, "LevelSet");
    if (!level) return;
    // The level goes first, because the HUD and the booster check below are there to follow it.
    scores->SetLevelCheat(*level);
    // The HUD and the scene loader are looked up on each use and may be absent from the current
    // scene; the step that needs them is then left out, while the level stays set.
    if (const engine::Ref<Hud> hud = engine::Scenes::FindFirst<Hud>()) hud->RefreshLevel();
    if (const auto loader = engine::Scenes::FindFirst<MainSceneLoader>())
      loader->node->GetContainer()->Create<StartChecks>()->CheckBoosterUnlocks();
  }

 private:
  engine::Inject<MockScoreManager> scores;
};

class CheatUnlimited : public Cheat<CheatUnlimited> {
 public:
  // The names come from the enum itself, so a new unlimited type appears in the list without a
  // change here. The default duration of 1800 seconds is half an hour.
  void Prepare() override {
    std::vector<std::string> names;
    for (const UnlimitedType type : engine::EnumValues<UnlimitedType>())
      names.push_back(engine::EnumName(type));
    H::SetDropdownArgument(*this, "Type", names, 0);
    H::SetIntArgument(*this, "DurationAsSeconds", 1800);
    // The dropdown is read when the button is pressed, not when it is declared, so it ends the
    // type chosen at that moment.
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
    // Only the boosters named here are unlocked. The unlock manager takes a kind and a plain
    // number, hence the cast of the enumerator.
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
    // Both limits come from the configuration, with 20 tries and 259200 seconds (three days) as
    // fallbacks, so the cheat follows a changed setting.
    const int tries = configuration->GetIntConfiguration("EasyMode.minTryCount", 20);
    const int margin = configuration->GetIntConfiguration("EasyMode.lastWinMargin", 259200);
    // The tries are added to those already counted, so the total grows by the full minimum
    // whatever it was before.
    for (int i = 0; i < tries; ++i) results->IncreaseTryCount();
    // The time passed on lies ten seconds further back than the margin, so it is past the limit
    // and not just on it. With a server time of 1000000 and the default margin it is 740790.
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

// Edits the locally stored payment record, which other code reads through the same DataManager.
class CheatPayment : public Cheat<CheatPayment> {
 public:
  void Prepare() override {
    const auto payment = data->GetData<NimbPaymentData>();
    H::SetIntArgument(*this, "TotalPayment", payment->TotalPayment);
    H::SetIntArgument(*this, "LastPaymentTime", payment->LastPaymentTime);
    // A time of zero or less counts as no payment; without the test the popup would show a date in
    // 1970 for it.
    if (payment->LastPaymentTime > 0) H::SetInfo(*this, "LastPaymentTime", Rfc1123(payment->LastPaymentTime));
  }

  void ApplyCheat() override {
    // The section is fetched again here instead of being kept from Prepare, so fields changed in
    // the meantime are not overwritten. Each argument is applied on its own, and one without a
    // value leaves its field alone.
    const auto payment = data->GetData<NimbPaymentData>();
    if (const auto total = H::GetIntArgument(*this, "TotalPayment")) payment->TotalPayment = *total;
    if (const auto last = H::GetIntArgument(*this, "LastPaymentTime")) payment->LastPaymentTime = *last;
    // Hands the edited section back to the store after both fields are in place.
    data->SetData(payment);
  }

 private:
  engine::Inject<DataManager> data;
};

class CheatTipLevel : public Cheat<CheatTipLevel> {
 public:
  void Prepare() override {
    // The colons belong to the labels here, so ApplyCheat must ask for "Level:" and not for
    // "Level".
    H::SetInfo(*this, "State:", engine::EnumName(tips->GetState()));
    H::SetIntArgument(*this, "Level:", tips->GetTipLevel());
    H::SetInfo(*this, "Cooldown:", std::to_string(tips->GetCooldownTime()));
    H::SetButtonArgument(*this, "Reset Tutorial",
                         [this] { tutorials->ResetTutorial(TutorialDataType::TipLevel); });
    H::SetButtonArgument(*this, "Reset Duration (Restart Required)", [this] {
      // The time keys go before the main scene is loaded again, so that the reloaded scene starts
      // without them.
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

// The button calls ApplyCheat, so pressing it and applying the cheat do exactly the same.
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

// The bot's skin choices; the bot receives the index of the chosen one.
const std::vector<std::string> ItemList{"Random", "NiceA", "NiceB", "NiceC"};

// A missing choice becomes an empty text, which is not in the list, and like any unknown name
// gives index 0, "Random". "NiceB" gives 2. The order of ItemList is therefore part of what the
// bot receives.
int ItemIndexOf(const std::optional<std::string>& choice) {
  const auto found = std::ranges::find(ItemList, choice.value_or(""));
  return found == ItemList.end() ? 0 : int(found - ItemList.begin());
}

// Sets up the bot through static fields of AutoPlayer and then starts the instance found in the
// scene, so the fields must be written before Run.
class CheatAutoPlay : public Cheat<CheatAutoPlay> {
 public:
  void Prepare() override {
    H::SetDropdownArgument(*this, "Timescale:", {"1", "0.5", "2", "4", "8"}, 0);
    H::SetBoolArgument(*this, "WithMatch3", false);
    H::SetDropdownArgument(*this, "Item", ItemList, 0);
  }

  void ApplyCheat() override {
    const std::string scale = H::GetDropdownArgument(*this, "Timescale:").value_or("");
    float timeScale = 1;
    // The whole text has to be a number. A partial parse of "2x" would already have written 2 into
    // timeScale, which is why the body sets it back to 1. The dropdown's "0.5" parses fully and
    // halves the speed.
    if (const auto [at, error] = std::from_chars(scale.data(), scale.data() + scale.size(), timeScale);
        scale.empty() || error != std::errc() || at != scale.data() + scale.size())
      timeScale = 1;
    engine::Time::SetScale(timeScale);
    popups->Hide<CheatPopup>();
    AutoPlayer::ItemIndex = ItemIndexOf(H::GetDropdownArgument(*this, "Item"));
    // With match 3 both flags go up. Without it the level is set to the configured maximum, 100 by
    // default, and 10000 stars are added to those held, so neither has to be earned by playing;
    // RunAfterSceneLoad then keeps its value.
    if (H::GetBoolArgument(*this, "WithMatch3").value_or(false)) {
      AutoPlayer::RunWithMatch3 = AutoPlayer::RunAfterSceneLoad = true;
    } else {
      scores->SetLevelCheat(configuration->GetIntConfiguration("MaxLevel", 100));
      inventory->Process(ExchangeData::Of(ScoreType::Star, 10000), CheatReason);
      AutoPlayer::RunWithMatch3 = false;
    }
    const engine::Ref<AutoPlayer> bot = engine::Scenes::FindFirst<AutoPlayer>(true);
    // A scene without a bot is reported as an error, as otherwise the cheat would seem to have
    // worked.
    if (!bot) throw engine::Error("There is no bot in this scene");
    bot->Run();
  }

 private:
  engine::Inject<PopupManager> popups;
  engine::Inject<MockScoreManager> scores;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<InventoryManager> inventory;
};

// Jumps the story to a quest: every quest before it is accepted as if paid, at a level that its prices reach,
// and the game restarts there.
class CheatQuest : public Cheat<CheatQuest> {
 public:
  void Prepare() override {
    // Offers the id last applied, or 0 when none has been stored. Only ApplyCheat stores it; the
    // buttons jump without changing it.
    H::SetIntArgument(*this, "QuestIdSet", engine::Preferences::GetInt(Key, 0));
    H::SetBoolArgument(*this, "IncludeQuest", false);
    H::SetBoolArgument(*this, "AutoPlay", false);
    // StartQuest runs on the press, so it sees the quest collection as it is then.
    H::SetButtonArgument(*this, "Start", [this] { Jump(StartQuest()); });
    int previousArea = 0;
    for (const auto& [episodeNo, lastQuestId] : storyQuests->StoryQuests->EpisodeLastQuest) {
      const EpisodeData* episode = storyQuests->GetEpisodeByNo(episodeNo);
      if (!episode) continue;
      // A heading is added where the area differs from that of the episode before: areas 1, 1, 2
      // give headings before the first and the third button. This relies on the episodes of an
      // area following one another.
      if (episode->areaNo != previousArea) H::SetInfo(*this, "Area " + std::to_string(episode->areaNo), "");
      previousArea = episode->areaNo;
      // A plain int for the callback to hold by value, since the button is pressed after this loop
      // has ended.
      const int questId = lastQuestId;
      H::SetButtonArgument(
          *this,
          "End Of " + localization->GetLocalizedString(episode->name) + " Id:" + std::to_string(questId),
          [this, questId] { Jump(questId); });
    }
  }

  void ApplyCheat() override {
    const std::optional<int> questId = H::GetIntArgument(*this, "QuestIdSet");
    if (!questId) return;
    // Stored and saved before the jump, because Jump ends by restarting the game.
    engine::Preferences::SetInt(Key, *questId);
    engine::Preferences::Save();
    Jump(*questId);
  }

 private:
  static constexpr char Key[] = "CheatQuestKey";
  static constexpr int FirstQuest = 29;

  // Quest 29 where the story has one; this story opens with the first of its quests in the catalogue's order.
  int StartQuest() const {
    // Without a collection the id is returned unchecked; Jump makes the same test on the
    // collection and then does nothing.
    if (!quests->questCollection || quests->questCollection->FindQuestById(FirstQuest)) return FirstQuest;
    const Quest* first = nullptr;
    for (const Quest& quest : quests->questCollection->QuestList) {
      // Keeps the smallest quest by the quests' own comparison, not by id and not by place in the
      // list. Quests that the story does not know are passed over.
      if (storyQuests->GetStoryQuest(quest.Id) && (!first || quest < *first)) first = &quest;
    }
    return first ? first->Id : FirstQuest;
  }

  // In the engine's list of quests, whatever its state: an accepted quest stays there until it is taken out.
  bool IsRunning(int questId) const {
    return std::ranges::any_of(quests->activeQuestCollection.GetActiveQuests(),
                               [&](const auto& quest) { return quest->Id == questId; });
  }

  // Activates what comes next and accepts what is new or open, paying its prices in level. A quest that the
  // activation brings in is held there when it is the one jumped to, unless it is to be accepted too, so that
  // a jump to the story's first quest does not run on past it.
  void Pass(int questId, bool isTargetAccepted) {
    (void)storyQuests->ActivateNextQuest();
    // Leaving here keeps the target in the list but not accepted, and its presence there is what
    // ends the loop in Jump.
    if (!isTargetAccepted && IsRunning(questId)) return;
    const ExtendedQuestManager::QuestList running = storyQuests->GetActiveQuests();  // accepting changes it
    for (const auto& quest : running) {
      // Accepted quests can still be in the list; passing them over keeps their prices from being
      // added again on the next pass.
      if (quest->QuestState != QuestStateType::New && quest->QuestState != QuestStateType::Active) continue;
      int price = 0;
      for (const auto& task : quest->ActiveTaskList)
        if (task->TaskInfo) price += task->TaskInfo->Price.Value;
      // The level is raised before the quest is accepted, so it covers the price by then. From
      // level 2, a quest with tasks of 1, 2 and 3 leads to level 8. Tasks without TaskInfo add
      // nothing.
      scores->SetLevelCheat(scores->GetLevel() + price);
      storyQuests->AcceptQuest(*quest);
    }
  }

  // Rebuilds the story from nothing: drops the running quests, resets the level, then passes quest
  // after quest until the target is in the list, and restarts the game. The order matters, as each
  // step builds on the state left by the one before.
  void Jump(int questId) {
    // An unknown id is turned away before anything has been changed.
    if (!quests->questCollection || !quests->questCollection->FindQuestById(questId)) return;
    // Stays set while quests are dropped and accepted, and is cleared again before the restart.
    storyQuests->QuestCheatActive = true;
    // Written in both cases, so an unticked box also clears a flag left from an earlier run.
    AutoPlayer::RunAfterSceneLoad = H::GetBoolArgument(*this, "AutoPlay").value_or(false);
    // Every quest of the list, ended ones too, so that a jump back starts the story over.
    const auto running = quests->activeQuestCollection.GetActiveQuests();
    // Goes from the last quest to the first. The test comes before the decrement, so the unsigned
    // index ends at 0 without wrapping and an empty list is skipped: three quests give 2, 1, 0.
    for (auto i = running.size(); i-- > 0;) quests->DeactivateQuest(running[i]->Id);
    // The low starting level to which Pass adds the prices, so the final level depends on the
    // quests passed and not on the level before the jump.
    scores->SetLevelCheat(2);
    // A bound on the passes, so that a target which never becomes active cannot keep the loop
    // going. With 40 quests the limit is 80 and the loop body runs at most 81 times.
    const int limit = 2 * int(quests->questCollection->QuestList.size());
    for (int pass = 0; pass <= limit && !IsRunning(questId); ++pass) Pass(questId, false);
    // One more pass with the target no longer held back, so it is paid and accepted like those
    // before it.
    if (H::GetBoolArgument(*this, "IncludeQuest").value_or(false)) Pass(questId, true);
    popups->Hide<CheatPopup>();
    storyQuests->QuestCheatActive = false;
    QuitHelper::RestartGame("CheatQuest");
  }

  engine::Inject<QuestManager> quests;
  engine::Inject<ExtendedQuestManager> storyQuests;
  engine::Inject<MockScoreManager> scores;
  engine::Inject<LocalizationManager> localization;
  engine::Inject<PopupManager> popups;
};

}  // namespace

// Appends to the caller's list, which then owns the cheats; entries already in it stay. The
// classes are local to this file, so a new cheat has to be added here to be reachable.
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
  cheats.push_back(std::make_unique<CheatAutoPlay>());
  cheats.push_back(std::make_unique<CheatQuest>());
}

}  // namespace quimbrell
