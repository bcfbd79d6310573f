/*
 * Edits a line or a block of text from typed input, keys and the pointer. Selecting the field
 * subscribes TakeTyping to the input phase, and deselecting it ends that and fires onEndEdit.
 * Typing, pasting and erasing all pass through Insert, which applies the limits and hands a
 * changed text to SetText. The caret and selectionStart are indices into characters, the decoded
 * form of text, and must stay within it. Show puts text and composition into the label and scrolls
 * it to the caret.
 */
#include "engine/ui/InputField.h"

#include "engine/Loop.h"
#include "engine/crypto/Utf8.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

constexpr float caretWidth = 3;
constexpr double blinkSeconds = 1;
constexpr Color selectionColor{0.23f, 0.53f, 0.82f, 0.35f};

// The band of a line between two points of its base line.
Rect Band(Vec2 from, float toX, float fontSize) {
  // With a font size of 40, the band reaches from 8 below the base line to 38 above it.
  return {{from.x, from.y - fontSize * 0.2f}, {toX, from.y + fontSize * 0.95f}};
}

}  // namespace

// Sits on the label's node, where it cuts the text to the rectangle and draws the caret over it.
class InputField::Caret : public ClipRect {
 public:
  explicit Caret(Ref<InputField> field) : field(field) {}

  void Enlist(const Brush& brush, DrawList& list) override {
    // Listed only while the field has focus, so the caret and the selection vanish with it.
    if (field && field->isFocused) list.Add(*this, brush);
  }
  void Draw(Painter& painter) override { field->DrawCaret(painter); }

 private:
  Ref<InputField> field;
};

ENGINE_COMPONENT(InputField);

InputField::InputField() { pressedScale = 1; }

void InputField::Fields(Archive& a) {
  Selectable::Fields(a);
  a("value", text);
  a("label", label);
  a("placeholder", placeholder);
  a("characterLimit", characterLimit);
  a("accepts", accepts);
  a("multiline", multiline);
  a("readOnly", readOnly);
}

void InputField::OnFieldsChanged() { SetTextSilently(text); }

void InputField::OnStart() { label->node->Add<Caret>(this); }

void InputField::OnDisable() {
  // Ends the editing before the base class disables. It does nothing when the field has no focus.
  InputField::OnDeselect();
  Selectable::OnDisable();
}

void InputField::SetText(std::string_view newText) {
  if (newText == text) return;
  SetTextSilently(newText);
  // Listeners get a copy, which stays the same if one of them sets the text again.
  onValueChanged.FireProtected(std::string(text));
}

void InputField::SetTextSilently(std::string_view newText) {
  text = Utf8::Repair(newText);
  characters = Utf8::Decode(text);
  // A shorter text pulls the caret back to its end, and the selection is dropped.
  caret = selectionStart = std::min(caret, characters.size());
  Show();
}

void InputField::Focus() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Selecting comes before moving the caret, because KeepCaretInView follows the caret only in a
  // focused field.
  Pointer::Select(node);
  MoveCaret(characters.size(), false);
}

void InputField::Unfocus() {
  if (isFocused) Pointer::Select(nullptr);
}

void InputField::OnSelect() {
  isFocused = true;
  Keyboard::StartTyping(rect->ScreenRect());
  Loop::On(Phase::Input).Subscribe(this, &InputField::TakeTyping);
}

void InputField::OnDeselect() {
  // Clearing the flag first makes a second call return at once, so onEndEdit fires once for each
  // editing.
  if (!std::exchange(isFocused, false)) return;
  Loop::On(Phase::Input).Unsubscribe(this);
  Keyboard::StopTyping();
  // Text still being composed is thrown away, not inserted.
  composition.clear();
  caret = selectionStart = 0;
  Show();
  onEndEdit.FireProtected(std::string(text));
}

void InputField::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (isFocused && Accepts(event)) MoveCaret(IndexAt(event), Input::IsHeld(Key::Shift));
}

void InputField::OnDrag(const PointerEvent& event) {
  // Extending leaves selectionStart where the press put it.
  if (isFocused && Accepts(event)) MoveCaret(IndexAt(event), true);
}

size_t InputField::IndexAt(const PointerEvent& event) const {
  return label->LaidOut().CaretNearest(label->rect->ScreenToLocal(event.position));
}

void InputField::TakeTyping() {
  for (const InputEvent& event : Input::Typing()) {
    // Tested for each event, because an earlier one, such as Enter or Escape, may have ended the
    // editing.
    if (!isFocused) return;
    if (const auto* typed = std::get_if<TextTyped>(&event)) {
      // Provisional text replaces the composition and leaves the text itself alone. Confirmed text
      // clears the composition and is then inserted.
      composition = typed->provisional && !readOnly ? Utf8::Repair(typed->text) : "";
      typed->provisional ? Show() : Insert(typed->text);
    } else if (composition.empty()) {
      // Keys are ignored here while a composition is open, so Backspace, for one, does not erase
      // confirmed text meanwhile.
      const Key key = std::get<KeyChanged>(event).key;
      Input::IsHeld(Key::Control) ? TakeShortcut(key) : TakeKey(key);
    }
  }
}

void InputField::TakeKey(Key key) {
  const bool extend = Input::IsHeld(Key::Shift);
  const auto [from, to] = Selection();
  // Without Shift, an arrow leaves the selection at its near end: from 2 to 5, Left goes to 2 and
  // Right to 5.
  const bool collapses = from != to && !extend;
  switch (key) {
    case Key::Left:
      // The index is unsigned, so subtracting 1 at the start would wrap round to a huge value.
      return MoveCaret(collapses ? from : caret - (caret > 0), extend);
    case Key::Right:
      return MoveCaret(collapses ? to : caret + 1, extend);
    case Key::Up:
      return MoveCaretByLine(1, extend);
    case Key::Down:
      return MoveCaretByLine(-1, extend);
    case Key::Home:
      return MoveCaret(0, extend);
    case Key::End:
      return MoveCaret(characters.size(), extend);
    case Key::Backspace:
      // The index passed counts only when nothing is selected.
      return Erase(caret - (caret > 0));
    case Key::Delete:
      return Erase(caret + 1);
    case Key::Enter:
      return multiline ? Insert("\n") : Submit();
    case Key::Escape:
      // It ends the editing, and must not also close the popup.
      Input::Consume(key);
      return Unfocus();
    default:
      return;
  }
}

void InputField::TakeShortcut(Key key) {
  const auto [from, to] = Selection();
  if (key == KeyFor('a')) {
    selectionStart = 0;
    MoveCaret(characters.size(), true);
  } else if (key == KeyFor('v')) {
    Insert(Keyboard::Clipboard());
  } else if ((key == KeyFor('c') || key == KeyFor('x')) && from != to) {
    Keyboard::SetClipboard(Utf8::Encode(characters.substr(from, to - from)));
    // Inserting nothing removes the selection. In a read-only field Insert returns at once, so
    // cutting only copies.
    if (key == KeyFor('x')) Insert("");
  }
}

void InputField::Submit() {
  // Copied before Unfocus, whose onEndEdit listeners may change the text.
  const std::string submitted = text;
  Unfocus();
  onSubmit.FireProtected(submitted);
}

void InputField::Insert(std::string_view typed) {
  if (readOnly) return;
  const auto [from, to] = Selection();
  // The edit is made on a copy, so a refused one leaves the field as it was.
  std::u32string edited = characters;
  edited.erase(from, to - from);
  size_t end = from;
  for (const char32_t character : Utf8::Decode(Utf8::Repair(typed))) {
    // Counted after the selection is gone, so replacing makes room. With a limit of 5, pasting
    // "xyz" after "abcd" gives "abcdx".
    if (characterLimit > 0 && int(edited.size()) >= characterLimit) break;
    // A refused character is skipped and the rest go on: pasting "1a2" into an Integer field gives
    // "12".
    if (Allows(character, edited, end)) edited.insert(end++, 1, character);
  }
  // A key that is refused leaves the selection alone.
  if (end == from && !typed.empty()) return Show();

  // Set before SetText, which shows the text and scrolls to the caret.
  caret = selectionStart = end;
  caretMoveTime = Time::Unscaled();
  // SetText returns early for an equal text, so Show is called directly to refresh the label. No
  // event fires then.
  edited == characters ? Show() : SetText(Utf8::Encode(edited));
}

void InputField::Erase(size_t upTo) {
  if (readOnly) return;
  // Makes a selection up to the given index, which Insert then removes. Delete at the end is
  // clamped to an empty one.
  if (caret == selectionStart) selectionStart = std::min(upTo, characters.size());
  Insert("");
}

bool InputField::Allows(char32_t character, const std::u32string& into, size_t at) const {
  if (accepts == Kind::Any) return character >= U' ' || (multiline && character == U'\n');
  // Nothing may go before a minus sign. The selection is already out of the text here, so a
  // selected minus can be replaced.
  if (at == 0 && into.starts_with(U'-')) return false;
  if (character == U'-') return at == 0;
  if (character == U'.') return accepts == Kind::Decimal && into.find(U'.') == into.npos;
  return character >= U'0' && character <= U'9';
}

void InputField::MoveCaret(size_t index, bool extend) {
  caret = std::min(index, characters.size());
  if (!extend) selectionStart = caret;
  // Restarts the blink, so that the caret is visible while it moves.
  caretMoveTime = Time::Unscaled();
  KeepCaretInView();
}

void InputField::MoveCaretByLine(int direction, bool extend) {
  const TextLayout& layout = label->LaidOut();
  // Starts 0.4 of the font size above the base line, within the caret's own line, and goes 1.25 up
  // or down. At size 40 that is 66 above the base line or 34 below it.
  MoveCaret(layout.CaretNearest(layout.CaretPosition(caret) +
                                Vec2(0, label->FontSize() * (0.4f + 1.25f * float(direction)))),
            extend);
}

void InputField::Show() {
  if (placeholder) placeholder->SetActive(text.empty() && composition.empty());
  if (!label) return;
  // With tags obeyed, the label's letters would no longer match the caret's indices.
  label->SetRichText(false);
  label->SetShrink(false);
  label->SetWrap(multiline);
  label->SetText(Utf8::Encode(characters.substr(0, caret)) + composition +
                 Utf8::Encode(characters.substr(caret)));
  KeepCaretInView();
}

Rect InputField::CaretRect() const {
  // The caret stands after the composition: index 3 with two composed characters is drawn at 5.
  const Vec2 foot = label->LaidOut().CaretPosition(caret + Utf8::Length(composition));
  return Band(foot, foot.x + caretWidth, label->FontSize());
}

void InputField::KeepCaretInView() {
  if (!isFocused) return label->SetScroll(Vec2(0));
  const Rect window = label->rect->LocalRect();
  const Rect at = CaretRect();
  // Moves just far enough: a caret 30 past the right edge shifts the text 30 to the left.
  // CaretRect already includes the present scroll.
  Vec2 scroll = label->Scroll() + glm::max(window.min - at.min, 0.f) + glm::min(window.max - at.max, 0.f);
  scroll[multiline ? Horizontal : Vertical] = 0;
  // Once the line fits again, as after erasing, it goes back to its start.
  if (!multiline && label->NaturalWidth() + caretWidth <= window.Size().x) scroll.x = 0;
  label->SetScroll(scroll);
}

void InputField::DrawCaret(Painter& painter) const {
  const auto [from, to] = Selection();
  for (const Letter& letter : label->Letters().subspan(from, to - from)) {
    painter.DrawRect(nullptr, Band(letter.pen, letter.pen.x + letter.Advance(), letter.size), selectionColor,
                     Look::Normal);
  }
  // Visible for the first half of each blink, counted from the last move.
  if (std::fmod(Time::Unscaled() - caretMoveTime, blinkSeconds) < blinkSeconds / 2) {
    painter.DrawRect(nullptr, CaretRect(), label->color, Look::Normal);
  }
}

}  // namespace engine
