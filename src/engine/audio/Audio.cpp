#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <thread>

#include "engine/Application.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int BufferFrames = 1024;
constexpr int AllChannels = -1;

// The voice that last took each channel. A channel is free for the next once its clip has run out.
std::array<const Voice*, 48> voices;
bool isOpen = false;
bool isPaused = false;
// Of the clips decoded ahead. An exit that passes by the device's closing, as when the display goes, stops it
// after the clip under way.
std::jthread decoder;

using Decoding = std::shared_future<std::shared_ptr<Mix_Chunk>>;
// What the last DecodeAhead decodes, by the clips' bytes, until a clip that holds the same bytes takes it: a
// newer source may bring its own copy of a sound that was decoded ahead before that source was there.
std::map<std::pair<std::size_t, std::size_t>, Decoding> decodedAhead;

std::pair<std::size_t, std::size_t> ContentOf(const std::string& encoded) {
  return {encoded.size(), std::hash<std::string>()(encoded)};
}

// The stream is closed here, not by the mixer: asked to close it, the mixer leaves it open where a file ends
// within the first twelve bytes that it reads for the kind of sound.
std::shared_ptr<Mix_Chunk> Decode(const std::string& encoded) {
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (!stream) return nullptr;
  std::shared_ptr<Mix_Chunk> samples(Mix_LoadWAV_RW(stream, false), Mix_FreeChunk);
  SDL_RWclose(stream);
  return samples;
}

// The decoding of the same bytes, if one was begun ahead and nobody has taken it yet.
std::optional<Decoding> TakeDecodedAhead(const std::string& encoded) {
  if (decodedAhead.empty() || encoded.empty()) return std::nullopt;
  const auto found = decodedAhead.find(ContentOf(encoded));
  if (found == decodedAhead.end()) return std::nullopt;
  Decoding decoding = std::move(found->second);
  decodedAhead.erase(found);
  return decoding;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(Clamp01(volume) * MIX_MAX_VOLUME)); }

}  // namespace

Voice::Voice(int channel, std::shared_ptr<Mix_Chunk> samples)
    : channel(channel), samples(std::move(samples)) {
  voices[channel] = this;
}

Voice::~Voice() {
  if (!HoldsChannel()) return;
  Mix_HaltChannel(channel);
  voices[channel] = nullptr;
}

void Voice::SetVolume(float volume) {
  if (HoldsChannel()) Mix_Volume(channel, MixerVolume(volume));
}

bool Voice::HoldsChannel() const { return voices[channel] == this; }

Audio::Audio() {
  isOpen = Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) == 0;
  if (!isOpen) {
    Log::Info(fmt::format("Running without sound: {}", Mix_GetError()));
    return;
  }
  Mix_AllocateChannels(voices.size());
}

Audio::~Audio() {
  if (decoder.joinable()) {
    const LoadingJob::Awaited awaited;
    decoder.join();
  }
  decodedAhead.clear();
  voices = {};
  isPaused = false;
  if (std::exchange(isOpen, false)) Mix_CloseAudio();
}

bool Audio::IsOpen() { return isOpen; }

void Audio::SetVolume(float volume) {
  if (isOpen) Mix_MasterVolume(MixerVolume(volume));
}

void Audio::SetPaused(bool paused) {
  if (!isOpen) return;
  isPaused = paused;
  paused ? Mix_Pause(AllChannels) : Mix_Resume(AllChannels);
}

std::unique_ptr<Voice> Audio::Play(AudioClip& clip, bool loop, float volume) {
  if (!isOpen) return nullptr;
  if (auto ahead = TakeDecodedAhead(clip.encoded)) {
    clip.decoding = std::move(*ahead);
    clip.encoded = {};
  }
  if (clip.decoding.valid()) {
    const LoadingJob::Awaited awaited;
    clip.samples = clip.decoding.get();
    clip.decoding = {};
    decodedAhead.erase(clip.content);
    if (!clip.samples) Log::Error(fmt::format("Cannot decode the sound {}", clip.name));
  } else if (!clip.encoded.empty()) {
    clip.samples = Decode(std::exchange(clip.encoded, {}));
    if (!clip.samples) Log::Error(fmt::format("Cannot decode the sound {}: {}", clip.name, Mix_GetError()));
  }
  const int channel = Mix_GroupAvailable(AllChannels);
  if (!clip.samples || channel < 0) return nullptr;

  auto voice = std::make_unique<Voice>(channel, clip.samples);
  voice->SetVolume(volume);
  Mix_PlayChannel(channel, clip.samples.get(), loop ? -1 : 0);
  if (isPaused) Mix_Pause(channel);
  return voice;
}

void AudioClip::DecodeAhead(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  if (!isOpen) return;
  std::vector<std::pair<std::string, std::promise<std::shared_ptr<Mix_Chunk>>>> jobs;
  std::map<std::pair<std::size_t, std::size_t>, Decoding> begun;
  for (const auto& clip : clips) {
    if (clip->encoded.empty() || clip->decoding.valid()) continue;
    clip->content = ContentOf(clip->encoded);
    if (auto ahead = TakeDecodedAhead(clip->encoded)) {
      clip->decoding = std::move(*ahead);
      clip->encoded = {};
    } else {
      auto& [encoded, promise] =
          jobs.emplace_back(std::exchange(clip->encoded, {}), std::promise<std::shared_ptr<Mix_Chunk>>());
      clip->decoding = promise.get_future().share();
    }
    begun.emplace(clip->content, clip->decoding);
  }
  decodedAhead = std::move(begun);
  if (jobs.empty()) return;
  if (decoder.joinable()) {
    const LoadingJob::Awaited awaited;
    decoder.join();
  }
  // The mixer sets up its decoder on first use, which the two threads must not both do.
  Mix_Init(MIX_INIT_OGG);
  decoder = std::jthread([jobs = std::move(jobs)](const std::stop_token& stop) mutable {
    for (auto& [encoded, promise] : jobs) {
      const LoadingJob turn;
      if (stop.stop_requested()) break;
      promise.set_value(Decode(encoded));
    }
    SDL_TLSCleanup();  // the error text that a failed decode left for this thread
  });
}

}  // namespace engine
