/*
 * Checks that a reward is paid exactly once, whatever kill, restart or damaged file falls in its
 * way. CommitExchange notes a reward in a journal without paying it, SubmitExchange pays it, and a
 * commit still open at the next start is paid then. Most tests therefore act, step some frames so
 * that the writes take place, end the run, boot again and run for a little over a second before
 * they read the amounts. The level commits of MockScoreManager are held to the same promise.
 */
#include "backend/sdk/NimbManager.h"
#include "data/store/DataManager.h"
#include "data/store/JsonSupport.h"
#include "data/store/LocalDataStorage.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "tests/economy/EconomyTest.h"

namespace quimbrell {
namespace {

using testing::Contains;
using testing::HasSubstr;

using ExchangeTest = EconomyTest;

TEST_F(ExchangeTest, TheInventoryRefusesDebtsAndBoundsWhatIsCapped) {
  Start<InventoryManager>();
  EXPECT_FALSE(Get<InventoryManager>()->Process(Coins(1), 1)) << "before start-up has added the rules";
  Boot();

  // Each case sets the held amount, applies the change and expects the stored one. A sum past a
  // cap is cut to it: 4 lives and 3 more give 5, and 97 rainbows and 5 more give 99, while 97
  // hammers become 102 because 99 does not bind them. Coins stop at INT32_MAX instead of wrapping
  // round. The log carries the change as it was asked for, so the lives are logged as 3 although
  // only one was added.
  const struct {
    ExchangeData change;
    int held, stored;  // -1: refused
    DiffConstants logged;
  } cases[] = {
      {Coins(-300), 250, -1},
      {Coins(-250), 250, 0, DiffConstants::Coin},
      {Coins(INT32_MAX), 5, INT32_MAX, DiffConstants::Coin},
      {ExchangeData::Of(ScoreType::Life, 3), 4, 5, DiffConstants::Hearth},
      {ExchangeData::Of(ScoreType::StreakSeen, 9), 0, 4, DiffConstants::None},
      {ExchangeData::Of(BoosterType::Rainbow, 5), 97, 99, DiffConstants::Booster},
      {ExchangeData::Of(BoosterType::Hammer, 5), 97, 102, DiffConstants::Booster},
      {ExchangeData::Of(UnlimitedType::Life, 60), 0, -1},
  };
  const auto inventory = Get<InventoryManager>();
  for (const auto& [change, held, stored, logged] : cases) {
    SCOPED_TRACE(change.ExchangeToString());
    inventory->SetValue(change.Type, change.SubType, held);
    // Made after SetValue and anew for each case, so that only what Process logs is counted.
    LogRecorder logs;
    EXPECT_EQ(inventory->Process(change, 7), stored >= 0);
    EXPECT_EQ(inventory->GetValue(change.Type, change.SubType), stored >= 0 ? stored : held);
    // A refused change must log nothing and an accepted one exactly one entry. This has to be an
    // ASSERT, since the next check reads the first entry.
    ASSERT_EQ(logs.diffs.size(), stored >= 0);
    if (stored >= 0)
      EXPECT_THAT(logs.diffs[0], testing::FieldsAre(7, static_cast<int>(logged), change.Value, stored));
  }
}

TEST_F(ExchangeTest, ARewardIsGrantedExactlyOnceWhereverTheKillFalls) {
  // Carried through all four rounds, as the save is never reset: 290, 330, 370 and then 410.
  int expected = 250;
  for (const bool isSubmitted : {false, true}) {
    for (const int framesAfterSubmit : {0, 1}) {
      Boot();
      Get<ExchangeManager>()->CommitExchange(Coins(40), 7);
      Step();
      if (isSubmitted) Get<ExchangeManager>()->SubmitExchange(Coins(40), 7);
      Step(framesAfterSubmit);
      expected += 40;
      // The first start may have to pay the commit; the second shows that paying it also closed
      // it.
      for (int start = 0; start < 2; ++start) {
        Kill();
        Boot();
        RunFor(1.1);
        EXPECT_EQ(Held(ScoreType::Coin), expected);
      }
    }
  }
}

// A kill may fall between the save's write and the journal file's, which comes after it: the file then holds
// a grant that the save already has, or lacks a commit that the save's amounts do not yet hold.
TEST_F(ExchangeTest, TheJournalFileLaggingBehindTheSaveNeitherGrantsTwiceNorLoses) {
  Boot();
  const auto file = JsonSupport::GetPersistentFilePath(
      fmt::format("XML/CommittedExchanges_{}.json", Get<NimbCore::NimbManager>()->GetNimbAppUID()));
  Get<ExchangeManager>()->CommitExchange(Coins(40), 7);
  Step(2);
  const std::string withTheCommit = engine::File::Read(file);
  Get<ExchangeManager>()->SubmitExchange(Coins(40), 7);
  Step(2);
  // The save already holds 290 here, while the file again lists the 40 as open. Paying by the file
  // alone would give 330.
  engine::File::Write(file, withTheCommit);
  Kill();
  Boot();
  RunFor(1.1);
  EXPECT_EQ(Held(ScoreType::Coin), 290) << "granted again from the file";

  const std::string withoutTheCommit = engine::File::Read(file);
  Get<ExchangeManager>()->CommitExchange(Coins(60), 8);
  Step(2);
  // The file now knows nothing of the 60, so the commit has to be found elsewhere than in it: 290
  // and 60 make 350.
  engine::File::Write(file, withoutTheCommit);
  Kill();
  Boot();
  RunFor(1.1);
  EXPECT_EQ(Held(ScoreType::Coin), 350) << "the commit lost with the file";
}

// With no copy of the save that can be read the game starts again from the backend's, whose amounts know
// nothing of the rewards still in the journal: they are granted on top of it once, and another player's
// journal is left to them.
TEST_F(ExchangeTest, ACommittedRewardOutlivesASaveOfWhichNoCopyCanBeRead) {
  Boot();
  const std::string player = Get<NimbCore::NimbManager>()->GetNimbAppUID();
  const auto file = [](const std::string& path) { return JsonSupport::GetPersistentFilePath(path); };
  const auto journal = file(fmt::format("XML/CommittedExchanges_{}.json", player));
  const auto theirs = file("XML/CommittedExchanges_2.stranger.json");
  Get<ExchangeManager>()->CommitExchange(Coins(40), 7);
  Get<ExchangeManager>()->CommitExchange(ExchangeData::Of(BoosterType::Hammer, 2), 8);
  // Submitted without a commit, so these coins go straight into the amounts and leave nothing open
  // in the journal. They are lost with the save, which is why 290 is expected below and not 790.
  Get<ExchangeManager>()->SubmitExchange(Coins(500), 9);
  Step(2);
  Kill();
  // Copied after the kill, when the journal no longer changes. The other player's file thus holds
  // commits that would be paid if it were taken for this player's own.
  engine::File::Copy(journal, theirs);
  const std::string theirJournal = engine::File::Read(theirs);
  for (const auto& copy : {fmt::format("TarskSave/{}_data.json", player),
                           fmt::format("LastSession/Backup_{}_data.json", player)})
    engine::File::Write(file(copy), "garbled");
  // The preferences hold one more copy of the save, which would otherwise be read in place of the
  // two files.
  engine::Preferences::SetString(LocalDataStorage::PrefSaveKey, "garbled");

  // The first start pays the open commits on top of the backend's amounts, and the two after it
  // must not pay them again.
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    Boot();
    RunFor(1.1);
    EXPECT_EQ(Held(ScoreType::Coin), 290)
        << "the backend's 250 and the committed 40, without the 500 granted";
    EXPECT_EQ(Held(BoosterType::Hammer), 2);
    EXPECT_EQ(engine::File::Read(theirs), theirJournal);
    Kill();
  }
}

TEST_F(ExchangeTest, TheJournalIsNotWrittenWhileTheSaveIsNot) {
  Boot();
  Get<ExchangeManager>()->CommitExchange(Coins(40), 7);
  Step();
  // From here on the submitted 40 coins exist only in memory. Were the journal still written with
  // the commit closed, the next start would find 250 coins and nothing left to pay.
  Get<DataManager>()->ForceDisableLocalSync = true;
  Get<ExchangeManager>()->SubmitExchange(Coins(40), 7);
  Quit();
  Boot();
  RunFor(1.1);
  EXPECT_EQ(Held(ScoreType::Coin), 290);
}

TEST_F(ExchangeTest, RevertedAndInvalidCommitsAreNotGrantedAtTheNextStart) {
  Boot();
  LogRecorder logs;
  const auto journal = Get<ExchangeManager>();
  journal->CommitExchanges({Coins(40), Coins(-300), Coins(0)}, 7);
  EXPECT_TRUE(journal->RevertExchange(Coins(40), 7));
  // Only 250 coins are held, so a change of -300 is refused at submission, and it must not come
  // back at the next start either.
  EXPECT_FALSE(journal->SubmitExchange(Coins(-300), 7));
  // Nothing was committed under 8 and 9. The coins are paid all the same, and the missing commit
  // is only logged, which makes the final amount 250 + 100 = 350.
  EXPECT_TRUE(journal->SubmitExchange(Coins(100), 8, 9));
  EXPECT_THAT(
      logs.Messages(),
      Contains("Cannot find committed exchange for reason id: 8 reason item id: 9 exchange type: Score"));
  EXPECT_THAT(logs.Messages(),
              Contains(HasSubstr("exchange value is zero Type : Score / SubType : 1 / Value : 0")));
  Restart();
  Boot();
  RunFor(1.1);
  EXPECT_EQ(Held(ScoreType::Coin), 350);
}

TEST_F(ExchangeTest, AnAtomicListIsGrantedWholeOrRolledBack) {
  Boot();
  const auto journal = Get<ExchangeManager>();
  const auto rainbows = ExchangeData::Of(BoosterType::Rainbow, 2);
  EXPECT_FALSE(journal->ProcessExchangesAtomic({Coins(100), rainbows, Coins(-500)}, 1));
  // The second 200 has to be checked against the 50 coins that the first one leaves, not against
  // the 250 held at the beginning.
  EXPECT_FALSE(
      journal->ProcessExchangesAtomic({rainbows, Coins(-200), Coins(-200)}, 1));  // each is valid alone
  EXPECT_FALSE(journal->ProcessExchangesAtomic({rainbows, {ExchangeType::Food, 1, 1}}, 1));
  EXPECT_EQ(Held(ScoreType::Coin), 250);
  EXPECT_EQ(Held(BoosterType::Rainbow), 0);
  EXPECT_TRUE(journal->ProcessExchangesAtomic({rainbows, Coins(-200)}, 1));
  EXPECT_EQ(Held(ScoreType::Coin), 50);
}

// The save with the win's star reaches the disk before the preferences do: a kill between the two writes must
// keep the win with its star.
TEST_F(ExchangeTest, AKillBetweenTheSaveAndThePreferencesKeepsTheWinWithItsStar) {
  Boot();
  const int stars = Held(ScoreType::Star);
  // Without this wait the snapshot below could miss preferences that are still being written.
  engine::File::AwaitWrites();
  const auto preferences = engine::Profile::Folder() / "preferences.json";
  const std::string beforeTheWin = engine::File::Read(preferences);
  Get<ExchangeManager>()->CommitExchange(ExchangeData::Of(ScoreType::Star, 1), 7);
  Get<MockScoreManager>()->IncreaseAndCommitLevel();
  Step(2);
  Kill();
  // Written after the kill, so that the running game cannot put its newer preferences over the old
  // ones.
  engine::File::Write(preferences, beforeTheWin);
  Boot();
  RunFor(1.1);
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), 2);
  EXPECT_EQ(Held(ScoreType::Star), stars + 1);
}

TEST_F(ExchangeTest, AWonLevelSurvivesAKillBeforeAndAfterItIsSubmitted) {
  Boot();
  Get<MockScoreManager>()->IncreaseAndCommitLevel();
  Get<ExchangeManager>()->CommitExchange(ExchangeData::Of(ScoreType::Star, 1), 7);
  Step();
  // A committed level does not count until it is submitted or the game starts again.
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), 1);
  Kill();
  Boot();
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), 2);

  for (const bool isSavingOff : {false, true}) {
    const int next = Get<MockScoreManager>()->GetLevel() + 1;
    Get<DataManager>()->ForceDisableLocalSync = isSavingOff;
    Get<MockScoreManager>()->IncreaseAndCommitLevel();
    Get<MockScoreManager>()->Submit();
    // The second call must change nothing: the level goes up by one in each round, from 2 to 3 and
    // then to 4.
    Get<MockScoreManager>()->Submit();
    // The commit may be dropped only when the save can take the new level. With saving off it has
    // to stay in the preferences, as it is then all that the next start can recover the level
    // from.
    EXPECT_EQ(engine::Preferences::HasKey("LEVEL_COMMIT"), isSavingOff);
    engine::Preferences::Save();
    Kill();
    Boot();
    EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), next);
  }
}

}  // namespace
}  // namespace quimbrell
