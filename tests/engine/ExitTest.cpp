#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Picture.h"
#include "engine/render/Texture.h"

namespace {

using namespace engine;

[[noreturn]] void ExitWhilePicturesDecode() {
  Picture large(2000, 2000);
  for (size_t i = 0; i < large.pixels.size(); ++i) large.pixels[i] = {uint8_t(i * 7), uint8_t(i), 9, 255};
  const std::string encoded = large.EncodePng();
  std::vector<std::shared_ptr<const Texture>> textures;
  for (int i = 0; i < 4; ++i) textures.push_back(std::make_shared<Texture>(encoded));
  Texture::DecodeAhead(textures, false);
  std::exit(Texture::IsDecodingAhead() ? 0 : 2);
}

[[noreturn]] void ExitWhileSoundsDecode() {
  setenv("SDL_AUDIODRIVER", "dummy", true);
  const Audio device;  // still open at the exit, as the game's is
  if (!Audio::IsOpen()) std::exit(2);
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < 50; ++i) clips.push_back(std::make_shared<AudioClip>(fmt::format("OggS {}", i), 1));
  AudioClip::DecodeAhead(clips);
  std::exit(0);
}

// A process may end by `exit` without the engine's shut-down, as the display's library ends it when the
// display goes: the threads that the engine left running must not take the process down with them.
TEST(ExitTest, AnExitWhileTheDecodersWorkEndsTheProcessCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // each in a process started afresh, with no other threads
  using Exit = void (*)();
  for (const auto& [name, exit] : {std::pair<const char*, Exit>("pictures", ExitWhilePicturesDecode),
                                   {"sounds", ExitWhileSoundsDecode}}) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(exit(), testing::ExitedWithCode(0), "");
  }
}

}  // namespace
