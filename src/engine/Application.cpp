#include "engine/Application.h"

#include "engine/Loop.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

struct State {
  bool isPaused = false;
  bool isFocused = true;
  bool isQuitting = false;
} state;

[[maybe_unused]] const bool isHooked =
    (Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { state = {}; }), true);

template <class... Args>
void Broadcast(void (Component::*callback)(Args...), std::string_view name, Args... args) {
  for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
    if (component && component->node->IsActive()) Lifecycle::Call(*component, callback, name, args...);
  }
}

}  // namespace

std::string_view Application::Version() { return APPLICATION_VERSION; }

void Application::SetPaused(bool paused) {
  if (std::exchange(state.isPaused, paused) == paused) return;
  Broadcast(&Component::OnApplicationPause, "OnApplicationPause", paused);
  PauseChanged().FireProtected(paused);
  if (paused) File::AwaitWrites();  // the system may end an application in the background without a word
}

void Application::SetFocused(bool focused) {
  if (std::exchange(state.isFocused, focused) == focused) return;
  Broadcast(&Component::OnApplicationFocus, "OnApplicationFocus", focused);
}

void Application::ReportLowMemory() { LowMemory().FireProtected(); }

bool Application::IsPaused() { return state.isPaused; }

void Application::Quit() { state.isQuitting = true; }

bool Application::IsQuitting() { return state.isQuitting; }

void Application::Close() {
  Quit();
  SetPaused(true);
  Broadcast(&Component::OnApplicationQuit, "OnApplicationQuit");
  Loop::Shutdown();
  File::AwaitWrites();
}

Event<bool>& Application::PauseChanged() {
  static Event<bool> event;
  return event;
}

Event<>& Application::LowMemory() {
  static Event<> event;
  return event;
}

}  // namespace engine
