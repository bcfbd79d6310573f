/*
 * Stores the arguments a cheat exposes and gives typed access to them. A setter puts the kind's
 * prefix before the label, finds or creates the record under that key in the cheat's dictionary
 * and overwrites its contents; a getter builds the same key and checks the record's type. The
 * menu's widgets bind to these same records, so a value entered there is what the next getter call
 * returns.
 */
#include "tools/cheats/CheatArguments.h"

#include "engine/base/Log.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatPopup.h"

namespace quimbrell {
namespace {

// The record under prefix + label, created when it is missing.
template <class Record>
Record& Declare(BaseCheat& cheat, const char* prefix, const std::string& label) {
  // "Amount" declared as an int is stored under "int_Amount" and as a bool under "bool_Amount", so
  // the two do not collide. The record's Key keeps the bare "Amount", which the widgets show as
  // their label.
  const std::string key = prefix + label;
  if (CheatArgumentBase* found = cheat.argumentDictionary.Find(key)) {
    // The existing record is reused, not replaced, because widgets may hold a pointer to it. One
    // of another type falls through to Add, which throws for a key already taken.
    if (auto* record = dynamic_cast<Record*>(found)) return *record;
  }
  auto record = std::make_unique<Record>();
  record->Key = label;
  return static_cast<Record&>(cheat.argumentDictionary.Add(key, std::move(record)));
}

template <class Record>
const Record* Read(const BaseCheat& cheat, const char* prefix, const std::string& label) {
  // At throws for an unknown key, while a type mismatch gives null, which the getters turn into an
  // empty optional.
  const auto* record = dynamic_cast<const Record*>(&cheat.argumentDictionary.At(prefix + label));
  if (!record) engine::Log::Error("Invalid type");
  return record;
}

}  // namespace

std::optional<std::string> CheatArgumentDropdown::GetSelected() const {
  // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With 3
  // options, 0 to 2 select an entry, and -1 or 3 gives nothing.
  if (Selected < 0 || std::size_t(Selected) >= Options.size()) return std::nullopt;
  return Options[Selected];
}

CheatArgumentBase* CheatArgumentDictionary::Find(const std::string& key) const {
  for (const auto& [name, argument] : entries)
    if (name == key) return argument.get();
  return nullptr;
}

CheatArgumentBase& CheatArgumentDictionary::At(const std::string& key) const {
  if (CheatArgumentBase* found = Find(key)) return *found;
  throw engine::Error("The given key '{}' was not present in the dictionary.", key);
}

CheatArgumentBase& CheatArgumentDictionary::Add(const std::string& key,
                                                std::unique_ptr<CheatArgumentBase> argument) {
  if (Find(key)) throw engine::Error("An argument with the key '{}' has already been added.", key);
  // The vector holds pointers, so when it grows the records themselves stay where they are, and
  // references handed out earlier remain valid.
  return *entries.emplace_back(key, std::move(argument)).second;
}

void CheatArgumentHelper::SetIntArgument(BaseCheat& cheat, const std::string& label, int value) {
  Declare<CheatArgumentInt>(cheat, IntPrefix, label).Value = value;
}

void CheatArgumentHelper::SetFloatArgument(BaseCheat& cheat, const std::string& label, float value) {
  Declare<CheatArgumentFloat>(cheat, FloatPrefix, label).Value = value;
}

void CheatArgumentHelper::SetStringArgument(BaseCheat& cheat, const std::string& label, std::string value) {
  Declare<CheatArgumentString>(cheat, StringPrefix, label).Value = std::move(value);
}

void CheatArgumentHelper::SetBoolArgument(BaseCheat& cheat, const std::string& label, bool value) {
  Declare<CheatArgumentBool>(cheat, BoolPrefix, label).Value = value;
}

void CheatArgumentHelper::SetInfo(BaseCheat& cheat, const std::string& label, std::string value) {
  Declare<CheatArgumentInfo>(cheat, InfoPrefix, label).Value = std::move(value);
}

void CheatArgumentHelper::SetButtonArgument(BaseCheat& cheat, const std::string& label,
                                            std::function<void()> action) {
  Declare<CheatArgumentButton>(cheat, ButtonPrefix, label).Callback = std::move(action);
}

void CheatArgumentHelper::SetDropdownArgument(BaseCheat& cheat, const std::string& label,
                                              std::vector<std::string> options, int defaultIndex,
                                              std::function<void(const std::string&)> onChanged) {
  auto& record = Declare<CheatArgumentDropdown>(cheat, DropdownPrefix, label);
  record.Options = std::move(options);
  // Both are set, so declaring the dropdown again drops an earlier choice. The index is not
  // checked here; GetSelected gives nothing for one out of range.
  record.Selected = record.Default = defaultIndex;
  record.OnValueChanged = std::move(onChanged);
}

std::optional<int> CheatArgumentHelper::GetIntArgument(const BaseCheat& cheat, const std::string& label) {
  const auto* record = Read<CheatArgumentInt>(cheat, IntPrefix, label);
  // Empty for a record of the wrong type and also for an int whose field was last left with text
  // that does not parse.
  return record ? record->Value : std::nullopt;
}

std::optional<float> CheatArgumentHelper::GetFloatArgument(const BaseCheat& cheat, const std::string& label) {
  const auto* record = Read<CheatArgumentFloat>(cheat, FloatPrefix, label);
  return record ? record->Value : std::nullopt;
}

std::optional<std::string> CheatArgumentHelper::GetStringArgument(const BaseCheat& cheat,
                                                                  const std::string& label) {
  const auto* record = Read<CheatArgumentString>(cheat, StringPrefix, label);
  return record ? std::optional(record->Value) : std::nullopt;
}

std::optional<bool> CheatArgumentHelper::GetBoolArgument(const BaseCheat& cheat, const std::string& label) {
  const auto* record = Read<CheatArgumentBool>(cheat, BoolPrefix, label);
  return record ? std::optional(record->Value) : std::nullopt;
}

std::optional<std::string> CheatArgumentHelper::GetDropdownArgument(const BaseCheat& cheat,
                                                                    const std::string& label) {
  const auto* record = Read<CheatArgumentDropdown>(cheat, DropdownPrefix, label);
  return record ? record->GetSelected() : std::nullopt;
}

void CheatArgumentHelper::RefreshView(const BaseCheat&) {
  // Goes to the registered view, whichever cheat it shows, and does nothing while none is
  // registered.
  if (CurrentCheatView) CurrentCheatView->RefreshView();
}

std::string BaseCheat::GetCheatName() const {
  std::string name(ClassName());
  // Each search starts again from the front until no match is left, so "CheatAddCoins" becomes
  // "AddCoins", and a "Cheat" formed by joining the remaining pieces is removed too.
  for (std::size_t at; (at = name.find("Cheat")) != std::string::npos;) name.erase(at, 5);
  return name;
}

}  // namespace quimbrell
