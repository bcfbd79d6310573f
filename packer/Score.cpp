/*
 * Reads a sound element into tracks of timed notes. Score::Read takes the settings of the whole
 * sound and calls AddTrack for each track, which settles instrument, tempo and transposition and
 * has a TrackReader turn the note words into starts and lengths in seconds. One reader serves all
 * repeats of a track, so its clock runs on from pass to pass, while every track starts at 0.
 */
#include "packer/Score.h"

#include "engine/base/Text.h"

namespace packer {
namespace {

constexpr size_t MaxTracks = 16;
constexpr double MaxSeconds = 300;

// Writes down one track's note list, word by word.
class TrackReader {
 public:
  TrackReader(const XmlSource& source, pugi::xml_node element, double secondsPerBeat, int transpose)
      : source(source), element(element), secondsPerBeat(secondsPerBeat), transpose(transpose) {}

  // Length and strength carry over from word to word until changed, and each pass begins with the
  // defaults again; time is not reset. At tempo 120 a beat is 0.5 seconds, so with pitches x and
  // y, "x:2 y" puts x at 0 and y at 1, each 1 second long.
  void ReadInto(std::vector<Score::Note>& notes) {
    beats = 1;
    strength = 0.8f;
    for (std::string_view word : engine::Split(element.child_value(), " \t\r\n|")) {
      TakeSuffix(word, '@', strength);
      TakeSuffix(word, ':', beats);
      if (word != "-") {
        // Pitches joined by "+" start together, as time moves on once a word. A rest adds no note
        // but still takes its beats.
        for (std::string_view pitch : engine::Split(word, "+")) notes.push_back(ReadNote(pitch));
      }
      time += beats * secondsPerBeat;
    }
  }

  double Time() const { return time; }

 private:
  void TakeSuffix(std::string_view& word, char mark, float& value) const {
    const size_t at = word.find(mark);
    if (at == word.npos) return;
    const std::optional<float> number = engine::ParseNumber<float>(word.substr(at + 1));
    // Put this way round, the test refuses NaN as well.
    if (!number || !(*number > 0))
      source.Fail(element, fmt::format("'{}' needs a number above 0 after '{}'", word, mark));
    value = *number;
    word = word.substr(0, at);
  }

  Score::Note ReadNote(std::string_view pitch) const {
    const size_t arrow = pitch.find('>');
    const int from = Key(pitch.substr(0, arrow));
    const int to = arrow == pitch.npos ? from : Key(pitch.substr(arrow + 1));
    // Transposing shifts both ends alike, so the glide is the plain difference: 60 to 64 with a
    // transpose of 12 gives key 72 and glide 4.
    return {time, beats * secondsPerBeat, from + transpose, to - from, std::min(strength, 1.0f)};
  }

  int Key(std::string_view name) const {
    const std::optional<int> key = FindKey(name);
    if (!key) source.Fail(element, fmt::format("'{}' is neither a pitch nor a drum", name));
    return *key;
  }

  const XmlSource& source;
  pugi::xml_node element;
  double secondsPerBeat;
  int transpose;
  double time = 0;
  float beats = 0;
  float strength = 0;
};

// `element` is a <Track>, or the <Sound> itself when that holds its notes directly.
void AddTrack(Score& score, const XmlSource& source, pugi::xml_node sound, pugi::xml_node element) {
  // A track's own attribute replaces the sound's; the two are not combined.
  const auto inherited = [&](const char* attribute) {
    return element.attribute(attribute) ? element : sound;
  };
  const std::string name = source.Required(inherited("instrument"), "instrument");
  const std::optional<Instrument> instrument = FindInstrument(name);
  if (!instrument) source.Fail(element, fmt::format("unknown instrument '{}'", name));

  // A sound that holds its notes directly already has its volume in score.volume, so its track
  // gets 1 and the volume does not count twice.
  Score::Track track{*instrument, element == sound ? 1 : source.Number(element, "volume", 1, 0, 1)};
  TrackReader reader(source, element, 60.0 / source.Number(sound, "tempo", 120, 10, 10000),
                     static_cast<int>(source.Number(inherited("transpose"), "transpose", 0, -48, 48)));
  // A fraction is cut off: 2.7 makes two passes.
  const int repeat = static_cast<int>(source.Number(inherited("repeat"), "repeat", 1, 1, 256));
  for (int pass = 0; pass < repeat; ++pass) reader.ReadInto(track.notes);
  if (track.notes.empty()) source.Fail(element, "there are no notes");

  score.length = std::max(score.length, reader.Time());
  score.tracks.push_back(std::move(track));
}

}  // namespace

Score Score::Read(const XmlSource& source, pugi::xml_node sound) {
  source.AllowOnly(
      sound, {"name", "instrument", "tempo", "volume", "transpose", "repeat", "reverb", "tail", "loop"});
  Score score;
  score.loop = sound.attribute("loop").as_bool();
  score.volume = source.Number(sound, "volume", score.loop ? 0.45f : 0.7f, 0, 1);
  score.reverb = source.Number(sound, "reverb", score.loop ? 0.4f : 0.15f, 0, 1);
  score.tail = source.Number(sound, "tail", score.loop ? 3 : 0.8f, 0, 10);

  if (!sound.child("Track")) {
    AddTrack(score, source, sound, sound);
  } else {
    // Children refuses anything but tracks, loose text included, so notes cannot stand beside
    // them.
    for (pugi::xml_node track : source.Children(sound, "Track")) {
      source.AllowOnly(track, {"instrument", "volume", "transpose", "repeat"});
      AddTrack(score, source, sound, track);
    }
  }
  if (score.tracks.size() > MaxTracks)
    source.Fail(sound, fmt::format("a sound has at most {} tracks", MaxTracks));
  // The tail is not counted in this length.
  if (score.length > MaxSeconds)
    source.Fail(sound, fmt::format("a sound lasts at most {} seconds", MaxSeconds));
  return score;
}

}  // namespace packer
