/*
 * Takes a name from the player, checks it against a block list and stores it. OnStart loads the
 * list and remembers the saved name, which OnOKClicked later compares with the typed one. The OK
 * button and the back key both end in OnOKClicked, which refuses the name or saves it, fires
 * NameEnterSignal and closes. The request's callback runs last, from OnClose.
 */
#include "social/names/NameEnterPopup.h"

#include "core/popups/ConfirmationPopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "engine/content/TextAsset.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "social/friends/FriendManager.h"

namespace quimbrell {
namespace {

constexpr int FirstNameShown = 200010;
constexpr int FirstNameSelected = 200011;
constexpr int FirstNameChosen = 200012;
constexpr int RenameSelected = 200405;
constexpr int RenameChosen = 200406;
constexpr float ElevationShare = 0.17f;
constexpr float ElevationSeconds = 0.1f;

}  // namespace

ENGINE_COMPONENT(NameEnterPopup);

void NameEnterPopup::Fields(engine::Archive& a) {
  a("OKButton", OKButton);
  a("NameField", NameField);
}

std::optional<std::string> NameEnterPopup::FindBlockWord(std::string_view name,
                                                         const std::vector<BlockWord>& words) {
  const std::string_view trimmed = engine::Trim(name);
  for (const BlockWord& word : words) {
    // An empty word is skipped because find would match it in each name. The match is a plain,
    // case-sensitive substring search: the word "bad" refuses "xbady" but not "Bad".
    if (!word.value.empty() && trimmed.find(word.value) != std::string_view::npos) return word.value;
  }
  return std::nullopt;
}

void NameEnterPopup::OnStart() {
  // Without the asset the list stays empty and no name is refused.
  if (const auto list = engine::Assets::Find<engine::TextAsset>("BlockWord")) {
    blockWords = engine::FromJson<std::vector<BlockWord>>(list->text);
  }
  if (Request().isFirstTime) LogManager::LogAction(FirstNameShown);
  OnTap(OKButton, &NameEnterPopup::OnOKClicked);
  // The event reports other controls too, so the handler compares addresses to react to the name
  // field alone.
  engine::Selectable::onActivated.Subscribe(this, [this](engine::Selectable& control) {
    if (&control == static_cast<engine::Selectable*>(NameField.Get())) OnNameFieldSelect();
  });
  initialName = dataManager->GetData<NimbCommonData>()->Name;
  // An unnamed player sees an empty field and not the key "default.name". initialName keeps the
  // stored value as it was.
  const bool isUnnamed = initialName.empty() || initialName == DefaultName || initialName == " ";
  NameField->SetTextSilently(isUnnamed ? "" : initialName);
}

// Clear of the keyboard that a phone shows under it.
void NameEnterPopup::OnUpdate() {
  // The move starts once, on the first update. On a canvas 1080 high, the fallback when none is
  // found, the popup rises by 0.17 * 1080 = 183.6.
  if (isElevated) return;
  isElevated = true;
  const engine::Ref<engine::Canvas> canvas = engine::Canvas::Of(*node);
  const float height = canvas ? canvas->node->Get<engine::RectTransform>()->Size().y : 1080;
  engine::tween::LocalMove(node, {0, ElevationShare * height, 0}, ElevationSeconds, engine::AxisY);
}

void NameEnterPopup::OnNameFieldSelect() {
  // exchange returns the former value, so only the first selection is logged.
  if (std::exchange(isTextFieldSelected, true)) return;
  LogManager::LogAction(Request().isFirstTime ? FirstNameSelected : RenameSelected);
}

Replacements NameReplacements(const NimbCommonData* common) {
  if (!common) return {};
  return {"PlayerName", common->Name.empty() ? NameEnterPopup::DefaultName : common->Name,
          "PetName",    common->PetName,
          "DogName",    common->DogName};
}

void NameEnterPopup::OnOKClicked() {
  // A second press while the popup closes would otherwise save and announce the name again.
  if (IsClosing()) return;
  const std::string text = NameField->Text();
  // A refused name leaves the popup open with the typed text, so the player can change it.
  if (!text.empty() && FindBlockWord(text, blockWords)) {
    popupManager->Show<ConfirmationPopup>(
        {.Title = "提示", .Message = "姓名含有敏感字符！", .AcceptText = "Ok"});
    return;
  }
  const bool isFirstTime = Request().isFirstTime;
  if (isFirstTime) {
    LogManager::LogAction(FirstNameChosen, 0, {{"name", text}});
  } else {
    LogManager::LogAction(RenameChosen);
  }
  const std::string name = text.empty() ? DefaultName : text;
  // Confirming "Ann" when "Ann" was stored skips the save and the publishing, but listeners still
  // get the signal below.
  if (text != initialName) {
    const auto common = dataManager->GetData<NimbCommonData>();
    common->Name = name;
    dataManager->SetData(common, true);
    engine::Inject<FriendManager>()->PublishCommon();
  }
  signalBus->Fire(NameEnterSignal{name, isFirstTime});
  Close();
}

void NameEnterPopup::OnClose() {
  BasePopup::OnClose();
  engine::CallOnce(Data->Callback);
}

}  // namespace quimbrell
