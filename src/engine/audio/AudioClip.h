#pragma once

#include "engine/content/Asset.h"

struct Mix_Chunk;

namespace engine {

// A sound or a piece of music. It is decoded when it is first heard, so a silent run never pays for it.
class AudioClip : public Asset {
 public:
  // Takes the bytes of an Ogg Vorbis file.
  AudioClip(std::string encoded, float length) : encoded(std::move(encoded)), length(length) {}

  float Length() const { return length; }  // in seconds

 private:
  friend class Audio;

  std::string encoded;
  float length;
  std::shared_ptr<Mix_Chunk> samples;
};

}  // namespace engine
