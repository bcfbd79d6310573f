#include "tools/autoplay/AutoPlayManager.h"

#include "engine/Engine.h"
#include "match3/rules/state/StateManager.h"
#include "tools/autoplay/Agents.h"

namespace Match3 {
namespace {

void WinOutright() { StateManager::Instance->DebugEnd(); }

}  // namespace

ENGINE_COMPONENT(AutoPlayManager);

void AutoPlayManager::StartAggressive() { Start(AgentType::Aggressive, WinOutright); }

void AutoPlayManager::StartWhale() { Start(AgentType::Whale, WinOutright); }

void AutoPlayManager::Start(AgentType type, engine::Action<> onAboutToLose) {
  Terminate();
  activeAgent = AgentOf(type);
  activeAgent->StartPlay([this] { Terminate(); }, std::move(onAboutToLose));
}

void AutoPlayManager::Terminate() {
  if (const auto agent = std::exchange(activeAgent, nullptr)) agent->Terminate();
}

engine::Ref<PlayingAgent> AutoPlayManager::AgentOf(AgentType type) const {
  if (type == AgentType::Aggressive) return node->GetOrAdd<AggressiveAgent>();
  if (type == AgentType::Whale) return node->GetOrAdd<WhaleAgent>();
  if (type == AgentType::Professional) return node->GetOrAdd<ProfessionalAgent>();
  return node->GetOrAdd<SemiProAgent>();
}

}  // namespace Match3
