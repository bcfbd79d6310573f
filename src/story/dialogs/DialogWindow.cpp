#include "story/dialogs/DialogWindow.h"

#include <algorithm>

#include "core/localization/LocalizationManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/base/Log.h"
#include "engine/content/Template.h"
#include "engine/injection/Container.h"
#include "engine/records/Json.h"
#include "engine/scene/Scenes.h"
#include "social/names/NameEnterPopup.h"
#include "story/dialogs/DialogArea.h"
#include "story/dialogs/DialogElements.h"
#include "story/dialogs/SpeakerImage.h"

namespace quimbrell {

ENGINE_COMPONENT(DialogWindow);

namespace {
constexpr char canvasName[] = "DialogCanvas";
}  // namespace

void DialogWindow::Fields(engine::Archive& a) {
  a("Canvas", Canvas);
  a("Speech", Speech);
  a("RightBackground", RightBackground);
  a("BlockerUp", BlockerUp);
  a("BlockerDown", BlockerDown);
  a("DebugTitle", DebugTitle);
  a("NextButton", NextButton);
  a("speakers", speakers);
}

void DialogWindow::OnAwake() { EnsureSlots(); }

void DialogWindow::EnsureSlots() {
  Instance = this;
  if (!speakerDic.empty()) return;
  for (const auto& slot : speakers) {
    if (std::ranges::any_of(speakerDic, [&](const auto& entry) { return entry.first == slot->side; })) {
      throw engine::Error("Two slots of the dialog window stand at {}", engine::EnumName(slot->side));
    }
    speakerDic.emplace_back(slot->side, slot);
  }
}

void DialogWindow::Init(const quimbrell::Speech& speech, const std::string& dialogId,
                        std::function<void()> nextAction, std::function<void()> endAction) {
  EnsureSlots();
  node->SetActive(true);
  isClosing = false;
  const auto common = dataManager->GetData<NimbCommonData>();
  const Replacements names = NameReplacements(common.get());
  Speech->Fill(localization->GetLocalizedString(speech.text, names), speech.side);
  _textId = speech.TextId();
  _dialogId = dialogId;
  for (const auto& [slotSide, slot] : speakerDic) {
    const auto speaker = speech.speakers.find(slotSide);
    if (speaker == speech.speakers.end()) {
      slot->Hide();
      continue;
    }
    // For whoever writes dialogs: what each slot was given.
    engine::Log::Info(engine::ToJson(speech) + "|" + engine::ToJson(speaker->second));
    slot->Fill(speaker->second, speech.IsPhoneActive);
  }
  _mode = speech.side;
  _callback = std::move(nextAction);
  _endCallback = [this, endAction = std::move(endAction)] { CloseAll(endAction); };
  NextButton->node->SetActive(false);
  Show();
}

void DialogWindow::Show() {
  if (DebugTitle) DebugTitle->SetText(_dialogId);
  Speech->Enter([this] {
    // A skip while the box was still opening finishes the opening as the box starts closing: the dialog is
    // over, and a touch must not take it on to its next speech.
    if (isClosing) return;
    NextButton->ClearCallBack();
    NextButton->node->SetActive(true);
    NextButton->SetCallBack([this] { Advance(); });
  });
  for (const auto& [slotSide, slot] : speakerDic) {
    if (slotSide == _mode) {
      slot->Activate();
    } else {
      slot->Deactivate();
    }
  }
  // The speaker in front is drawn over the others.
  if (Canvas) {
    std::vector<engine::Ref<engine::Node>> children = Canvas->Children();
    std::ranges::stable_sort(children, {},
                             [](const engine::Ref<engine::Node>& child) { return child->localPosition.z; });
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
  }
}

void DialogWindow::Advance() {
  if (isClosing || Speech->EndLoading()) return;
  Close(_callback ? _callback : _endCallback);
}

void DialogWindow::Close(std::function<void()> action) {
  NextButton->ClearCallBack();
  NextButton->node->SetActive(false);
  if (action) action();
}

void DialogWindow::Skip() {
  if (isClosing || !_endCallback) return;
  LogManager::LogAction(LogConstants::DIALOG_SKIP, _textId, {}, {}, 0, LogPriority::NORMAL);
  Close(_endCallback);
}

void DialogWindow::CloseAll(std::function<void()> endAction) {
  // From here until the next Init a skip would end the scene's next dialog, which is not started yet.
  isClosing = true;
  for (const auto& entry : speakerDic) entry.second->Exit({});
  Speech->Exit([this, endAction] {
    for (const auto& element : Elements) {
      if (element && element.Get() != Speech.Get()) element->Exit({});
    }
    if (endAction) endAction();
    // The end action may have started the next dialog, which activated the window again.
    if (isClosing) node->SetActive(false);
  });
}

bool DialogWindow::IsShown() const { return node->IsActive() && !isClosing; }

bool DialogWindow::IsLoading() const { return Speech && Speech->IsLoading(); }

DialogWindow& DialogWindowFactory::Create() {
  if (!active) {
    const engine::Ref<engine::Node> canvas = engine::Scenes::FindNode(canvasName);
    active = engine::Instantiate<DialogWindow>(
        std::string(BaseDialogElement::DialogFolderName) + "DialogWindow", canvas);
    active->node->SetAsFirstSibling();  // under whatever the canvas holds, such as the skip button
    active->Elements = active->node->GetAllInChildren<BaseDialogElement>(true);
  }
  return *active;
}

}  // namespace quimbrell
