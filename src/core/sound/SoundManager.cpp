/*
 * Turns sound ids into clips playing on a growing pool of audio sources, all added to the
 * manager's own node. A request looks up the catalogue entry, loads its clip from the bundle and,
 * once that arrives, plays it on the first idle source. The loop flag of a source decides which
 * switch governs it: one-shots are refused or stopped when sound is off, while loops are only
 * muted when music is off. Both switches are read from the player's data at start and written back
 * on every set.
 */
#include "core/sound/SoundManager.h"

#include "core/sound/SoundAssetCollection.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Selectable.h"

namespace quimbrell {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;

constexpr char logClass[] = "SoundManager";
constexpr int initialSources = 10;

void Unload(AudioSource& source) {
  // Dropping the clip also takes the source out of SourcesHolding, which stopping alone does not.
  source.Stop();
  source.clip = nullptr;
}

}  // namespace

engine::Routine SoundManager::PreloadAssets() {
  ReadCollection(SoundAssetCollectionName, soundAssetCollection);
  PrefetchAssetBundle(SoundBundleName, [](bool) {});
  co_await WaitForAssets();
}

// LoadData reads the stored switches during initialization, so the data manager has to be ready
// first.
bool SoundManager::CanInitialize() const { return BaseManager::CanInitialize() && dataManager->IsReady(); }

engine::Routine SoundManager::InitializeManager() {
  for (int i = 0; i < initialSources; ++i) AddSource();
  engine::Audio::SetPaused(false);
  engine::Audio::SetVolume(1);
  engine::Selectable::onActivated.Subscribe(
      this, [this](const engine::Selectable& control) { PlaySoundIfExists(control.sound); });
  LoadData();
  SetManagerReady();
  co_return;
}

void SoundManager::LoadData() {
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  // Without a record both switches stay false, and no signal is fired.
  if (!appInfo) return;

  // Read first, because setting one switch saves both.
  const bool isMusicOn = appInfo->MusicEnabled == 1;
  // With both stored as 1, this call saves sound as 1 but music as 0, because _musicEnable is
  // still false; the next call puts the 1 back.
  SetSoundEnable(appInfo->SoundEnabled == 1);
  SetMusicEnable(isMusicOn);
  LogManager::sendLogEvent("Sound/Music preferences are loaded", LogPriority::LOW, logClass, "LoadNimbData");
}

void SoundManager::SaveData(bool isImmediate) {
  const auto appInfo = dataManager->IsReady() ? dataManager->GetData<NimbAppInfoData>() : nullptr;
  if (!appInfo) return;

  // The switches are stored as numbers, true as 1, which is what LoadData compares with.
  appInfo->SoundEnabled = _soundEnable;
  appInfo->MusicEnabled = _musicEnable;
  dataManager->SetData(appInfo, isImmediate);
  LogManager::sendLogEvent("NimbData Saved For SoundManager", LogPriority::LOW, logClass, "SaveNimbData");
}

void SoundManager::SetSoundEnable(bool enable) {
  _soundEnable = enable;
  signalBus->Fire(SoundToggleSignal{enable});
  if (!enable) StopAllNonLoopingSounds();
  SaveData(false);
}

void SoundManager::SetMusicEnable(bool enable) {
  _musicEnable = enable;
  signalBus->Fire(MusicToggleSignal{enable});
  for (const Ref<AudioSource>& source : audioPlaySources) {
    // Only the volume changes, so music switched on again is heard from where it has got to, not
    // from its beginning.
    if (source->loop) source->SetVolume(enable ? 1 : 0);
  }
  SaveData(false);
}

const SoundAsset* SoundManager::GetSoundAsset(std::string_view id) const {
  return soundAssetCollection ? soundAssetCollection->Find(id) : nullptr;
}

void SoundManager::PlaySound(std::string_view id, bool isLooped) { PlaySound(GetSoundAsset(id), isLooped); }

void SoundManager::PlaySoundIfExists(std::string_view id, bool isLooped) {
  if (const SoundAsset* sound = GetSoundAsset(id)) PlaySound(sound, isLooped);
}

void SoundManager::PlaySoundWithMessage(std::string_view id) {
  if (IsReady() && soundAssetCollection) PlaySound(id);
}

void SoundManager::PlaySound(const SoundAsset* sound, bool isLooped) {
  if (!sound) {
    return LogManager::sendLogWarningEvent("Provided SoundAsset is null", LogPriority::LOW, logClass,
                                           "PlaySound");
  }
  // Loops pass even with sound off, since they answer to the music switch, which Play applies.
  if (!isLooped && !_soundEnable) return;

  const std::string& name = sound->assetName;
  // The name is captured by copy, so the callback does not depend on the catalogue entry still
  // being there when the clip arrives.
  LoadAsset<AudioClip>(SoundBundleName, name, [this, name, isLooped](std::shared_ptr<AudioClip> clip) {
    if (clip) return Play(std::move(clip), isLooped);
    LogManager::sendLogErrorEvent("Couldn't load sound: " + name, LogPriority::LOW, logClass, "PlaySound");
  });
}

void SoundManager::Play(std::shared_ptr<AudioClip> clip, bool isLooped) {
  const Ref<AudioSource> source = TakeSource();
  source->loop = isLooped;
  source->clip = std::move(clip);
  // A loop started with music off gets volume 0 and still plays, so SetMusicEnable can make it
  // heard later. The volume is set each time because a reused source may still be at 0 from a
  // muted loop.
  source->SetVolume(isLooped && !_musicEnable ? 0 : 1);
  source->Play();
}

Ref<AudioSource> SoundManager::TakeSource() {
  // A source that has finished or was stopped counts as idle even if it still holds a clip, which
  // Play then replaces.
  const auto idle = std::ranges::find_if_not(audioPlaySources, &AudioSource::IsPlaying);
  return idle == audioPlaySources.end() ? AddSource() : *idle;
}

Ref<AudioSource> SoundManager::AddSource() { return audioPlaySources.emplace_back(node->Add<AudioSource>()); }

std::vector<Ref<AudioSource>> SoundManager::SourcesHolding(std::string_view id) const {
  const SoundAsset* sound = GetSoundAsset(id);
  std::vector<Ref<AudioSource>> holders;
  for (const Ref<AudioSource>& source : audioPlaySources) {
    // Matching goes by clip name, so ids that share an asset also share their sources. A source
    // that has stopped but kept its clip is included, which is why IsPlaying asks the source as
    // well. An unknown id gives an empty list.
    if (sound && source->clip && source->clip->name == sound->assetName) holders.push_back(source);
  }
  return holders;
}

bool SoundManager::IsPlaying(std::string_view id) const {
  const auto holders = SourcesHolding(id);
  return !holders.empty() && holders.front()->IsPlaying();
}

void SoundManager::StopSound(std::string_view id) {
  for (const Ref<AudioSource>& source : SourcesHolding(id)) source->Stop();
}

void SoundManager::StopAllAudioSources(bool unloadClip) {
  for (const Ref<AudioSource>& source : audioPlaySources) unloadClip ? Unload(*source) : source->Stop();
}

void SoundManager::Release(bool looping) {
  for (const Ref<AudioSource>& source : audioPlaySources) {
    // Idle sources with the same flag lose their clips too, not just those that are playing.
    if (source->loop == looping) Unload(*source);
  }
}

}  // namespace quimbrell
