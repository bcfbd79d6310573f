/*
 * Shows the cheats as a menu and lets the chosen one be edited and applied. CheatPopup creates a
 * row for each cheat; clicking a row hands its cheat to CheatView, which lets the cheat declare
 * its arguments and then instantiates a matching widget for each record. Widgets write edits
 * straight into the records, so ApplyCheat reads current values without a separate commit step. In
 * the other direction, code that changes a record calls RefreshView to bring the widgets up to
 * date. Widgets keep plain pointers to records, and records must therefore outlive them.
 */
#include "tools/cheats/CheatPopup.h"

#include <charconv>

#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "tools/CheatManager.h"
#include "tools/cheats/BaseCheat.h"

namespace quimbrell {
namespace {

constexpr int CheatMenuOpened = 200005;

// Accepts the text only if all of it is consumed: "12" gives 12, while "", "12a" and a number too
// large for the type give nothing.
template <class Number>
std::optional<Number> Parse(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// An absent value becomes empty text, which Parse reads back as absent, so the two agree in both
// directions.
template <class Number>
std::string Show(const std::optional<Number>& value) {
  return value ? fmt::format("{}", *value) : "";
}

template <class Record>
Record& As(CheatArgumentBase& argument) {
  // A reference cast throws std::bad_cast on a mismatch, so a widget paired with the wrong kind of
  // record fails at binding and not at a later edit.
  return dynamic_cast<Record&>(argument);
}

}  // namespace

ENGINE_COMPONENT(CheatArgumentViewInt);
ENGINE_COMPONENT(CheatArgumentViewFloat);
ENGINE_COMPONENT(CheatArgumentViewString);
ENGINE_COMPONENT(CheatArgumentViewBool);
ENGINE_COMPONENT(CheatArgumentViewDropdown);
ENGINE_COMPONENT(CheatArgumentViewButton);
ENGINE_COMPONENT(CheatArgumentViewInfo);
ENGINE_COMPONENT(CheatView);
ENGINE_COMPONENT(CheatButtonItem);
ENGINE_COMPONENT(CheatPopup);

// The text widgets.

void CheatArgumentViewInputField::Fields(engine::Archive& a) {
  a("ArgumentLabel", ArgumentLabel);
  a("InputField", InputField);
}

void CheatArgumentViewInputField::SetLabel(const std::string& text) { ArgumentLabel->SetText(text); }
void CheatArgumentViewInputField::SetText(const std::string& text) { InputField->SetTextSilently(text); }
std::string CheatArgumentViewInputField::GetText() const { return InputField->Text(); }

void CheatArgumentViewInputField::Listen() {
  // Earlier handlers are dropped first, so binding the widget again leaves a single handler. The
  // lambda calls the virtual OnTextChanged, which lets each subclass parse the text its own way.
  InputField->onEndEdit.Clear();
  InputField->onEndEdit.Subscribe(this, [this](const std::string& text) { OnTextChanged(text); });
}

void CheatArgumentViewInt::SetTarget(CheatArgumentBase& argument) {
  // The target has to be set before RefreshView, which reads through it.
  target = &As<CheatArgumentInt>(argument);
  SetLabel(target->Key);
  RefreshView();
  Listen();
}

void CheatArgumentViewInt::RefreshView() { SetText(Show(target->Value)); }
// Text that does not parse clears the value instead of keeping the old one: after 5, typing "5x"
// leaves the record empty, and the next refresh shows an empty field.
void CheatArgumentViewInt::OnTextChanged(const std::string& text) { target->Value = Parse<int>(text); }

void CheatArgumentViewFloat::SetTarget(CheatArgumentBase& argument) {
  target = &As<CheatArgumentFloat>(argument);
  SetLabel(target->Key);
  RefreshView();
  Listen();
}

void CheatArgumentViewFloat::RefreshView() { SetText(Show(target->Value)); }
void CheatArgumentViewFloat::OnTextChanged(const std::string& text) { target->Value = Parse<float>(text); }

void CheatArgumentViewString::SetTarget(CheatArgumentBase& argument) {
  target = &As<CheatArgumentString>(argument);
  SetLabel(target->Key);
  RefreshView();
  Listen();
}

void CheatArgumentViewString::RefreshView() { SetText(target->Value); }
void CheatArgumentViewString::OnTextChanged(const std::string& text) { target->Value = text; }

// The others.

void CheatArgumentViewBool::Fields(engine::Archive& a) {
  a("ArgumentLabel", ArgumentLabel);
  a("ArgumentToggle", ArgumentToggle);
}

void CheatArgumentViewBool::SetTarget(CheatArgumentBase& argument) {
  target = &As<CheatArgumentBool>(argument);
  ArgumentLabel->SetText(target->Key);
  RefreshView();
  ArgumentToggle->onValueChanged.Clear();
  // The lambda reads target at the time of the event, so it writes to whichever record is bound
  // then.
  ArgumentToggle->onValueChanged.Subscribe(this, [this](bool on) { target->Value = on; });
}

void CheatArgumentViewBool::RefreshView() { ArgumentToggle->SetOnSilently(target->Value); }

void CheatArgumentViewDropdown::Fields(engine::Archive& a) {
  a("ArgumentLabel", ArgumentLabel);
  a("ArgumentDropdown", ArgumentDropdown);
}

void CheatArgumentViewDropdown::SetLabel(const std::string& text) { ArgumentLabel->SetText(text); }

void CheatArgumentViewDropdown::SetTarget(CheatArgumentBase& argument) {
  target = &As<CheatArgumentDropdown>(argument);
  SetLabel(target->Key);
  // On a new widget isListening is still false here, so showing the default does not run the
  // cheat's action while the view is being built.
  SetOptions(target->Options, target->Default);
  ArgumentDropdown->onValueChanged.Clear();
  ArgumentDropdown->onValueChanged.Subscribe(this, &CheatArgumentViewDropdown::DropdownValueChanged);
  isListening = true;
}

// A refresh that changes the shown choice counts as a choice.
void CheatArgumentViewDropdown::RefreshView() { SetOptions(target->Options, target->Selected); }

void CheatArgumentViewDropdown::SetOptions(const std::vector<std::string>& options, int index) {
  ArgumentDropdown->SetOptions(options);
  // Once the widget listens, the notifying setter is used, so a choice changed by code reaches
  // DropdownValueChanged just as a user's pick does.
  isListening ? ArgumentDropdown->SetValue(index) : ArgumentDropdown->SetValueSilently(index);
}

void CheatArgumentViewDropdown::DropdownValueChanged(int index) {
  // Stored before the action runs, so an action that calls GetDropdownArgument already sees the
  // new choice. An index outside the options reaches the action as an empty string.
  target->Selected = index;
  // The action may declare the arguments again, and so replace itself.
  if (const auto action = target->OnValueChanged) action(target->GetSelected().value_or(""));
}

void CheatArgumentViewButton::Fields(engine::Archive& a) {
  a("ArgumentLabel", ArgumentLabel);
  a("ArgumentButton", ArgumentButton);
}

void CheatArgumentViewButton::SetLabel(const std::string& text) { ArgumentLabel->SetText(text); }

void CheatArgumentViewButton::SetTarget(CheatArgumentBase& argument) {
  target = &As<CheatArgumentButton>(argument);
  RefreshView();
}

// Subscribes the callback again as well as the label, since a cheat that declares the button anew
// replaces the Callback in the same record.
void CheatArgumentViewButton::RefreshView() {
  SetLabel(target->Key);
  SetButtonCallback(target->Callback);
}

void CheatArgumentViewButton::SetButtonCallback(std::function<void()> action) {
  ArgumentButton->onClick.Clear();
  // Without an action the button stays visible but has no click handler.
  if (action) ArgumentButton->onClick.Subscribe(this, std::move(action));
}

void CheatArgumentViewInfo::Fields(engine::Archive& a) {
  a("ArgumentLabel", ArgumentLabel);
  a("ArgumentInfo", ArgumentInfo);
}

void CheatArgumentViewInfo::SetLabel(const std::string& text) { ArgumentLabel->SetText(text); }

void CheatArgumentViewInfo::SetTarget(CheatArgumentBase& argument) {
  target = &As<CheatArgumentInfo>(argument);
  SetLabel(target->Key);
  RefreshView();
}

void CheatArgumentViewInfo::RefreshView() { ArgumentInfo->SetText(target->Value); }

// The detail view.

void CheatView::Fields(engine::Archive& a) {
  a("NameLabel", NameLabel);
  a("ArgumentContainer", ArgumentContainer);
  a("ApplyButton", ApplyButton);
  a("IntTemplate", IntTemplate);
  a("FloatTemplate", FloatTemplate);
  a("StringTemplate", StringTemplate);
  a("BoolTemplate", BoolTemplate);
  a("ButtonTemplate", ButtonTemplate);
  a("DropdownTemplate", DropdownTemplate);
  a("InfoTemplate", InfoTemplate);
}

void CheatView::OnStart() { CheatArgumentHelper::CurrentCheatView = this; }

void CheatView::OnDestroy() {
  // The check keeps a view that is destroyed late from unregistering another one that has taken
  // its place.
  if (CheatArgumentHelper::CurrentCheatView == this) CheatArgumentHelper::CurrentCheatView = nullptr;
}

void CheatView::SetCheat(BaseCheat& shown) {
  cheat = &shown;
  NameLabel->SetText(cheat->GetCheatName());
  ApplyButton->onClick.Clear();
  ApplyButton->onClick.Subscribe(this, &CheatView::OnApplyCheatClicked);

  // Its Inject members look in the active scene, on their first use after that scene came.
  cheat->Prepare();

  // The list is emptied before the widgets are destroyed, because it holds plain pointers to their
  // components.
  views.clear();
  for (const engine::Ref<engine::Node>& child : ArgumentContainer->Children()) child->Destroy();
  // Runs after Prepare, which fills the dictionary, and follows its insertion order, so widgets
  // appear in the order the cheat declared its arguments.
  for (const auto& [key, argument] : cheat->argumentDictionary) {
    const std::shared_ptr<engine::Template> original = TemplateFor(*argument);
    if (!original) continue;
    const engine::Ref<engine::Node> widget = engine::Instantiate(original, ArgumentContainer);
    // Named by the prefixed key, such as "int_Amount", so an int and a bool with the same label
    // get different node names.
    widget->name = key;
    for (const auto& component : widget->ComponentList()) {
      if (auto* view = dynamic_cast<IArgumentView*>(component.get())) {
        view->SetTarget(*argument);
        views.push_back(view);
        // One view is bound for each widget; further components that implement IArgumentView would
        // be left unbound.
        break;
      }
    }
  }
}

// The record kinds all derive directly from the base and not from one another, so at most one test
// matches and their order does not matter. An unknown kind gives null, and SetCheat then skips
// that argument.
std::shared_ptr<engine::Template> CheatView::TemplateFor(const CheatArgumentBase& argument) const {
  if (dynamic_cast<const CheatArgumentInt*>(&argument)) return IntTemplate;
  if (dynamic_cast<const CheatArgumentFloat*>(&argument)) return FloatTemplate;
  if (dynamic_cast<const CheatArgumentString*>(&argument)) return StringTemplate;
  if (dynamic_cast<const CheatArgumentBool*>(&argument)) return BoolTemplate;
  if (dynamic_cast<const CheatArgumentDropdown*>(&argument)) return DropdownTemplate;
  if (dynamic_cast<const CheatArgumentButton*>(&argument)) return ButtonTemplate;
  if (dynamic_cast<const CheatArgumentInfo*>(&argument)) return InfoTemplate;
  return nullptr;
}

void CheatView::RefreshView() {
  for (IArgumentView* view : views) view->RefreshView();
}

void CheatView::OnApplyCheatClicked() {
  if (!cheat) return;
  try {
    cheat->ApplyCheat();
  } catch (const std::exception& error) {
    ConfirmationPopupData data;
    data.Title = "Cheat Error";
    data.Message = error.what();
    data.AcceptText = "Ok";
    data.AcceptCallback = [] {};
    popupManager->Show<ConfirmationPopup>(std::move(data));
    // Rethrown after the popup is shown, so the failure also reaches whoever raised the click.
    throw;
  }
}

// The menu.

void CheatButtonItem::Fields(engine::Archive& a) {
  a("Label", Label);
  a("Button", Button);
}

void CheatButtonItem::SetCheat(BaseCheat& shown, engine::Ref<CheatView> detail) {
  cheat = &shown;
  view = detail;
  Label->SetText(cheat->GetCheatName());
  // The class prefix is stripped by GetCheatName and a uniform one added, so CheatAddCoins gives a
  // node named "Cheat_AddCoins".
  node->name = "Cheat_" + cheat->GetCheatName();
  Button->onClick.Clear();
  Button->onClick.Subscribe(this, &CheatButtonItem::OnCheatSelected);
}

void CheatButtonItem::OnCheatSelected() {
  engine::Log::Info("active cheat changed " + cheat->GetCheatName());
  // Picking the cheat already shown runs Prepare again and rebuilds its widgets.
  if (view) view->SetCheat(*cheat);
}

void CheatPopup::Fields(engine::Archive& a) {
  a("CloseButton", CloseButton);
  a("Content", Content);
  a("View", View);
  a("ButtonItemTemplate", ButtonItemTemplate);
}

void CheatPopup::OnStart() {
  LogManager::LogAction(CheatMenuOpened, 0, {}, {}, 0, LogPriority::NORMAL);
  OnTap(CloseButton, &CheatPopup::Close);
  // The list is built at once when the manager is ready; otherwise a coroutine waits for
  // activation and builds it then.
  if (cheatManager->IsReady()) return GenerateCheatList();
  Run(cheatManager->WaitForActivation([this] { GenerateCheatList(); }));
}

void CheatPopup::GenerateCheatList() {
  for (BaseCheat* cheat : cheatManager->GetCheatList()) {
    engine::Instantiate<CheatButtonItem>(ButtonItemTemplate, Content)->SetCheat(*cheat, View);
  }
}

}  // namespace quimbrell
