#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

class IAutoPlayAgent;
class PlayingAgent;

ENGINE_ENUM(AgentType, Aggressive, Whale, Professional, SemiPro);

// Runs one agent at a time. Starting one stops the one before.
class AutoPlayManager : public engine::Component {
 public:
  static inline engine::Ref<AutoPlayManager> Instance;

  // TODO(tools): when a level is built, start Aggressive after 4 s for the whole-game bot.
  // TODO(tools): show the debug panel's start buttons or its stop button.

  // These two win the level outright when they are down to the last move.
  void StartAggressive();
  void StartWhale();
  void StartProfessional() { Start(AgentType::Professional); }
  void StartSemiPro() { Start(AgentType::SemiPro); }
  // Without an onAboutToLose the agent really wins or loses.
  void Start(AgentType type, engine::Action<> onAboutToLose = nullptr);

  void Terminate();
  void Clear() { Terminate(); }
  engine::Ref<PlayingAgent> AgentOf(AgentType type) const;
  bool IsPlaying() const { return static_cast<bool>(activeAgent); }

 private:
  void OnAwake() override { Instance = this; }

  engine::Ref<IAutoPlayAgent> activeAgent;
};

}  // namespace Match3
