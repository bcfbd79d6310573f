#pragma once

#include <memory>

struct Mix_Chunk;

namespace engine {

class AudioClip;

// A clip being heard. It falls silent when this ends.
class Voice {
 public:
  Voice(int channel, std::shared_ptr<Mix_Chunk> samples);
  Voice(const Voice&) = delete;
  ~Voice();

  void SetVolume(float volume);

 private:
  bool HoldsChannel() const;

  int channel;
  std::shared_ptr<Mix_Chunk> samples;
};

// The audio device, open for as long as this object lives. Without one, or when it cannot be opened, the game
// runs silently. The static members speak for all sources together.
class Audio {
 public:
  Audio();
  Audio(const Audio&) = delete;
  ~Audio();

  static bool IsOpen();
  static void SetVolume(float volume);
  static void SetPaused(bool paused);

  // Null when nothing can be heard.
  static std::unique_ptr<Voice> Play(AudioClip& clip, bool loop, float volume);
};

}  // namespace engine
