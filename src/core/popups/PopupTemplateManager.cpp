/*
 * Caches popup templates by name and warms that cache asynchronously, so that a later request need
 * not load. A finished asynchronous load starts a coroutine that also builds the templates the
 * popup names, one a frame. Leaving either of two scenes empties the popup cache and raises a
 * counter that stops those coroutines, while the templates built for them stay held.
 */
#include "core/popups/PopupTemplateManager.h"

#include "engine/Engine.h"
#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"

namespace quimbrell {

using engine::Template;

engine::Routine PopupTemplateManager::InitializeManager() {
  _blocker = engine::Assets::Load<Template>(PathOf("BackgroundBlocker"));
  PreloadMainScenePopups();
  engine::Scenes::ActiveChanged().Subscribe(this, &PopupTemplateManager::OnActiveSceneChanged);
  SetManagerReady();
  co_return;
}

void PopupTemplateManager::Dispose() {
  engine::Scenes::ActiveChanged().Unsubscribe(this);
  BaseService::Dispose();
}

std::shared_ptr<Template> PopupTemplateManager::GetTemplate(const std::string& name) {
  // A failed load leaves a null entry, so the same name is not looked up again until the cache is
  // cleared.
  const auto [entry, isNew] = _loadedPopups.try_emplace(name);
  if (isNew) entry->second = engine::Assets::Load<Template>(PathOf(name));
  return entry->second;
}

void PopupTemplateManager::LoadTemplateAsync(const std::string& name) {
  if (_loadedPopups.contains(name) || !_activeLoadings.insert(name).second) return;

  engine::PackedContent::FindAsync<Template>(PathOf(name), this,
                                             [this, name](std::shared_ptr<Template> found) {
                                               _activeLoadings.erase(name);
                                               // This must come before the move below, which leaves
                                               // `found` empty.
                                               if (found)
                                                 engine::Run(this, BuildNamedAhead(found, _scenesChanged));
                                               _loadedPopups[name] = std::move(found);
                                             });
}

engine::Routine PopupTemplateManager::BuildNamedAhead(std::shared_ptr<Template> popup, int scene) {
  engine::Bundle& builtIn = engine::PackedContent::MountBuiltIn();
  std::deque<std::string> named;
  const auto add = [&](const Template& original) {
    for (std::string& more : builtIn.TemplatesNamedBy(original.root)) {
      if (std::ranges::find(named, more) == named.end()) named.push_back(std::move(more));
    }
  };
  add(*popup);
  // The coroutine lives for many frames, and its own reference would keep the template alive after
  // the cache let go of it.
  popup.reset();
  // And what those held name that a scene's change left unbuilt.
  for (const std::shared_ptr<Template>& held : _namedByPopups) add(*held);
  while (!named.empty()) {
    co_await engine::NextFrame();
    // Names still waiting are dropped here; the next run finds them again through the held
    // templates.
    if (scene != _scenesChanged) co_return;
    const std::string name = std::move(named.front());
    named.pop_front();
    std::shared_ptr<Template> built = builtIn.Load<Template>(name);
    // Skipping what is already held also keeps templates that name each other from being queued
    // forever.
    if (!built || std::ranges::find(_namedByPopups, built) != _namedByPopups.end()) continue;
    add(*built);
    _namedByPopups.push_back(std::move(built));
  }
}

void PopupTemplateManager::ListLoadedPopups() const {
  std::string text = "Loaded popup templates:";
  for (const auto& [name, original] : _loadedPopups) text += name + '\n';
  engine::Log::Info(text);
}

void PopupTemplateManager::OnActiveSceneChanged(const std::string& previous, const std::string& next) {
  if (previous == "MainScene" || previous == "Match3Scene") {
    // Clearing comes before the preload below, which would otherwise find its names cached and do
    // nothing.
    _loadedPopups.clear();
    ++_scenesChanged;
  }
  if (next == "MainScene") PreloadMainScenePopups();
}

void PopupTemplateManager::PreloadMainScenePopups() {
  LoadTemplateAsync("LevelEnterPopup");
  LoadTemplateAsync("TasksPopup");
}

}  // namespace quimbrell
