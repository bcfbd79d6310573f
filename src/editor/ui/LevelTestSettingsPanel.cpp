/*
 * Collects the settings of a test batch from four text fields and passes them to the callback
 * given to Init. Init refills the fields from the stored preferences; confirming parses them,
 * stores them again and fires the callback; cancelling fires the other callback and closes. The
 * isOpen flag pairs one TurnOff of the tools with one TurnOn, however often Init or Close runs.
 */
#include "editor/ui/LevelTestSettingsPanel.h"

#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3Editor {
namespace {

constexpr char folderKey[] = "LevelTestSettings-ReportFolder";
constexpr char labelKey[] = "LevelTestSettings-Label";
constexpr char repeatKey[] = "LevelTestSettings-Repeat";
constexpr char maxMovesKey[] = "LevelTestSettings-MaxMoves";

}  // namespace

ENGINE_COMPONENT(LevelTestSettingsPanel);

void LevelTestSettingsPanel::Fields(engine::Archive& a) {
  a("ReportFolder", ReportFolder);
  a("Label", Label);
  a("Repeat", Repeat);
  a("MaxMoves", MaxMoves);
  a("ConfirmButton", ConfirmButton);
  a("CancelButton", CancelButton);
}

void LevelTestSettingsPanel::OnAwake() {
  ConfirmButton->onClick.Subscribe(this, &LevelTestSettingsPanel::OnConfirmClicked);
  CancelButton->onClick.Subscribe(this, &LevelTestSettingsPanel::OnCancelClicked);
  node->SetActive(false);
}

void LevelTestSettingsPanel::Init(Confirm confirm, engine::Action<> cancel) {
  onConfirm = std::move(confirm);
  onCancel = std::move(cancel);
  // The bar's Test button stays in reach while the panel shows: opening it again keeps the tools off once.
  if (!isOpen) ServiceLocator::Instance->ToolManager->TurnOff();
  isOpen = true;
  ReportFolder->SetText(engine::Preferences::GetString(folderKey));
  Label->SetText(engine::Preferences::GetString(labelKey));
  Repeat->SetText(engine::Preferences::GetString(repeatKey));
  MaxMoves->SetText(engine::Preferences::GetString(maxMovesKey));
}

// Both numbers must parse before anything is stored: with "abc" as the repeat the click does
// nothing, and the callbacks stay in place for another try.
void LevelTestSettingsPanel::OnConfirmClicked() {
  const auto repeat = engine::ParseNumber<int>(Repeat->Text());
  const auto maxMoves = engine::ParseNumber<int>(MaxMoves->Text());
  if (!repeat || !maxMoves) return;

  auto settings = std::make_shared<Match3::LevelTestSettings>();
  settings->reportFolder = ReportFolder->Text();
  settings->label = Label->Text();
  settings->autoPlayRepeatAmount = *repeat;
  settings->maxMoves = *maxMoves;
  engine::Preferences::SetString(folderKey, settings->reportFolder);
  engine::Preferences::SetString(labelKey, settings->label);
  engine::Preferences::SetString(repeatKey, std::to_string(*repeat));
  engine::Preferences::SetString(maxMovesKey, std::to_string(*maxMoves));
  engine::Preferences::Save();
  // A repeat of 0 parses and is stored but starts nothing, and so does an empty folder. The
  // callback is moved out before it runs, so one Init gives at most one confirmation.
  if (*repeat > 0 && !settings->reportFolder.empty() && onConfirm)
    std::exchange(onConfirm, nullptr)(settings);
}

void LevelTestSettingsPanel::OnCancelClicked() {
  if (onCancel) std::exchange(onCancel, nullptr)();
  Close();
}

// Can be called when the panel is already closed: the tools are turned on only if Init turned them
// off.
void LevelTestSettingsPanel::Close() {
  if (isOpen) ServiceLocator::Instance->ToolManager->TurnOn();
  isOpen = false;
  node->SetActive(false);
}

}  // namespace Match3Editor
