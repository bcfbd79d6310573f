#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

class Label;

// Text that the player edits. It has the keyboard while it is Pointer::Selected().
class InputField : public Selectable, public DragHandler, public SelectHandler {
 public:
  ENGINE_NESTED_ENUM(Kind, Any, Integer, Decimal);

  InputField();

  void Fields(Archive& a) override;
  void OnFieldsChanged() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnSelect() override;
  void OnDeselect() override;

  const std::string& Text() const { return text; }
  void SetText(std::string_view newText);
  void SetTextSilently(std::string_view newText);

  void Focus();
  void Unfocus();

  int characterLimit = 0;  // for typing; 0 is none
  Kind accepts = Kind::Any;
  bool multiline = false;  // Enter then breaks the line
  bool readOnly = false;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;  // however editing ended
  Event<const std::string&> onSubmit;   // after onEndEdit, when it ended with Enter

 protected:
  void OnStart() override;
  void OnDisable() override;

 private:
  class Caret;

  void TakeTyping();
  void TakeKey(Key key);
  void TakeShortcut(Key key);
  void Submit();
  // Typed text takes the place of the selection.
  void Insert(std::string_view typed);
  // The selection, or else from the caret to there.
  void Erase(size_t upTo);
  bool Allows(char32_t character, const std::u32string& into, size_t at) const;
  void MoveCaret(size_t index, bool extend);
  void MoveCaretByLine(int direction, bool extend);
  size_t IndexAt(const PointerEvent& event) const;
  std::pair<size_t, size_t> Selection() const { return std::minmax(caret, selectionStart); }
  void Show();
  Rect CaretRect() const;
  void KeepCaretInView();
  void DrawCaret(Painter& painter) const;

  std::string text;       // "value" in content
  Ref<Label> label;       // its rectangle is the window on the text
  Ref<Node> placeholder;  // active while there is no text; may be absent

  std::u32string characters;
  std::string composition;  // not yet confirmed in the input method
  size_t caret = 0;
  size_t selectionStart = 0;
  double caretMoveTime = 0;
  bool isFocused = false;
};

}  // namespace engine
