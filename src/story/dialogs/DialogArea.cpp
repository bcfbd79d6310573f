/*
 * Opens the dialog box, reveals its line step by step and closes it again. Fill stores the line,
 * Enter shows it and starts the typing routine, and EndLoading cuts that routine short.
 */
#include "story/dialogs/DialogArea.h"

#include "core/config/GameConfigurationManager.h"
#include "engine/crypto/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_COMPONENT(DialogArea);

void DialogArea::Fields(engine::Archive& a) {
  BaseDialogElement::Fields(a);
  a("text", text);
  a("background", background);
  a("animator", animator);
}

void DialogArea::OnStart() {
  // At least 1, because a step of 0 would keep the loop in Type from ever ending.
  DialogSpeedPerFrame = std::max(1, configuration->GetIntConfiguration(DialogSpeedPerFrameName, 2));
}

void DialogArea::Fill(const std::string& value, Side speakerSide) {
  message = value;
  side = speakerSide;
}

// Fill must come first, as the stored message is read here. The callback runs when typing starts,
// not when it ends.
void DialogArea::Enter(std::function<void()> callback) {
  text->visibleInUtf16 = true;
  text->SetText(message);
  text->maxVisibleCharacters = 0;
  if (animator->IsIn("Idle_DialogBox")) {
    StartTyping();
    if (callback) callback();
    return;
  }
  animator->Play("Enter_DialogBox", [this, callback] {
    StartTyping();
    if (callback) callback();
  });
}

void DialogArea::StartTyping() {
  // Two routines at once would both advance the same label.
  typing.Stop();
  typing = Run(Type());
}

engine::Routine DialogArea::Type() {
  text->maxVisibleCharacters = 0;
  // Counted as the label counts: in UTF-16 units, tags included, so a line with tags pauses a little at
  // its end.
  const int length = static_cast<int>(engine::Utf8::Utf16Length(text->Text()));
  isLoading = true;
  // Five units at a step of 2 go 2, 4, 6 and end after three frames.
  while (text->maxVisibleCharacters < length) {
    text->maxVisibleCharacters += DialogSpeedPerFrame;
    co_await engine::NextFrame();
  }
  isLoading = false;
}

bool DialogArea::EndLoading() {
  if (!isLoading) return false;
  typing.Stop();
  text->maxVisibleCharacters = std::numeric_limits<int>::max();
  // The stopped routine never reaches its own reset.
  isLoading = false;
  return true;
}

void DialogArea::Exit(std::function<void()> callback) {
  if (animator->IsIn("Disabled_DialogBox")) {
    if (callback) callback();
    return;
  }
  animator->Play("Exit_DialogBox", std::move(callback));
}

}  // namespace quimbrell
