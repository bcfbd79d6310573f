#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace Match3 {

class AggressiveAgent;
class IAutoPlayAgent;
class NullAgent;
class PlayingAgent;
class ProfessionalAgent;
class SemiProAgent;
class WhaleAgent;

ENGINE_ENUM(AgentType, Aggressive, Whale, Professional, SemiPro);

// Runs one agent at a time. Starting one stops the one before.
class AutoPlayManager : public engine::Component {
 public:
  static inline engine::Ref<AutoPlayManager> Instance;

  void Fields(engine::Archive& a) override;
  // Each time a level is built: the whole-game bot's levels are played by Aggressive, 4 s in.
  void Init();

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
  bool IsPlaying() const;
  engine::Ref<IAutoPlayAgent> ActiveAgent() const { return activeAgent; }

 private:
  void OnAwake() override;
  void BecomeIdle();

  engine::Routine StartAfterIntro();
  void ShowButtons(bool isPlaying);

  engine::Ref<engine::Node> startButtons;  // of the debug panel
  engine::Ref<engine::Node> terminateButton;
  engine::Ref<AggressiveAgent> aggressiveAgent;  // all four on the manager's object
  engine::Ref<WhaleAgent> whaleAgent;
  engine::Ref<ProfessionalAgent> professionalAgent;
  engine::Ref<SemiProAgent> semiProAgent;
  std::unique_ptr<NullAgent> idleAgent;     // a fresh one after every stop
  engine::Ref<IAutoPlayAgent> activeAgent;  // the idle agent while none plays
};

}  // namespace Match3
