#include "core/popups/PopupManager.h"

#include "core/extensions/JoxListExtensions.h"
#include "core/popups/BackgroundBlocker.h"
#include "core/popups/PopupTemplateManager.h"
#include "engine/Engine.h"
#include "engine/content/PackedContent.h"
#include "engine/content/Template.h"
#include "engine/ui/Canvas.h"

namespace quimbrell {

using engine::Node;
using engine::Ref;

bool PopupManager::CanInitialize() const { return templates->IsReady(); }

engine::Routine PopupManager::InitializeManager() {
  UpdatePopupCanvas();
  SetManagerReady();
  co_return;
}

PopupRequest PopupManager::Named(std::string_view name, PopupRequest data) {
  if (data->Name.empty()) data->Name = name;
  if (data->PopupTemplateName.empty()) data->PopupTemplateName = data->Name;
  return data;
}

Ref<BasePopup> PopupManager::Show(PopupRequest data) {
  if (const Ref<BasePopup> open = FindActive(data->Name)) {
    engine::Log::Error("Popup already open. ->" + data->Name);
    return open;
  }

  const Ref<BasePopup> popup = Create(data);
  _activePopups.push_back(popup);
  currentPopup = popup;
  popup->PlayShowAnimation(nullptr);
  SetBlocker();
  return popup;
}

Ref<BasePopup> PopupManager::Create(const PopupRequest& data) {
  const auto original = templates->GetTemplate(data->PopupTemplateName);
  if (!original) throw engine::Error("There is no popup template \"{}\"", data->PopupTemplateName);
  if (!DefaultContainer()) throw engine::Error("There is no popup container to show {} in", data->Name);

  // It wakes only once it has its request; one built ahead comes last in the container, as a new one would.
  Ref<BasePopup> popup;
  if (const auto ahead = builtAhead.find(data->PopupTemplateName); ahead != builtAhead.end()) {
    popup = ahead->second;
    builtAhead.erase(ahead);
  }
  if (popup && popup->node->Parent() == DefaultContainer()) {
    popup->node->SetAsLastSibling();
  } else {
    const Ref<Node> instance = engine::InstantiateInactive(original, DefaultContainer());
    popup = instance->Get<BasePopup>();
    if (!popup) {
      instance->DestroyNow();
      throw engine::Error("The template \"{}\" is not a popup", data->PopupTemplateName);
    }
  }
  const Ref<Node> instance = popup->node;
  popup->Data = data;
  instance->name = data->Name;
  // Over a popup on a canvas of its own, as the developer menu is above the story's dialogs, it goes on one
  // of the same order, or it would be drawn and touched under the popup it was shown over. One that is
  // leaving is not shown over.
  const Ref<BasePopup> under = _activePopups.empty() ? nullptr : _activePopups.back();
  if (const Ref<engine::Canvas> layer = OwnCanvas(under); layer && !instance->Get<engine::Canvas>()) {
    instance->Add<engine::Canvas>()->sorting = layer->sorting;
  }
  instance->SetActive(true);
  return popup;
}

Ref<BasePopup> PopupManager::BuildAhead(const std::string& templateName) {
  if (const Ref<BasePopup> ahead = builtAhead[templateName];
      ahead && ahead->node->Parent() == DefaultContainer())
    return ahead;
  builtAhead.erase(templateName);
  const auto original = templates->GetTemplate(templateName);
  if (!original || !DefaultContainer()) return nullptr;
  const Ref<Node> instance = engine::InstantiateInactive(original, DefaultContainer());
  const Ref<BasePopup> popup = instance->Get<BasePopup>();
  if (!popup) {
    instance->DestroyNow();
    return nullptr;
  }
  // Not to be found by its name until it is shown.
  instance->name = templateName + " (built ahead)";
  return builtAhead[templateName] = popup;
}

bool PopupManager::IsReadAhead(const std::string& templateName) {
  return engine::PackedContent::ReadAheadWithNamed(engine::TypeName<engine::Template>(),
                                                   PopupTemplateManager::Path + templateName);
}

bool PopupManager::IsBuiltAhead(const std::string& templateName) {
  const auto ahead = builtAhead.find(templateName);
  return ahead != builtAhead.end() && ahead->second && ahead->second->node->Parent() == DefaultContainer();
}

void PopupManager::Queue(PopupRequest data) {
  if (!_queueLock.IsOpen() || !_popupQueue.empty()) Preload(data->PopupTemplateName);

  const auto priority = [](const PopupRequest& request) { return request->QueuePriority; };
  _popupQueue.insert(std::ranges::lower_bound(_popupQueue, data->QueuePriority, {}, priority), data);
  ProcessQueue();
}

// A scene on its way out may let its holds go after its canvas has gone: what is queued then waits for the
// next scene's.
void PopupManager::ProcessQueue() {
  if (!_activePopups.empty() || _popupQueue.empty() || !_queueLock.IsOpen() || !DefaultContainer()) return;
  Show(PopAt(_popupQueue, _popupQueue.size() - 1));
}

void PopupManager::RemoveQueueLock(const std::string& key) {
  _queueLock.RemoveLock(key);
  ProcessQueue();
}

void PopupManager::Hide(Ref<BasePopup> popup) {
  if (!popup || popup->IsClosing()) return engine::Log::Error("Popup is not visible.");

  popup->OnClose();
  std::erase(_activePopups, popup);
  popup->PlayHideAnimation(engine::Guard(this, [this, popup] { CompleteHide(popup); }));
}

void PopupManager::HideActivePopup() {
  if (IsAnyPopupOpen()) Hide(currentPopup);
}

void PopupManager::CompleteHide(Ref<BasePopup> popup) {
  if (popup) {
    popup->node->SetParent(nullptr);
    popup->node->Destroy();
  }
  if (_activePopups.empty()) {
    DestroyBlocker();
  } else {
    currentPopup = _activePopups.back();
    SetBlocker();
  }
  ProcessQueue();
}

void PopupManager::RestoreState() {
  std::erase_if(_activePopups, [](Ref<BasePopup> popup) { return !popup || popup->IsClosing(); });
  if (_activePopups.empty()) return DestroyBlocker();

  currentPopup = _activePopups.back();
  if (_blocker) PutBlockerBehindCurrent();
}

Ref<BasePopup> PopupManager::FindActive(std::string_view name) const {
  const auto found = std::ranges::find_if(
      _activePopups, [name](Ref<BasePopup> popup) { return popup && popup->node->name == name; });
  return found == _activePopups.end() ? nullptr : *found;
}

bool PopupManager::IsQueued(std::string_view name) const {
  return std::ranges::any_of(_popupQueue, [name](const PopupRequest& data) { return data->Name == name; });
}

void PopupManager::Preload(std::string_view templateName) {
  templates->LoadTemplateAsync(std::string(templateName));
}

Ref<Node> PopupManager::DefaultCanvas() {
  if (!_defaultCanvas) _defaultCanvas = engine::Scenes::FindNode(DefaultCanvasName);
  return _defaultCanvas;
}

Ref<Node> PopupManager::DefaultContainer() {
  if (!_defaultPopupContainer && DefaultCanvas()) {
    _defaultPopupContainer = _defaultCanvas->Find(DefaultContainerName);
  }
  return _defaultPopupContainer;
}

void PopupManager::UpdatePopupCanvas(bool isForce) {
  if (isForce) _defaultCanvas = _defaultPopupContainer = nullptr;
  if (!DefaultCanvas()) engine::Log::Error("Cannot find popup canvas");
  if (!DefaultContainer()) engine::Log::Error("Cannot find popup container");
}

Ref<engine::Canvas> PopupManager::OwnCanvas(Ref<BasePopup> popup) {
  return popup ? popup->node->Get<engine::Canvas>() : nullptr;
}

void PopupManager::SetBlocker() {
  if (!_blocker) MakeBlocker();
  PutBlockerBehindCurrent();
}

void PopupManager::MakeBlocker() {
  _blocker = engine::Instantiate<BackgroundBlocker>(templates->GetBackgroundBlockerTemplate(),
                                                    currentPopup->node->Parent());
  _blocker->Init(this);
}

// By the popup's own place, since others that are still closing may lie above or below it; and behind a popup
// on a canvas of its own, on a canvas of the same order, so that nothing drawn between the two layers lies
// over the dimming or takes the touches that it passes on.
void PopupManager::PutBlockerBehindCurrent() {
  const Ref<engine::Canvas> layer = OwnCanvas(currentPopup);
  if (bool(_blocker->node->Get<engine::Canvas>()) != bool(layer)) {
    const bool visible = _blocker->IsVisible();
    DestroyBlocker();
    MakeBlocker();
    if (!visible) _blocker->SetInvisible();
    if (layer) _blocker->node->Add<engine::Canvas>();
  }
  if (layer) _blocker->node->Get<engine::Canvas>()->sorting = layer->sorting;
  _blocker->node->SetAsLastSibling();
  _blocker->node->SetSiblingIndex(currentPopup->node->SiblingIndex());
}

// Hidden at once, or it would be drawn for one more frame together with the next popup's, and flash dark.
void PopupManager::DestroyBlocker() {
  const auto blocker = std::exchange(_blocker, nullptr);
  if (!blocker) return;
  blocker->node->SetActive(false);
  blocker->node->Destroy();
}

void PopupManager::OnPointerDownToBlocker() {
  if (currentPopup) currentPopup->OnOutsideClick();
}

void PopupManager::SetBlockerInvisible() {
  if (_blocker) _blocker->SetInvisible();
}

void PopupManager::SetBlockerVisible() {
  if (_blocker) _blocker->SetVisible();
}

}  // namespace quimbrell
