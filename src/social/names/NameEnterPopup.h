#pragma once

#include "core/localization/Replacements.h"
#include "core/popups/BasePopup.h"

namespace engine {
class InputField;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class DataManager;
struct NimbCommonData;

struct NameEnterPopupData : PopupData {
  bool isFirstTime = false;
};

// The player chose a name; "default.name" when they left it empty.
struct NameEnterSignal {
  std::string Name;
  bool IsFirstTime = false;
};

struct BlockWord {
  void Fields(engine::Archive& a) { a("value", value); }
  std::string value;
};

// The names that dialogs, balloons and letters put in their texts: PlayerName, PetName and DogName. A player
// who never chose a name is "default.name", which the texts translate; none at all without a save.
Replacements NameReplacements(const NimbCommonData* common);

// Where the player enters the name that friends and clubs see. A name that holds a word of the block-word
// list is refused.
class NameEnterPopup : public PopupOf<NameEnterPopupData> {
 public:
  static constexpr const char* DefaultName = "default.name";

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { OnOKClicked(); }
  void OnClose() override;

  void OnOKClicked();
  void OnNameFieldSelect();
  // The first word of the list that the trimmed name equals or holds, if any.
  static std::optional<std::string> FindBlockWord(std::string_view name, const std::vector<BlockWord>& words);

 private:
  void OnStart() override;
  void OnUpdate() override;

  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::Button> OKButton;
  engine::Ref<engine::InputField> NameField;
  std::string initialName;
  bool isTextFieldSelected = false;
  bool isElevated = false;
  std::vector<BlockWord> blockWords;
};

}  // namespace quimbrell
