/*
 * Renders a score to samples and encodes samples as Ogg Vorbis in memory. Synthesize flattens the
 * tracks into one sorted list of events and plays it through FluidSynth. A loop then gets its tail
 * folded into its start, while other scores are mixed to mono and trimmed. EncodeVorbis is a
 * separate step that feeds a Recording to the encoder block by block. Performances take turns
 * behind a lock; the later steps work only on their own data.
 */
#include "packer/Synthesizer.h"

#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <mutex>

#include "packer/Handle.h"
#include "packer/Score.h"

namespace packer {
namespace {

constexpr const char* SoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
constexpr int BendRange = 48;  // semitones each way
// Middle of the 14-bit pitch wheel, 0 to 16383, where a note sounds unbent.
constexpr int BendCentre = 8192;
// Longest time in seconds between two bend events of a gliding note.
constexpr double BendStep = 0.004;
constexpr int VolumeControl = 7;
constexpr int ReverbControl = 91;
// Amplitude below which Trim drops samples from the end, measured after Level has set the final
// loudness.
constexpr float Silence = 0.004f;
constexpr float VorbisQuality = 0.15f;

struct Event {
  // A release comes before a strike so that a key repeated at once is not cut off by the end of
  // its predecessor, and a bend comes before a strike so that the note starts at its own pitch.
  enum Kind { Release, Bend, Strike };  // in the order that events of one moment take

  // Compares the members in the order they are declared, so frame has to stay first and kind
  // second.
  auto operator<=>(const Event&) const = default;

  size_t frame;
  Kind kind;
  int channel;
  int key;
  int value;
};

size_t FrameAt(double seconds) { return static_cast<size_t>(std::llround(seconds * Recording::SampleRate)); }

std::vector<Event> EventsOf(const Score& score) {
  std::vector<Event> events;
  for (int channel = 0; const Score::Track& track : score.tracks) {
    for (const Score::Note& note : track.notes) {
      // A note without glide still gets one bend, to the centre, which undoes what an earlier
      // glide left on the channel. A glide of 0.01 seconds gives 2.5, rounded up to 3 steps.
      const int steps = note.glide == 0 ? 1 : static_cast<int>(std::ceil(note.length / BendStep));
      for (int step = 0; step < steps; ++step) {
        const double part = static_cast<double>(step) / steps;
        // A glide of 12 semitones is at 8192 * (1 + 0.5 * 12 / 48) = 9216 halfway. The clamp keeps
        // glides of the full range or more within the wheel's 14 bits.
        const int bend =
            std::clamp<int>(BendCentre * (1 + part * note.glide / BendRange), 0, 2 * BendCentre - 1);
        events.push_back({FrameAt(note.start + part * note.length), Event::Bend, channel, 0, bend});
      }
      events.push_back(
          {FrameAt(note.start), Event::Strike, channel, note.key, static_cast<int>(127 * note.strength)});
      events.push_back({FrameAt(note.start + note.length), Event::Release, channel, note.key, 0});
    }
    ++channel;
  }
  std::ranges::sort(events);
  return events;
}

void SetUp(fluid_synth_t* synth, const Score& score) {
  const int font = fluid_synth_sfload(synth, SoundFont, false);
  if (font == FLUID_FAILED)
    throw std::runtime_error(fmt::format("{} is missing: run scripts/setup", SoundFont));
  for (int channel = 0; const Score::Track& track : score.tracks) {
    fluid_synth_program_select(synth, channel, font, track.instrument.bank, track.instrument.program);
    // Loudness follows the square of this control.
    fluid_synth_cc(synth, channel, VolumeControl, static_cast<int>(127 * std::sqrt(track.volume)));
    fluid_synth_cc(synth, channel, ReverbControl, static_cast<int>(127 * score.reverb));
    // Has to match the range that EventsOf divides by, or glides would end on other pitches.
    fluid_synth_pitch_wheel_sens(synth, channel, BendRange);
    ++channel;
  }
}

Recording Perform(const Score& score) {
  // The library's sample cache is shared by all synthesizers and not safe for several at once.
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);

  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  const Handle<fluid_settings_t, delete_fluid_settings> settings(new_fluid_settings());
  fluid_settings_setnum(settings.get(), "synth.sample-rate", Recording::SampleRate);
  fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", true);
  fluid_settings_setint(settings.get(), "synth.chorus.active", false);
  fluid_settings_setint(settings.get(), "synth.lock-memory", false);
  fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
  // Declared after the settings and so destroyed before them, as the synthesizer goes on using
  // them.
  const Handle<fluid_synth_t, delete_fluid_synth> synth(new_fluid_synth(settings.get()));
  SetUp(synth.get(), score);

  const size_t frames = FrameAt(score.length + score.tail);
  Recording recording{{std::vector<float>(frames), std::vector<float>(frames)}};
  int done = 0;
  const auto playUntil = [&](size_t frame) {
    // Renders up to the event before it takes effect. Events are sorted, so the count does not go
    // negative, and those past the end are capped to the last frame and render nothing.
    const int count = static_cast<int>(std::min(frame, frames)) - done;
    fluid_synth_write_float(synth.get(), count, recording.channels[0].data(), done, 1,
                            recording.channels[1].data(), done, 1);
    done += count;
  };
  for (const Event& event : EventsOf(score)) {
    playUntil(event.frame);
    if (event.kind == Event::Release) fluid_synth_noteoff(synth.get(), event.channel, event.key);
    if (event.kind == Event::Bend) fluid_synth_pitch_bend(synth.get(), event.channel, event.value);
    if (event.kind == Event::Strike) fluid_synth_noteon(synth.get(), event.channel, event.key, event.value);
  }
  playUntil(frames);
  return recording;
}

// What rings on past the loop's end is added to its start, where the next round would hear it.
// With 100 frames, frame 130 is added to frame 30, and so is 230. The frame count must not be
// zero.
void FoldIntoLoop(Recording& recording, size_t frames) {
  for (std::vector<float>& samples : recording.channels) {
    for (size_t frame = frames; frame < samples.size(); ++frame) samples[frame % frames] += samples[frame];
    samples.resize(frames);
  }
}

// Adds without halving, so sums may exceed 1 until Level scales them. Expects two channels.
void MixToMono(Recording& recording) {
  std::ranges::transform(recording.channels[0], recording.channels[1], recording.channels[0].begin(),
                         std::plus());
  recording.channels.pop_back();
}

// Scales the loudest sample to the volume: with a peak of 0.5 and a volume of 0.8, everything is
// multiplied by 1.6. One peak for all channels keeps the stereo balance, and its tiny starting
// value avoids dividing by zero on silence.
void Level(Recording& recording, float volume) {
  float peak = 1e-6f;
  for (float sample : recording.channels | std::views::join) peak = std::max(peak, std::abs(sample));
  for (float& sample : recording.channels | std::views::join) sample *= volume / peak;
}

// Cuts the silent end, and fades what still rings so that it does not end in a click.
void Trim(std::vector<float>& samples, size_t fadeFrames) {
  while (samples.size() > 1 && std::abs(samples.back()) < Silence) samples.pop_back();
  // At most half the sound is faded. A single remaining sample gives 0, so the loop and its
  // division are skipped.
  fadeFrames = std::min(fadeFrames, samples.size() / 2);
  for (size_t left = 0; left < fadeFrames; ++left) {
    samples[samples.size() - 1 - left] *= static_cast<float>(left) / static_cast<float>(fadeFrames);
  }
}

// The constructor emits the headers, Write may follow any number of times, and Finish comes once
// at the end. The libraries' structures point to one another, so the object must not be copied,
// and they are cleared in reverse order of setup.
class VorbisWriter {
 public:
  explicit VorbisWriter(int channels) {
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, Recording::SampleRate, VorbisQuality);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&encoder, &info);
    vorbis_block_init(&encoder, &block);
    ogg_stream_init(&stream, 1);  // a fixed serial number keeps the bytes the same from run to run

    std::array<ogg_packet, 3> headers;
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // Closes the page after the headers, since audio in an Ogg Vorbis stream has to begin on a
    // fresh one.
    Flush();
  }

  VorbisWriter(const VorbisWriter&) = delete;

  ~VorbisWriter() {
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }

  // The range must lie within the recording, which needs as many channels as the writer was made
  // for.
  void Write(const Recording& recording, size_t start, int count) {
    float** buffers = vorbis_analysis_buffer(&encoder, count);
    for (const std::vector<float>& samples : recording.channels)
      std::copy_n(&samples[start], count, *buffers++);
    Encode(count);
  }

  std::string Finish() {
    // A count of zero tells the encoder that the input has ended, so it releases what it still
    // holds.
    Encode(0);
    Flush();
    return std::move(bytes);
  }

 private:
  void Encode(int count) {
    vorbis_analysis_wrote(&encoder, count);
    while (vorbis_analysis_blockout(&encoder, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      for (ogg_packet packet; vorbis_bitrate_flushpacket(&encoder, &packet);)
        ogg_stream_packetin(&stream, &packet);
    }
  }

  void Flush() {
    for (ogg_page page; ogg_stream_flush(&stream, &page);) {
      // Copied at once, because the page points into the stream's own memory.
      bytes.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
    }
  }

  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state encoder;
  vorbis_block block;
  ogg_stream_state stream;
  std::string bytes;
};

}  // namespace

Recording Synthesize(const Score& score) {
  Recording recording = Perform(score);
  if (score.loop) {
    FoldIntoLoop(recording, FrameAt(score.length));
    Level(recording, score.volume);
    return recording;
  }
  MixToMono(recording);
  Level(recording, score.volume);
  // Runs after Level, as the silence threshold refers to final loudness. The fade lasts half the
  // tail but at least 0.01 seconds, or 441 frames.
  Trim(recording.channels[0], FrameAt(std::max(score.tail / 2, 0.01)));
  return recording;
}

std::string EncodeVorbis(const Recording& recording) {
  constexpr size_t Step = 4096;
  VorbisWriter writer(static_cast<int>(recording.channels.size()));
  for (size_t start = 0; start < recording.Frames(); start += Step) {
    // The last block takes what is left: 10000 frames go in as 4096, 4096 and 1808.
    writer.Write(recording, start, static_cast<int>(std::min(Step, recording.Frames() - start)));
  }
  return writer.Finish();
}

}  // namespace packer
