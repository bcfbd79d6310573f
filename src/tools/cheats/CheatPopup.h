/*
 * Declares the developer menu: a popup with a row for each cheat, a detail view, and one widget
 * class for each kind of argument. CheatView handles the widgets through IArgumentView alone,
 * first binding each to a record with SetTarget and later calling RefreshView on all of them.
 * Cheats and records are held by plain pointer and not owned here, so they must stay alive as long
 * as the widgets that point to them.
 */
#pragma once

#include "core/popups/BasePopup.h"
#include "engine/content/Template.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Label;
class Toggle;
}  // namespace engine

namespace quimbrell {

class BaseCheat;
class CheatManager;
struct CheatArgumentBase;
struct CheatArgumentBool;
struct CheatArgumentButton;
struct CheatArgumentDropdown;
struct CheatArgumentFloat;
struct CheatArgumentInfo;
struct CheatArgumentInt;
struct CheatArgumentString;

// A widget of one argument of the shown cheat.
class IArgumentView {
 public:
  virtual ~IArgumentView() = default;
  // Must come before RefreshView, which reads the bound record. The argument has to be of the kind
  // the widget handles, or std::bad_cast is thrown.
  virtual void SetTarget(CheatArgumentBase& argument) = 0;
  // Shows the bound record again.
  virtual void RefreshView() = 0;
};

// The text widgets: they take an edit when editing ends.
class CheatArgumentViewInputField : public engine::Component, public IArgumentView {
 public:
  void Fields(engine::Archive& a) override;
  void SetLabel(const std::string& text);
  void SetText(const std::string& text);
  std::string GetText() const;

 protected:
  // Called by subclasses at the end of SetTarget, when target is set and an edit has a record to
  // go to.
  void Listen();
  // Does nothing by default; a subclass overrides it to store the text in its record.
  virtual void OnTextChanged(const std::string&) {}

  engine::Ref<engine::Label> ArgumentLabel;
  engine::Ref<engine::InputField> InputField;
};

// Edits an optional int, where an empty field stands for no value and not for 0.
class CheatArgumentViewInt : public CheatArgumentViewInputField {
 public:
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;

 private:
  void OnTextChanged(const std::string& text) override;
  CheatArgumentInt* target = nullptr;
};

// Works as the int widget does, but parses a float, so "1.5" is accepted here and rejected there.
class CheatArgumentViewFloat : public CheatArgumentViewInputField {
 public:
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;

 private:
  void OnTextChanged(const std::string& text) override;
  CheatArgumentFloat* target = nullptr;
};

// Takes the text as it is, so unlike the number widgets it has no input it rejects, and an empty
// field stores an empty string.
class CheatArgumentViewString : public CheatArgumentViewInputField {
 public:
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;

 private:
  void OnTextChanged(const std::string& text) override;
  CheatArgumentString* target = nullptr;
};

// Writes to its record on each toggle change, with no end of editing to wait for.
class CheatArgumentViewBool : public engine::Component, public IArgumentView {
 public:
  void Fields(engine::Archive& a) override;
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;

 private:
  engine::Ref<engine::Label> ArgumentLabel;
  engine::Ref<engine::Toggle> ArgumentToggle;
  CheatArgumentBool* target = nullptr;
};

// Keeps the record's Selected index in step with the dropdown and then runs the cheat's own
// handler, if it has one.
class CheatArgumentViewDropdown : public engine::Component, public IArgumentView {
 public:
  void Fields(engine::Archive& a) override;
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;
  void SetLabel(const std::string& text);
  void SetOptions(const std::vector<std::string>& options, int index);

 private:
  void DropdownValueChanged(int index);

  engine::Ref<engine::Label> ArgumentLabel;
  engine::Ref<engine::Dropdown> ArgumentDropdown;
  CheatArgumentDropdown* target = nullptr;
  // False until SetTarget has subscribed the handler; from then on SetOptions sets the index with
  // notification.
  bool isListening = false;
};

// Runs the record's Callback on a click. It stores no value, so a refresh renews the label and the
// handler.
class CheatArgumentViewButton : public engine::Component, public IArgumentView {
 public:
  void Fields(engine::Archive& a) override;
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;
  void SetLabel(const std::string& text);
  void SetButtonCallback(std::function<void()> action);

 private:
  engine::Ref<engine::Label> ArgumentLabel;
  engine::Ref<engine::Button> ArgumentButton;
  CheatArgumentButton* target = nullptr;
};

// Read-only: it subscribes to nothing, and its text changes only when it is bound or refreshed.
class CheatArgumentViewInfo : public engine::Component, public IArgumentView {
 public:
  void Fields(engine::Archive& a) override;
  void SetTarget(CheatArgumentBase& argument) override;
  void RefreshView() override;
  void SetLabel(const std::string& text);

 private:
  engine::Ref<engine::Label> ArgumentLabel;
  engine::Ref<engine::Label> ArgumentInfo;
  CheatArgumentInfo* target = nullptr;
};

// The detail view: the chosen cheat's name, a widget for each of its arguments and the apply button.
class CheatView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // Calls the cheat's Prepare and replaces the widgets of the one shown before. The cheat is kept
  // by pointer for the later apply click.
  void SetCheat(BaseCheat& cheat);
  void RefreshView();
  void OnApplyCheatClicked();

  BaseCheat* ShownCheat() const { return cheat; }

 private:
  void OnStart() override;
  void OnDestroy() override;
  std::shared_ptr<engine::Template> TemplateFor(const CheatArgumentBase& argument) const;

  engine::Inject<PopupManager> popupManager;
  engine::Ref<engine::Label> NameLabel;
  engine::Ref<engine::Node> ArgumentContainer;
  engine::Ref<engine::Button> ApplyButton;
  // One prefab for each argument kind; a widget is instantiated from the one TemplateFor picks.
  std::shared_ptr<engine::Template> IntTemplate, FloatTemplate, StringTemplate, BoolTemplate, ButtonTemplate,
      DropdownTemplate, InfoTemplate;

  // Null until a row is first chosen, and the apply click does nothing while it is.
  BaseCheat* cheat = nullptr;
  // Points to components owned by the widgets under ArgumentContainer, so it must be cleared
  // whenever those are destroyed.
  std::vector<IArgumentView*> views;
};

// A row of the menu: it shows its cheat in the detail view.
class CheatButtonItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetCheat(BaseCheat& cheat, engine::Ref<CheatView> view);
  void OnCheatSelected();

 private:
  engine::Ref<engine::Label> Label;
  engine::Ref<engine::Button> Button;
  BaseCheat* cheat = nullptr;
  engine::Ref<CheatView> view;
};

// The developer menu: every cheat as a row, and the detail view of the chosen one.
class CheatPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  // Adds rows without removing existing ones, so a second call on the same popup would list each
  // cheat twice.
  void GenerateCheatList();

 private:
  void OnStart() override;

  engine::Inject<CheatManager> cheatManager;
  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Node> Content;
  engine::Ref<CheatView> View;
  std::shared_ptr<engine::Template> ButtonItemTemplate;
};

}  // namespace quimbrell
