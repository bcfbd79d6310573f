/*
 * Plays sounds through the game's sound service and reads the outcome back from the AudioSource
 * components on its node. The fixture boots the game first, then Playing() turns the active
 * sources into "clip@volume" strings, so one comparison checks which clips sound, in what order
 * and how loudly.
 */
#include "core/sound/PlaySoundLoop.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "tests/core/CoreTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;

struct SoundTest : CoreTest {
  SoundTest() { Boot(); }

  // "clip@volume" of each source that plays, once the clips have arrived.
  std::vector<std::string> Playing() {
    Step(4);
    std::vector<std::string> playing;
    for (const auto& source : sounds->node->GetAll<AudioSource>()) {
      if (source->IsPlaying()) playing.push_back(fmt::format("{}@{}", source->clip->name, source->Volume()));
    }
    return playing;
  }
};

TEST_F(SoundTest, TheSoundSwitchStopsEffectsAndTheMusicSwitchOnlyMutes) {
  sounds->SetMusicEnable(false);
  sounds->PlaySound("coin", true);
  sounds->PlaySound("reward");
  EXPECT_THAT(Playing(), ElementsAre("coin@0", "reward@1"));

  // The switch stops the "reward" already playing and refuses the next one. "coin", started with
  // true, follows the music switch instead: it kept running at volume 0 and comes back at 1.
  sounds->SetSoundEnable(false);
  sounds->PlaySound("reward");
  sounds->SetMusicEnable(true);
  EXPECT_THAT(Playing(), ElementsAre("coin@1"));

  Add<PlaySoundLoop>(R"(<PlaySoundLoop soundAssetId="error"/>)");
  EXPECT_THAT(Playing(), ElementsAre("error@1"));
  sounds->StopSound("error");
  EXPECT_FALSE(sounds->IsPlaying("error"));
}

TEST_F(SoundTest, ThePoolGrowsOnlyWhenAllSourcesAreBusy) {
  for (int round = 0; round < 2; ++round) {
    // Eleven overlapping plays need eleven sources. Five seconds later they are idle again, so the
    // second round must reuse them; otherwise the final count would exceed 11.
    for (int i = 0; i < 11; ++i) sounds->PlaySound("reward");
    EXPECT_EQ(Playing().size(), 11u);
    RunFor(5);
  }
  EXPECT_EQ(sounds->node->GetAll<AudioSource>().size(), 11u);
}

TEST_F(SoundTest, TheSwitchesSurviveARestart) {
  sounds->SetSoundEnable(false);
  Quit();
  Boot();
  EXPECT_FALSE(sounds->SoundEnable());
  EXPECT_TRUE(sounds->MusicEnable());
}

TEST_F(SoundTest, ControlsPlayTheirSoundAndOnlyPlaySoundWarnsOfAnUnknownId) {
  const LogRecorder log;
  Instantiate<Button>("Button", canvas)->Click();
  sounds->PlaySoundIfExists("unknown");
  sounds->PlaySound("unknown");
  EXPECT_THAT(Playing(), ElementsAre("click@1"));
  EXPECT_THAT(log.Messages(DevLogLevel::WARNING), ElementsAre("Provided SoundAsset is null"));
}

}  // namespace
