#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What the device's textures and the decodes kept for them hold, in bytes, by what holds them: the software
// renderer keeps a texture's pixels on the heap, so a long session's resident memory is told apart by these.
struct TexturesHeld {
  size_t pictures = 0;  // up on textures of their own, whole or in pieces
  size_t sheets = 0;    // in use, with those that grew and were replaced this frame
  size_t onSheets = 0;  // of those in use, what the pictures on them cover
  size_t sheetCount = 0;
  size_t spareSheets = 0;    // kept for the next sheets, those made ahead among them
  size_t spareTextures = 0;  // left by pictures larger than a sheet, for the next of their sizes
  size_t madeAhead = 0;      // waiting for their pictures' first draws
  size_t going = 0;          // to be freed a few a frame
  size_t layers = 0;
  size_t glyphs = 0;
  size_t decodes = 0;  // the pictures decoded ahead, at each size and look kept
  // Of those, each counted once however many copies of its picture share it: kept for as long as their
  // pictures live, once drawn, for the other sizes that they may be drawn at, as the café's as it zooms; and
  // kept for a scene, as a level's.
  size_t decodesKeptOnceDrawn = 0;
  size_t decodesKeptForScene = 0;

  // What one picture holds at one size and look, or in its decode, and why: "up whole on a sheet, halved",
  // "decode, kept until drawn".
  struct Part {
    std::string name;
    std::string what;
    int width = 0, height = 0;  // of the picture at full size
    size_t bytes = 0;
  };
  // Largest first; filled only by Listed.
  std::vector<Part> parts;

  size_t Textures() const {
    return pictures + sheets + spareSheets + spareTextures + madeAhead + going + layers + glyphs;
  }
  // Those of the current device, or none where nothing has drawn: a device made only to be asked would hold
  // its own.
  static TexturesHeld Now();
  // The same with each picture's parts.
  static TexturesHeld Listed();
};

}  // namespace engine
