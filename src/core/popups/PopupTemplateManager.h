#pragma once

#include "core/managers/BaseService.h"
#include "engine/content/Template.h"

namespace quimbrell {

// Finds and caches the built-in templates of popups. A name without a template is remembered as such.
class PopupTemplateManager : public BaseService {
 public:
  static constexpr char Path[] = "Popups/";

  std::shared_ptr<engine::Template> GetTemplate(const std::string& name);
  // Warms the cache in a later frame.
  void LoadTemplateAsync(const std::string& name);
  std::shared_ptr<engine::Template> GetBackgroundBlockerTemplate() const { return _blocker; }
  void ListLoadedPopups() const;

  void Dispose() override;

 private:
  engine::Routine InitializeManager() override;
  void OnActiveSceneChanged(const std::string& previous, const std::string& next);
  void PreloadMainScenePopups();
  static std::string PathOf(const std::string& name) { return Path + name; }

  std::map<std::string, std::shared_ptr<engine::Template>> _loadedPopups;
  std::set<std::string> _activeLoadings;
  std::shared_ptr<engine::Template> _blocker;
};

}  // namespace quimbrell
