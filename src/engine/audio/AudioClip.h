#pragma once

#include <future>

#include "engine/content/Asset.h"

struct Mix_Chunk;

namespace engine {

// A sound or a piece of music. It is decoded when it is first heard, so a silent run never pays for it.
class AudioClip : public Asset {
 public:
  // Takes the bytes of an Ogg Vorbis file.
  AudioClip(std::string encoded, float length) : encoded(std::move(encoded)), length(length) {}

  float Length() const { return length; }  // in seconds

  // Decodes these on another thread, in this order, so that their first Play waits for at most what is left
  // of that. Only while the mixer is open; for the long music of the first scenes.
  static void DecodeAhead(const std::vector<std::shared_ptr<AudioClip>>& clips);

 private:
  friend class Audio;

  std::string encoded;
  float length;
  std::shared_ptr<Mix_Chunk> samples;
  std::shared_future<std::shared_ptr<Mix_Chunk>> decoding;  // while decoded ahead
  std::pair<std::size_t, std::size_t> content;              // the size and hash of the bytes decoded ahead
};

}  // namespace engine
