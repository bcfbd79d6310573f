#include "tools/autoplay/AutoPlayManager.h"

#include "engine/Engine.h"
#include "match3/model/level/LevelLife.h"
#include "match3/rules/state/StateManager.h"
#include "tools/autoplay/Agents.h"
#include "tools/autoplay/AutoPlayer.h"

namespace Match3 {
namespace {

void WinOutright() { StateManager::Instance->DebugEnd(); }

}  // namespace

ENGINE_COMPONENT(AutoPlayManager);

void AutoPlayManager::Fields(engine::Archive& a) {
  a("startButtons", startButtons);
  a("terminateButton", terminateButton);
}

void AutoPlayManager::OnAwake() {
  Instance = this;
  aggressiveAgent = node->GetOrAdd<AggressiveAgent>();
  whaleAgent = node->GetOrAdd<WhaleAgent>();
  professionalAgent = node->GetOrAdd<ProfessionalAgent>();
  semiProAgent = node->GetOrAdd<SemiProAgent>();
  BecomeIdle();
}

void AutoPlayManager::BecomeIdle() {
  idleAgent = std::make_unique<NullAgent>();
  activeAgent = engine::Ref<IAutoPlayAgent>(idleAgent.get(), idleAgent.get());
}

// Also false when the active agent's object is gone, since the reference then tests as empty.
bool AutoPlayManager::IsPlaying() const { return activeAgent && !activeAgent.As<NullAgent>(); }

// The wait ends with the level, so a level built meanwhile starts its own.
void AutoPlayManager::Init() {
  if (quimbrell::AutoPlayer::RunWithMatch3) engine::Run(LevelLife::Owner(), StartAfterIntro());
}

engine::Routine AutoPlayManager::StartAfterIntro() {
  co_await engine::Seconds(4);
  StartAggressive();
}

void AutoPlayManager::ShowButtons(bool isPlaying) {
  if (startButtons) startButtons->SetActive(!isPlaying);
  if (terminateButton) terminateButton->SetActive(isPlaying);
}

void AutoPlayManager::StartAggressive() { Start(AgentType::Aggressive, WinOutright); }

void AutoPlayManager::StartWhale() { Start(AgentType::Whale, WinOutright); }

void AutoPlayManager::Start(AgentType type, engine::Action<> onAboutToLose) {
  // Has to come first: it hides the stop button and puts the idle agent in activeAgent, which
  // would undo the lines below.
  Terminate();
  ShowButtons(true);
  // Set before StartPlay, so that a completion fired at once stops this agent and the idle one
  // stays in place.
  activeAgent = AgentOf(type);
  activeAgent->StartPlay([this] { Terminate(); }, std::move(onAboutToLose));
}

// An agent whose object is gone already has nothing left to stop.
void AutoPlayManager::Terminate() {
  ShowButtons(false);
  if (activeAgent) activeAgent->Terminate();
  BecomeIdle();
}

// SemiPro is the fallback: a type added to the enum without a line here would play as SemiPro.
engine::Ref<PlayingAgent> AutoPlayManager::AgentOf(AgentType type) const {
  if (type == AgentType::Aggressive) return aggressiveAgent;
  if (type == AgentType::Whale) return whaleAgent;
  if (type == AgentType::Professional) return professionalAgent;
  return semiProAgent;
}

}  // namespace Match3
