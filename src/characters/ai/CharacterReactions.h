#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class Character;
class CharacterAI;
class MapItemVisualController;
struct DialogSignal;
struct SkinSelectionSignal;
struct SpeechSignal;

// A character shows "..." over its head while it is the one speaking in a dialog.
class CharacterAnimateOnDialog : public engine::Component {
 public:
  bool IsSpeaking() const { return speaking; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSpeech(const SpeechSignal& signal);
  void OnDialog(const DialogSignal& signal);
  void StopSpeaking();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<Character> character;
  std::string _id;
  bool speaking = false;
};

// The main character answers the phone while a phone speech of a dialog runs, whoever speaks.
class CharacterPhoneCallOnDialog : public engine::Component {
 public:
  void SetPhoneState(bool active);
  bool IsAnimating() const { return animating; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSpeech(const SpeechSignal& signal);
  void OnDialog(const DialogSignal& signal);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<Character> character;
  bool animating = false;
};

// A seated character steps out of sight while the player chooses a new look for a map item, and takes a
// seat of the item's new look if its own went with the old one.
class CharacterSaveChairOnSkinSelection : public engine::Component {
 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSkinSelection(const SkinSelectionSignal& signal);

  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<Character> character;
  engine::Ref<CharacterAI> ai;
  engine::Ref<MapItemVisualController> itemVisual;
};

}  // namespace quimbrell
