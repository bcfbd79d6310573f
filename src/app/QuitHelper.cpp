#include "app/QuitHelper.h"

#include "app/SceneFlow.h"
#include "backend/sdk/RoutineManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/animation/Tween.h"
#include "engine/injection/Context.h"
#include "engine/net/Http.h"

namespace quimbrell {

namespace {

bool isQuitting = false;

[[maybe_unused]] const bool isHooked = (engine::Loop::On(engine::Phase::Shutdown)
                                            .Subscribe(engine::Owner::Forever(), [] { isQuitting = false; }),
                                        true);

}  // namespace

void QuitHelper::RestartGame(const std::string& source) {
  engine::Log::Info(source + " is triggering RestartGame");
  engine::Http::AbortAll();
  engine::ProjectContext::Destroy();
  NimbCore::RoutineManager::Instance()->node->DestroyNow();
  // Whatever the old scenes set moving would otherwise still call back into them until they are freed.
  engine::tween::KillAll();
  // This drops the loads and unloads that the old run had asked for, and their callbacks with them.
  engine::Scenes::Load(SceneNames::Welcome);
}

void QuitHelper::QuitGame(const std::string& source) {
  if (std::exchange(isQuitting, true)) return;
  engine::Scenes::Load(SceneNames::Quit)->completed.Subscribe(engine::Owner::Forever(), [source] {
    TriggerQuit(source);
  });
}

void QuitHelper::TriggerQuit(const std::string& source) {
  engine::Log::Info(source + " is triggering Application.Quit()");
  engine::Application::Quit();
}

}  // namespace quimbrell
