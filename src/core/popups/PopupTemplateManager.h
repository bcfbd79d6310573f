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
  // The templates that a popup's names, as its tabs name the rows that they fill it with, and those that
  // these name in turn, built one a frame while the scene that preloaded the popup stays, and then held for
  // the run, so that each is read from the content's file once: the tasks popup's tabs built theirs in the
  // frame of the tap that opened it, 21 ms of a 41.7 ms frame on a busy machine whose disk had to read them
  // again. They are small, and the same from one scene to the next.
  engine::Routine BuildNamedAhead(std::shared_ptr<engine::Template> popup, int scene);
  static std::string PathOf(const std::string& name) { return Path + name; }

  std::map<std::string, std::shared_ptr<engine::Template>> _loadedPopups;
  std::vector<std::shared_ptr<engine::Template>> _namedByPopups;
  int _scenesChanged = 0;  // of those that let go of the popups' templates
  std::set<std::string> _activeLoadings;
  std::shared_ptr<engine::Template> _blocker;
};

}  // namespace quimbrell
