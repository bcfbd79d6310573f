#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/popups/BasePopup.h"
#include "core/popups/BaseTab.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace quimbrell {

class TasksTab;

// Opens the tasks popup on a tab: "TasksTab", "InboxTab", "FriendsTab" or "AssetTab".
//
//   popups->Show<TasksPopup>(TasksPopupData("TasksTab"));
struct TasksPopupData : PopupData {
  static constexpr char PopupName[] = "TasksPopup";

  explicit TasksPopupData(std::string startFrom = "TasksTab", std::optional<int> unlockFoodId = {},
                          engine::Action<> callback = nullptr)
      : PopupData(PopupName, PopupName, defaultPriority, std::move(callback)),
        StartFrom(std::move(startFrom)),
        UnlockFoodId(unlockFoodId) {}

  std::string StartFrom;
  std::optional<int> UnlockFoodId;  // a food whose unlock the cookbook shows
};

// The story's tasks of the episode, and the pages beside them. It takes no input while a task is being
// paid or while its opening routine runs.
class TasksPopup : public PopupOf<TasksPopupData> {
 public:
  void Fields(engine::Archive& a) override;

  void SetInteraction(bool value);
  bool IsReady() const;  // taking input
  bool IsInteractable() const { return _interactable; }
  bool DoRandomTask();
  void ShowTab(engine::Ref<BaseTab> tab, bool active);
  engine::Ref<BaseTab> CurrentTab() const { return _currentTab; }

  void PlayShowAnimation(engine::Action<> callback) override;
  void OnEscapePressed() override;
  void OnClose() override;
  void OnOutsideClick() override {}

  bool EnterAnimationFinished = false;
  engine::Ref<engine::Button> CloseButton;
  std::vector<engine::Ref<BaseTab>> Tabs;

 private:
  void OnStart() override;

  engine::Ref<BaseTab> _currentTab;
  bool _started = false;
  bool _interactable = true;
};

}  // namespace quimbrell
