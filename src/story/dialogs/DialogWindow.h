#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "story/dialogs/DialogData.h"

namespace engine {
class Container;
class Node;
}  // namespace engine

namespace quimbrell {

class BaseDialogElement;
class BlockerArea;
class DataManager;
class DialogArea;
class DialogDebugTitle;
class LocalizationManager;
class NextElement;
class SpeakerBackground;
class SpeakerImage;

// The scene's dialog window: one speech at a time, its line typed out, the speakers in their slots. A
// touch on the next element completes the typing, the next touch goes on. Made once a scene by its
// factory and kept; inactive between dialogs.
class DialogWindow : public engine::Component {
 public:
  using Factory = class DialogWindowFactory;

  void Fields(engine::Archive& a) override;

  // Shows one speech. The next action runs when the player goes past it, else the end action (after
  // everything has closed). Either may be empty.
  void Init(const Speech& speech, const std::string& dialogId, std::function<void()> nextAction,
            std::function<void()> endAction);
  void Show();
  void Initiate() { Show(); }
  void Close(std::function<void()> action);
  // Ends the whole dialog. Nothing once the closing has begun, until the next Init.
  void Skip();

  bool IsShown() const;
  bool IsLoading() const;                                    // the line is still being typed
  const std::string& DialogId() const { return _dialogId; }  // of the speech shown last
  bool IsClosing() const { return isClosing; }
  engine::Ref<NextElement> GetNextButton() const { return NextButton; }

  // The last window made.
  static inline engine::Ref<DialogWindow> Instance;

  std::vector<engine::Ref<BaseDialogElement>> Elements;

 private:
  void OnAwake() override;
  void EnsureSlots();
  void Advance();
  void CloseAll(std::function<void()> endAction);

  engine::Ref<engine::Node> Canvas;
  engine::Ref<DialogArea> Speech;
  engine::Ref<SpeakerBackground> RightBackground;
  engine::Ref<BlockerArea> BlockerUp;
  engine::Ref<BlockerArea> BlockerDown;
  engine::Ref<DialogDebugTitle> DebugTitle;
  engine::Ref<NextElement> NextButton;
  std::vector<engine::Ref<SpeakerImage>> speakers;

  engine::Inject<DataManager> dataManager;
  engine::Inject<LocalizationManager> localization;

  std::vector<std::pair<Side, engine::Ref<SpeakerImage>>> speakerDic;  // in the order of `speakers`
  int _textId = 0;
  Side _mode = Side::Left;
  std::function<void()> _callback;
  std::function<void()> _endCallback;
  std::string _dialogId;
  bool isClosing = false;
};

// Makes the window under the canvas named "DialogCanvas" the first time a speech asks for it.
class DialogWindowFactory {
 public:
  DialogWindow& Create();

 private:
  engine::Ref<DialogWindow> active;
};

}  // namespace quimbrell
