#include "core/popups/PopupTemplateManager.h"

#include "engine/Engine.h"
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
  const auto [entry, isNew] = _loadedPopups.try_emplace(name);
  if (isNew) entry->second = engine::Assets::Load<Template>(PathOf(name));
  return entry->second;
}

void PopupTemplateManager::LoadTemplateAsync(const std::string& name) {
  if (_loadedPopups.contains(name) || !_activeLoadings.insert(name).second) return;

  engine::PackedContent::FindAsync<Template>(PathOf(name), this,
                                             [this, name](std::shared_ptr<Template> found) {
                                               _activeLoadings.erase(name);
                                               _loadedPopups[name] = std::move(found);
                                             });
}

void PopupTemplateManager::ListLoadedPopups() const {
  std::string text = "Loaded popup templates:";
  for (const auto& [name, original] : _loadedPopups) text += name + '\n';
  engine::Log::Info(text);
}

void PopupTemplateManager::OnActiveSceneChanged(const std::string& previous, const std::string& next) {
  if (previous == "MainScene" || previous == "Match3Scene") _loadedPopups.clear();
  if (next == "MainScene") PreloadMainScenePopups();
}

void PopupTemplateManager::PreloadMainScenePopups() {
  LoadTemplateAsync("LevelEnterPopup");
  LoadTemplateAsync("TasksPopup");
}

}  // namespace quimbrell
