#pragma once

#include "core/managers/BaseService.h"
#include "core/popups/BasePopup.h"
#include "core/utils/KeyCounter.h"

namespace engine {
class Canvas;
}

namespace quimbrell {

class BackgroundBlocker;
class PopupTemplateManager;

// Opens and closes popups, and keeps a dimming blocker behind the topmost one. A popup's name, and that of
// its template, is its class's unless the request says otherwise.
//
//   popups->Show<SettingsPopup>();
//   popups->Show<InfoPopup>({.Title = "ui.shop.title", .Message = "ui.shop.closed", .ShowCrossButton =
//   true}); popups->Queue<ComebackPopup>(1000, engine::Guard(this, [this] { Continue(); }));
class PopupManager : public BaseService {
 public:
  static constexpr char DefaultCanvasName[] = "MainCanvas";
  static constexpr char DefaultContainerName[] = "PopupContainer";

  // Opens it at once, on top. If one of that name is open, that one is returned instead.
  // Throws when the template or the container is missing.
  engine::Ref<BasePopup> Show(PopupRequest data);
  template <class T>
  engine::Ref<T> Show(typename T::DataType data = {}) {
    const engine::Ref<T> popup = Show(Named(engine::TypeName<T>(), std::move(data))).template As<T>();
    if (!popup) engine::ThrowEmptyRef(engine::TypeOf<T>());
    return popup;
  }
  template <class T, class... Parameters>
  engine::Ref<T> Show(engine::Action<> callback, Parameters... parameters) {
    return Show<T>(Compose<T>(std::move(callback), {std::any(std::move(parameters))...}));
  }

  // Opens it when no popup is open, no lock is held and a scene has the container: the highest priority
  // first, equals in turn.
  void Queue(PopupRequest data);
  template <class T>
  void Queue(typename T::DataType data = {}) {
    Queue(Named(engine::TypeName<T>(), std::move(data)));
  }
  template <class T>
  void Queue(int priority, typename T::DataType data = {}) {
    data.QueuePriority = priority;
    Queue<T>(std::move(data));
  }
  template <class T, class... Parameters>
  void Queue(int priority, engine::Action<> callback, Parameters... parameters) {
    Queue<T>(priority, Compose<T>(std::move(callback), {std::any(std::move(parameters))...}));
  }
  void ProcessQueue();
  void ClearQueue() { _popupQueue.clear(); }
  void AddQueueLock(const std::string& key) { _queueLock.AddLock(key); }
  void RemoveQueueLock(const std::string& key);

  void Hide(engine::Ref<BasePopup> popup);
  void HideActivePopup();

  // The open ones, the topmost last; not those that are closing.
  const std::vector<engine::Ref<BasePopup>>& OpenPopups() const { return _activePopups; }
  // A closing popup stays current until its exit animation has ended.
  engine::Ref<BasePopup> CurrentPopup() const { return currentPopup; }
  bool IsAnyPopupOpen() const { return static_cast<bool>(currentPopup); }

  // These go by name, and do not see a closing popup. Only GetActivePopup needs T to be defined.
  template <class T>
  void Hide() {
    Hide(FindActive(engine::TypeName<T>()));
  }
  template <class T>
  bool IsOpen() const {
    return static_cast<bool>(FindActive(engine::TypeName<T>()));
  }
  template <class T>
  engine::Ref<T> GetActivePopup() const {
    return FindActive(engine::TypeName<T>()).template As<T>();
  }
  template <class T>
  bool IsInQueue() const {
    return IsQueued(engine::TypeName<T>());
  }
  template <class T>
  void EnsureLoaded() {
    Preload(engine::TypeName<T>());
  }
  // A popup built ahead, in frames before it is shown, asleep in the container: the next Show of its
  // template wakes this one where it would make a new one. Null when there is no container. The scene's end
  // takes it with the container.
  engine::Ref<BasePopup> BuildAhead(const std::string& templateName);
  template <class T>
  engine::Ref<T> BuildAhead() {
    return BuildAhead(std::string(engine::TypeName<T>())).template As<T>();
  }
  bool IsBuiltAhead(const std::string& templateName);
  // Whether building it ahead now would read nothing of the packed files in this frame: what it reads, with
  // all that it names, is read on the loading threads meanwhile, and a build ahead waits frames for that.
  static bool IsReadAhead(const std::string& templateName);

  // Popups live in the current scene; both are found again after a scene switch.
  engine::Ref<engine::Node> DefaultCanvas();
  engine::Ref<engine::Node> DefaultContainer();
  void UpdatePopupCanvas(bool isForce = false);
  // Forgets the popups that were destroyed without Hide.
  void RestoreState();

  void OnPointerDownToBlocker();
  void SetBlockerInvisible();
  void SetBlockerVisible();

 private:
  template <class T>
  static T::DataType Compose(engine::Action<> callback, std::vector<std::any> parameters) {
    typename T::DataType data{};
    data.Callback = std::move(callback);
    data.Parameters = std::move(parameters);
    return data;
  }
  static PopupRequest Named(std::string_view name, PopupRequest data);

  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Ref<BasePopup> FindActive(std::string_view name) const;
  bool IsQueued(std::string_view name) const;
  void Preload(std::string_view templateName);
  engine::Ref<BasePopup> Create(const PopupRequest& data);
  void CompleteHide(engine::Ref<BasePopup> popup);
  static engine::Ref<engine::Canvas> OwnCanvas(engine::Ref<BasePopup> popup);
  void SetBlocker();
  void MakeBlocker();
  void PutBlockerBehindCurrent();
  void DestroyBlocker();

  engine::Inject<PopupTemplateManager> templates;
  std::vector<engine::Ref<BasePopup>> _activePopups;  // the topmost last
  std::vector<PopupRequest> _popupQueue;              // the next one last
  KeyCounter _queueLock;
  engine::Ref<engine::Node> _defaultCanvas;
  engine::Ref<engine::Node> _defaultPopupContainer;
  engine::Ref<BackgroundBlocker> _blocker;
  engine::Ref<BasePopup> currentPopup;
  std::map<std::string, engine::Ref<BasePopup>, std::less<>> builtAhead;  // by template
};

}  // namespace quimbrell
