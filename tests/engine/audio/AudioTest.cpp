/*
 * Checks how sounds are timed, how voices take and free channels, and when decoding errors are
 * logged. The first test works on a source alone, while the others open SDL's dummy driver, so
 * they need no sound hardware. Decoding ahead and playing are separate steps, and the log taken
 * between or after them shows which step reported a failure.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/PackedContent.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using AudioTest = EngineTest;

TEST_F(AudioTest, ASourceKeepsTimeWithoutADevice) {
  const auto source = Node::Create("Speaker")->Add<AudioSource>();
  source->clip = std::make_shared<AudioClip>("", 1);
  Time::SetScale(4);
  source->Play();
  // Still playing after 55 steps and over after 65, the source ignores the scale of 4, by which 55
  // steps would count as 220.
  Step(55);
  EXPECT_TRUE(source->IsPlaying());
  Step(10);
  EXPECT_FALSE(source->IsPlaying());

  source->loop = source->playOnEnable = true;
  source->Play();
  Step(200);
  EXPECT_TRUE(source->IsPlaying());
  source->SetEnabled(false);
  // Play has no effect while the source is disabled; enabling it starts the sound because
  // playOnEnable is set.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, PackedSoundsOverlapOnADeviceAndFreeTheirChannels) {
  // SDL picks its driver as the device opens, so this must come first.
  setenv("SDL_AUDIODRIVER", "dummy", true);
  const Audio device;
  ASSERT_TRUE(Audio::IsOpen());
  PackedContent::MountEverything();
  const auto clip = Assets::Load<AudioClip>("click");

  // Each voice kept here holds its channel, so Play in the end gives none. Declared after the
  // device, the voices also go before it.
  std::vector<std::unique_ptr<Voice>> voices;
  while (auto voice = Audio::Play(*clip, true, 1)) voices.push_back(std::move(voice));
  ASSERT_GT(voices.size(), 10);
  voices.pop_back();
  EXPECT_TRUE(Audio::Play(*clip, false, 1));
}

TEST_F(AudioTest, ASoundDecodedAheadPlaysAndABrokenOneIsLoggedWhenPlayed) {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  const Audio device;
  ASSERT_TRUE(Audio::IsOpen());
  PackedContent::MountEverything();
  const auto clip = Assets::Load<AudioClip>("click");
  const auto broken = std::make_shared<AudioClip>("OggS, but no more", 1);
  broken->name = "broken";
  const auto cut =
      std::make_shared<AudioClip>("OggS 1", 1);  // ends within the header: leaked under the sanitizers
  cut->name = "cut";
  AudioClip::DecodeAhead({clip, broken, cut});
  // A failed decode stays quiet until the sound is played, and then the error carries the clip's
  // name.
  EXPECT_THAT(TakeLog(LogType::Error), testing::IsEmpty());

  EXPECT_TRUE(Audio::Play(*clip, false, 1));
  EXPECT_TRUE(Audio::Play(*clip, false, 1));  // from the same samples
  EXPECT_FALSE(Audio::Play(*broken, false, 1));
  EXPECT_FALSE(Audio::Play(*cut, false, 1));
  EXPECT_THAT(TakeLog(LogType::Error),
              testing::ElementsAre("Cannot decode the sound broken", "Cannot decode the sound cut"));
}

// A newer source may bring its own copy of a sound that was decoded before it was there.
TEST_F(AudioTest, ACopyOfASoundDecodedAheadPlaysFromThatDecodeOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  const Audio device;
  ASSERT_TRUE(Audio::IsOpen());
  const auto clip = [](std::string name, std::string bytes) {
    auto made = std::make_shared<AudioClip>(std::move(bytes), 1);
    made->name = std::move(name);
    return made;
  };
  // The copies below share these bytes but not the name or the object, so the decode is found by
  // the bytes.
  AudioClip::DecodeAhead({clip("first", "OggS, but no more")});

  // Only what comes from a decode ahead is logged without the decoder's reason.
  EXPECT_FALSE(Audio::Play(*clip("copy", "OggS, but no more"), false, 1));
  // The first copy used up that decode, so this one is decoded afresh and its error gives a
  // reason.
  EXPECT_FALSE(Audio::Play(*clip("later copy", "OggS, but no more"), false, 1));
  EXPECT_FALSE(Audio::Play(*clip("other", "OggS, but other bytes"), false, 1));
  const std::vector<std::string> errors = TakeLog(LogType::Error);
  ASSERT_EQ(errors.size(), 3);
  EXPECT_EQ(errors[0], "Cannot decode the sound copy");
  EXPECT_THAT(errors[1], testing::StartsWith("Cannot decode the sound later copy: "));
  EXPECT_THAT(errors[2], testing::StartsWith("Cannot decode the sound other: "));
}

}  // namespace
