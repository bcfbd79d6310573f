/*
 * Opens a list of copied rows on a click and keeps the index of the chosen one. Open builds the
 * rows from the options, and Close destroys them, so they exist only while the list is open. A
 * row's click closes the list and then sets the value.
 */
#include "engine/ui/Dropdown.h"

#include "engine/content/Template.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

constexpr int listOrder = 30000;

}  // namespace

ENGINE_COMPONENT(Dropdown);

void Dropdown::Fields(Archive& a) {
  Selectable::Fields(a);
  a("options", options);
  a("value", value);
  a("caption", caption);
  a("list", list);
  a("item", item);
}

void Dropdown::OnAwake() {
  list->SetActive(false);
  item->node->SetActive(false);
  // A canvas of its own lets the list sort apart from the UI round it.
  list->GetOrAdd<Canvas>()->sorting.order = listOrder;
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

void Dropdown::SetOptions(std::vector<std::string> newOptions,
                          std::vector<std::shared_ptr<Sprite>> newPictures) {
  // Open rows carry indices into the old options, so they go first.
  Close();
  options = std::move(newOptions);
  pictures = std::move(newPictures);
  SetValueSilently(value);
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueSilently(index);
  // Compared after clamping: with three options and the last one chosen, asking for 7 gives 2
  // again and fires nothing.
  if (value != before) onValueChanged.FireProtected(value);
}

void Dropdown::SetValueSilently(int index) {
  // The outer max comes last, so that an empty list gives 0 and not -1.
  value = std::max(0, std::min(index, int(options.size()) - 1));
  ShowValue();
}

std::string Dropdown::SelectedText() const { return size_t(value) < options.size() ? options[value] : ""; }

void Dropdown::ShowValue() {
  if (caption) caption->SetText(SelectedText());
}

void Dropdown::OnClicked() { list->IsActiveSelf() ? Close() : Open(); }

void Dropdown::Open() {
  list->SetActive(true);
  for (int index = 0; index < int(options.size()); ++index) {
    const Ref<Node> row = rows.emplace_back(Instantiate(Ref<Node>(item->node), item->node->Parent()));
    row->name = fmt::format("Option{}", index);
    row->SetActive(true);
    row->GetInChildren<Label>()->SetText(options[index]);
    if (const Ref<Node> picture = row->Find("Picture")) {
      const auto& sprite = size_t(index) < pictures.size() ? pictures[index] : nullptr;
      picture->SetActive(sprite != nullptr);
      if (sprite) picture->Get<Image>()->SetSprite(sprite);
    }
    row->Get<Button>()->onClick.Subscribe(this, [this, index] {
      Close();
      SetValue(index);
    });
  }
  Pointer::Pressed().Subscribe(this, [this](const PointerEvent& event) {
    // A press on the dropdown itself does not close it here, as OnClicked does that.
    if (!event.hit || !event.hit->IsWithin(*node)) Close();
  });
}

void Dropdown::Close() {
  Pointer::Pressed().Unsubscribe(this);
  // The rows are emptied before the loop, so a repeated Close finds none.
  for (const Ref<Node>& row : std::exchange(rows, {})) {
    if (row) row->Destroy();
  }
  if (list) list->SetActive(false);
}

}  // namespace engine
