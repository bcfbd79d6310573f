#pragma once

#include <optional>
#include <string_view>

namespace packer {

// A voice of the General MIDI sound font.
struct Instrument {
  int bank = 0;
  int program = 0;
};

// By name, or by its program number.
std::optional<Instrument> FindInstrument(std::string_view name);
// The MIDI key of a pitch ("C4", "F#3", "Bb5") or of a drum ("kick").
std::optional<int> FindKey(std::string_view name);

}  // namespace packer
