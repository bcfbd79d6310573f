#pragma once

#include "core/managers/BaseManager.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace quimbrell {

class DataManager;
class SoundAssetCollection;
struct SoundAsset;

struct SoundToggleSignal {
  bool IsSoundOn = false;
};

struct MusicToggleSignal {
  bool IsMusicOn = false;
};

// Plays the sounds of the catalogue by id, and keeps the player's two switches. Whatever loops is music.
// It also plays the `sound` of every button and toggle that is tapped.
class SoundManager : public BaseManager {
 public:
  static constexpr char SoundAssetCollectionName[] = "Sounds";
  static constexpr char SoundBundleName[] = "sounds";

  void PlaySound(std::string_view id, bool isLooped = false);  // warns of an unknown id
  void PlaySound(const SoundAsset* sound, bool isLooped = false);
  void PlaySoundIfExists(std::string_view id, bool isLooped = false);
  void PlaySoundWithMessage(std::string_view id);  // silent until the manager is ready
  bool IsPlaying(std::string_view id) const;
  const SoundAsset* GetSoundAsset(std::string_view id) const;

  void StopSound(std::string_view id);
  void StopAllLoopingSounds() { Release(true); }
  void StopAllNonLoopingSounds() { Release(false); }
  void StopAllAudioSources(bool unloadClip = false);
  void UnloadAllAudioClips() { StopAllAudioSources(true); }

  // Setting a switch announces and saves it, changed or not. Music that is off plays on, muted.
  bool SoundEnable() const { return _soundEnable; }
  void SetSoundEnable(bool enable);
  bool MusicEnable() const { return _musicEnable; }
  void SetMusicEnable(bool enable);

 private:
  engine::Routine PreloadAssets() override;
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  void Play(std::shared_ptr<engine::AudioClip> clip, bool isLooped);
  engine::Ref<engine::AudioSource> TakeSource();
  engine::Ref<engine::AudioSource> AddSource();
  std::vector<engine::Ref<engine::AudioSource>> SourcesHolding(std::string_view id) const;
  void Release(bool looping);

  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  std::shared_ptr<SoundAssetCollection> soundAssetCollection;
  std::vector<engine::Ref<engine::AudioSource>> audioPlaySources;  // grows when all are busy
  bool _soundEnable = false;
  bool _musicEnable = false;
};

}  // namespace quimbrell
