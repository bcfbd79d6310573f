#pragma once

#include <vector>

#include "packer/Instruments.h"
#include "packer/SourceFile.h"

namespace packer {

// A <Sound> element, read. All times are in seconds.
struct Score {
  struct Note {
    double start = 0;
    double length = 0;
    int key = 0;
    int glide = 0;  // semitones by which the pitch has moved at the note's end
    float strength = 0;
  };

  struct Track {
    Instrument instrument;
    float volume = 1;
    std::vector<Note> notes;
  };

  static Score Read(const XmlSource& source, pugi::xml_node sound);

  std::vector<Track> tracks;
  double length = 0;  // to the end of the last note or rest
  double tail = 0;
  float volume = 1;
  float reverb = 0;
  bool loop = false;
};

}  // namespace packer
