#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quimbrell {

class BaseCheat;
class CheatView;

// What a cheat shows and reads back: one record for each argument, in the order the cheat declared them.
struct CheatArgumentBase {
  virtual ~CheatArgumentBase() = default;
  std::string Key;  // the label, without its prefix
};

struct CheatArgumentInt : CheatArgumentBase {
  std::optional<int> Value;
};

struct CheatArgumentFloat : CheatArgumentBase {
  std::optional<float> Value;
};

struct CheatArgumentString : CheatArgumentBase {
  std::string Value;
};

struct CheatArgumentBool : CheatArgumentBase {
  bool Value = false;
};

struct CheatArgumentDropdown : CheatArgumentBase {
  std::vector<std::string> Options;
  int Selected = 0;
  int Default = 0;
  std::function<void(const std::string&)> OnValueChanged;

  // Empty when nothing is chosen.
  std::optional<std::string> GetSelected() const;
};

struct CheatArgumentButton : CheatArgumentBase {
  std::function<void()> Callback;
};

struct CheatArgumentInfo : CheatArgumentBase {
  std::string Value;
};

// Keeps the order of insertion; nothing is ever taken out.
class CheatArgumentDictionary {
 public:
  CheatArgumentBase* Find(const std::string& key) const;
  // Throws when the key is missing.
  CheatArgumentBase& At(const std::string& key) const;
  CheatArgumentBase& Add(const std::string& key, std::unique_ptr<CheatArgumentBase> argument);

  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  std::size_t size() const { return entries.size(); }

 private:
  std::vector<std::pair<std::string, std::unique_ptr<CheatArgumentBase>>> entries;
};

// Cheats declare their arguments in Prepare and read them in ApplyCheat or in a button's action. Declaring a
// label again with the same kind updates it in place; of another kind, it is a second argument.
class CheatArgumentHelper {
 public:
  static constexpr const char* IntPrefix = "int_";
  static constexpr const char* FloatPrefix = "float_";
  static constexpr const char* StringPrefix = "string_";
  static constexpr const char* BoolPrefix = "bool_";
  static constexpr const char* DropdownPrefix = "dropdown_";
  static constexpr const char* ButtonPrefix = "button_";
  static constexpr const char* InfoPrefix = "info_";

  static void SetIntArgument(BaseCheat& cheat, const std::string& label, int value);
  static void SetFloatArgument(BaseCheat& cheat, const std::string& label, float value);
  static void SetStringArgument(BaseCheat& cheat, const std::string& label, std::string value);
  static void SetBoolArgument(BaseCheat& cheat, const std::string& label, bool value);
  static void SetInfo(BaseCheat& cheat, const std::string& label, std::string value);
  static void SetButtonArgument(BaseCheat& cheat, const std::string& label, std::function<void()> action);
  static void SetDropdownArgument(BaseCheat& cheat, const std::string& label,
                                  std::vector<std::string> options, int defaultIndex,
                                  std::function<void(const std::string&)> onChanged = {});

  // A label never declared with that kind throws; a record of another kind logs "Invalid type" and gives
  // nothing.
  static std::optional<int> GetIntArgument(const BaseCheat& cheat, const std::string& label);
  static std::optional<float> GetFloatArgument(const BaseCheat& cheat, const std::string& label);
  static std::optional<std::string> GetStringArgument(const BaseCheat& cheat, const std::string& label);
  static std::optional<bool> GetBoolArgument(const BaseCheat& cheat, const std::string& label);
  static std::optional<std::string> GetDropdownArgument(const BaseCheat& cheat, const std::string& label);

  // Shows the values again, after a button or a dropdown has changed them.
  static void RefreshView(const BaseCheat& cheat);

  static inline CheatView* CurrentCheatView = nullptr;
};

}  // namespace quimbrell
