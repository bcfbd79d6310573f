#pragma once

#include "engine/scene/Node.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class CutsceneManager;
class PopupManager;
class SoundManager;

// Fired on entering skin selection mode and on leaving it.
struct SkinSelectionSignal {
  bool IsInSelectionMode = false;
  bool IsCutscenePlaying = false;  // a cutscene was running at that moment
};

// Whether the player is choosing a skin. Meanwhile popups wait in their queue (lock "SkinSelection").
class SkinSelectionHelper : public engine::Component {
 public:
  static constexpr char QueueLock[] = "SkinSelection";

  void EnterSelection();
  void ExitSelection();
  bool IsInSelection() const { return _isInSelectionMode; }

 private:
  bool IsCutsceneRunning();

  engine::Inject<engine::SignalBus> _signalBus;
  engine::Inject<SoundManager> _soundManager;
  engine::InjectOptional<CutsceneManager> _cutsceneManager;
  engine::Inject<PopupManager> _popupManager;
  bool _isInSelectionMode = false;
};

}  // namespace quimbrell
