#pragma once

#include <string>
#include <vector>

namespace packer {

struct Score;

struct Recording {
  static constexpr int SampleRate = 44100;

  size_t Frames() const { return channels[0].size(); }
  double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }

  std::vector<std::vector<float>> channels;
};

// Plays the score on the General MIDI sound font: loops in stereo, the rest in mono.
Recording Synthesize(const Score& score);
std::string EncodeVorbis(const Recording& recording);

}  // namespace packer
