/*
 * Finds out what can be heard by searching the scenes for audio sources that play, and compares
 * the names of their clips. The fixture turns the music off and gives the board's own sounds time
 * to end, so the tests hear what they set off themselves. Sounds are then triggered directly
 * through their managers, or by playing a crowded level for a while.
 */
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "match3/view/sound/AudioPool.h"
#include "match3/view/sound/Match3MusicComponent.h"
#include "match3/view/sound/Match3SoundManager.h"
#include "tests/support/BoardTest.h"

namespace {

using namespace engine;
using namespace Match3;
using quimbrell::SoundManager;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

class BoardSoundTest : public BoardTest {
 protected:
  BoardSoundTest() {
    Start<SoundManager>();
    Build("r");
    Get<SoundManager>()->SetMusicEnable(false);
    RunFor(3);
  }

  // The clips that can be heard now.
  static std::vector<std::string> Heard() {
    std::vector<std::string> clips;
    for (const auto& source : Scenes::FindAll<AudioSource>()) {
      if (source->IsPlaying() && source->Volume() > 0 && !source->IsMuted())
        clips.push_back(source->clip->name.substr(source->clip->name.rfind('/') + 1));
    }
    return clips;
  }

  std::set<std::string> HeardInABusyLevel() {
    Play(R"(spawn top
            grid
              ?     ?      ?     ?         ?       ?
              box2  jam    cup   ?+chain2  candle  plane
              fwh   bomb   ?     coconut2  ?       rainbow
              ?     garland popcorn  ?+honey2  icecream  ?+icecube)");
    std::set<std::string> heard;
    // Swaps the fwh with the bomb beside it to set the level going.
    Swipe(0, 1, 1, 1);
    // Sampled in each of 600 frames, as a short clip could begin and end between rarer looks.
    for (int frame = 0; frame < 600; ++frame, Step())
      std::ranges::move(Heard(), std::inserter(heard, heard.end()));
    return heard;
  }
};

TEST_F(BoardSoundTest, ALevelIsSilentWithSoundOff) {
  // Shows that the level is noisy, without which the silence below would prove nothing.
  EXPECT_GT(HeardInABusyLevel().size(), 8);
  Get<SoundManager>()->SetSoundEnable(false);
  EXPECT_THAT(HeardInABusyLevel(), IsEmpty());
}

TEST_F(BoardSoundTest, TheMatchSoundClimbsWhileMatchesFollowQuickly) {
  std::vector<std::string> ladder;
  // Each pause follows its match: 1.9 seconds keeps the climb going, from match_0 to match_2 and
  // match_4, while 2.1 starts it over. The limit therefore lies between the two.
  for (const double pause : {1.9, 1.9, 2.1, 1.0}) {
    Match3SoundManager::Instance->PlayMatchSound();
    ladder.push_back(Heard().at(0));
    RunFor(pause);
  }
  EXPECT_THAT(ladder, ElementsAre("match_0", "match_2", "match_4", "match_0"));

  for (int match = 0; match < 20; ++match) Match3SoundManager::Instance->PlayMatchSound();
  // The climb ends at match_16, which further matches repeat, and their sounds overlap.
  EXPECT_THAT(Heard(), testing::Contains("match_16").Times(12));
}

TEST_F(BoardSoundTest, ThreePowerUpsInAMoveArePraisedUnlessARainbowComboTakesOver) {
  Match3SoundManager& sounds = *Match3SoundManager::Instance;
  const auto use = [&](int count) {
    while (count-- > 0) sounds.RegisterPowerUpUse();
  };
  use(2);
  sounds.RegisterMove();
  EXPECT_THAT(Heard(), IsEmpty());
  use(3);
  // Ends the move and judges its power-ups: two are met with silence, three with a single praise.
  sounds.RegisterMove();
  EXPECT_THAT(Heard(), ElementsAre(AnyOf("rez_wow", "rez_bravo", "rez_super")));

  RunFor(3);
  use(3);
  sounds.RegisterRainbowCombo();
  sounds.RegisterMove();
  RunFor(0.6);
  EXPECT_THAT(Heard(), ElementsAre("rez_fantastic"));
}

TEST_F(BoardSoundTest, EveryObstacleSoundPlaysOnceHoweverOftenItIsAskedForAtOnce) {
  for (const Match3AudioType type : EnumValues<Match3AudioType>()) {
    AudioPool::Instance->Play(type);
    AudioPool::Instance->Play(type);
    // The second call in the same frame adds no source that can be heard, and one type stays
    // silent altogether.
    EXPECT_EQ(Heard().size(), type == Match3AudioType::PiggyBankDestroy1 ? 0 : 1) << EnumName(type);
    RunFor(1.5);
  }
  EXPECT_EQ(AudioPool::Instance->node->ChildCount(), 0);
}

TEST_F(BoardSoundTest, TheWinningTuneTakesOverAndObeysTheMusicSwitch) {
  const auto switchMusic = [&](bool on) { Get<SoundManager>()->SetMusicEnable(on); };
  switchMusic(true);
  EXPECT_THAT(Heard(), ElementsAre("level_tune"));
  Match3MusicComponent::Instance->OnWinning();
  RunFor(0.7);
  EXPECT_THAT(Heard(), ElementsAre("winning_tune"));
  switchMusic(false);
  Step(5);
  EXPECT_THAT(Heard(), IsEmpty());
  switchMusic(true);
  // Back on, the music takes up the winning tune and not the level's, so the current tune has to
  // be remembered while the switch is off.
  EXPECT_THAT(Heard(), ElementsAre("winning_tune"));
  Match3MusicComponent::Instance->OnLevelSuccess();
  RunFor(0.6);
  EXPECT_THAT(Heard(), IsEmpty());
}

}  // namespace
