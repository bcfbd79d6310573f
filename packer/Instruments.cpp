/*
 * Translates the names used in written music into MIDI numbers. An instrument name gives a bank
 * and program, and a note name gives a key, which is either a pitch or one of the drums. Both
 * lookups try their table of names first, then work the number out of the text, and return nothing
 * for what they do not know.
 */
#include "packer/Instruments.h"

#include "engine/base/Text.h"

namespace packer {
namespace {

// Sound fonts keep their percussion kits in this bank, apart from the melodic programs in bank 0.
constexpr int DrumBank = 128;

// Programs count from 0, so each is one less than in lists that count from 1.
const std::map<std::string_view, int> Programs = {
    {"piano", 0},          {"electric-piano", 4}, {"celesta", 8},    {"glockenspiel", 9},
    {"music-box", 10},     {"vibraphone", 11},    {"marimba", 12},   {"xylophone", 13},
    {"bells", 14},         {"organ", 16},         {"accordion", 21}, {"nylon-guitar", 24},
    {"steel-guitar", 25},  {"jazz-guitar", 26},   {"bass", 32},      {"finger-bass", 33},
    {"violin", 40},        {"cello", 42},         {"pizzicato", 45}, {"harp", 46},
    {"timpani", 47},       {"strings", 48},       {"choir", 52},     {"voice", 53},
    {"orchestra-hit", 55}, {"trumpet", 56},       {"trombone", 57},  {"tuba", 58},
    {"muted-trumpet", 59}, {"horn", 60},          {"brass", 61},     {"sax", 65},
    {"oboe", 68},          {"bassoon", 70},       {"clarinet", 71},  {"piccolo", 72},
    {"flute", 73},         {"pan-flute", 75},     {"bottle", 76},    {"whistle", 78},
    {"ocarina", 79},       {"square", 80},        {"saw", 81},       {"pad", 89},
    {"crystal", 98},       {"banjo", 105},        {"kalimba", 108},  {"tinkle", 112},
    {"steel-drum", 114},   {"woodblock", 115},    {"taiko", 116},    {"tom", 117},
    {"synth-drum", 118},   {"swell", 119},        {"breath", 121},   {"sea", 122},
    {"bird", 123},         {"rotor", 125},        {"applause", 126}, {"bang", 127},
};

// On a drum kit the key chooses the drum and not a pitch.
const std::map<std::string_view, int> Drums = {
    {"kick", 36},       {"rim", 37},      {"snare", 38},    {"clap", 39},  {"hat", 42},
    {"low-tom", 45},    {"open-hat", 46}, {"high-tom", 50}, {"crash", 49}, {"ride", 51},
    {"tambourine", 54}, {"splash", 55},   {"cowbell", 56},  {"bongo", 60}, {"conga", 63},
    {"shaker", 70},     {"guiro", 74},    {"claves", 75},   {"block", 76}, {"low-block", 77},
    {"triangle", 81},   {"jingle", 83},   {"chimes", 84},
};

}  // namespace

std::optional<Instrument> FindInstrument(std::string_view name) {
  if (name == "drums") return Instrument{DrumBank, 0};
  if (auto named = Programs.find(name); named != Programs.end()) return Instrument{0, named->second};
  // "40" gives the same voice as "violin"; "128" and "-1" give nothing.
  const std::optional<int> program = engine::ParseNumber<int>(name);
  if (!program || *program < 0 || *program > 127) return std::nullopt;
  return Instrument{0, *program};
}

std::optional<int> FindKey(std::string_view name) {
  if (auto drum = Drums.find(name); drum != Drums.end()) return drum->second;
  // Leaves a letter, perhaps an accidental, and an octave from 0 to 8. With an octave 9, "G#9"
  // would be 128, past the last MIDI key.
  if (name.size() < 2 || name.size() > 3 || name.back() < '0' || name.back() > '8') return std::nullopt;
  // The position in the text is the number of semitones above C; the gaps are the black keys. The
  // accidental is found at 0 for flat and 2 for sharp, with 1 for none, which the final
  // subtraction turns into -1, +1 and 0.
  const size_t step = std::string_view("C D EF G A B").find(name.front());
  const size_t accidental = name.size() == 3 ? std::string_view("b #").find(name[1]) : 1;
  if (step == name.npos || accidental == name.npos) return std::nullopt;
  // C4 is 12 × 5 + 0 + 1 - 1 = 60, F#3 is 12 × 4 + 5 + 2 - 1 = 54, and Bb5 is 12 × 6 + 11 + 0 - 1
  // = 82.
  return 12 * (name.back() - '0' + 1) + static_cast<int>(step + accidental) - 1;
}

}  // namespace packer
