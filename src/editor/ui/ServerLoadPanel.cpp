/*
 * Moves levels between the editor and the level store. List, Load, Save and UpdateSave freeze the
 * screen through FreezeUI, send a request and handle the answer in a callback. FreezeUI raises the
 * call number and the callbacks keep a copy of it, by which IsCurrent tells an answer to the
 * latest call from an older one; FreezeUI must therefore run before the callback is built. Init
 * decides what the Save button will save, while Open and Close switch the shortcuts and tools as a
 * pair.
 */
#include "editor/ui/ServerLoadPanel.h"

#include "editor/model/EditorLevel.h"
#include "editor/model/TargetValidationService.h"
#include "editor/ui/EditorLevelManager.h"
#include "editor/ui/PromtOverlay.h"
#include "editor/ui/ServerLevelItem.h"
#include "editor/ui/ServiceLocator.h"
#include "editor/ui/ShortcutManager.h"
#include "editor/ui/ToolManager.h"
#include "engine/Engine.h"
#include "engine/crypto/Uuid.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace Match3Editor {

using namespace Match3;

ENGINE_COMPONENT(ServerLoadPanel);

namespace {

PromtOverlay& Prompt() { return *ServiceLocator::Instance->PromtOverlay; }
EditorLevelManager& Manager() { return *ServiceLocator::Instance->EditorLevelManager; }

// Runs under the panel's freeze lifetime, which UnfreezeUI renews when an answer comes, so that
// the timeout belongs to the call still being waited for.
engine::Routine Timeout(ServerLoadPanel* panel) {
  co_await engine::RealSeconds(ServerLoadPanel::FreezeSeconds);
  panel->FreezeTimeout();
}

}  // namespace

void ServerLoadPanel::Fields(engine::Archive& a) {
  a("ContentParent", ContentParent);
  a("RowTemplate", RowTemplate);
  a("ClearButton", ClearButton);
  a("ListButton", ListButton);
  a("LoadButton", LoadButton);
  a("SaveButton", SaveButton);
  a("CancelButton", CancelButton);
  a("LevelNo", LevelNo);
  a("LevelType", LevelType);
  a("LevelGroup", LevelGroup);
  a("LevelOwner", LevelOwner);
  a("LevelDifficultyDropdown", LevelDifficultyDropdown);
  a("ErrorMessage", ErrorMessage);
}

void ServerLoadPanel::OnAwake() {
  RowTemplate->node->SetActive(false);
  ClearButton->onClick.Subscribe(this, &ServerLoadPanel::ClearInputs);
  ListButton->onClick.Subscribe(this, &ServerLoadPanel::List);
  LoadButton->onClick.Subscribe(this, &ServerLoadPanel::Load);
  CancelButton->onClick.Subscribe(this, &ServerLoadPanel::Close);
  SaveButton->onClick.Subscribe(this, [this] {
    // Empty after the Init without a level: the panel then serves for listing and loading, and
    // this button only logs.
    if (!prepared) return engine::Log::Info("No level to save.");
    SaveOrUpdate(*prepared);
  });
  node->SetActive(false);
}

// Opening an open panel again must not turn the tools off twice, since Close turns them on once.
void ServerLoadPanel::Open() {
  if (!isOpen) {
    ServiceLocator::Instance->ShortcutManager->SetEnabled(false);
    ServiceLocator::Instance->ToolManager->TurnOff();
  }
  isOpen = true;
}

void ServerLoadPanel::Init(const Level& level) {
  Open();
  SetInputFields(level);
  prepared = level;
  const LevelData built = Manager().GenerateLevel();
  // The check runs on the level built from the grid, not on the one passed in. It only informs:
  // prepared is already set, so a level with errors can still be saved.
  const TargetValidationResult result =
      TargetValidationService(Manager().Editor().board).ValidateTargets(built);
  ErrorMessage->SetText(result.result ? "<b>Checked</b>" : "<b>Errors:</b>\n" + result.message);
}

void ServerLoadPanel::Init() {
  Open();
  prepared.reset();
  ErrorMessage->SetText("");
}

void ServerLoadPanel::SetInputFields(const Level& level) {
  LevelNo->SetTextSilently(std::to_string(level.levelNo));
  LevelType->SetTextSilently(level.type);
  LevelGroup->SetTextSilently(level.group);
  LevelOwner->SetTextSilently(level.owner);
  SetLevelDifficultyDropdown(level.difficulty);
}

void ServerLoadPanel::SetLevelDifficultyDropdown(const std::string& difficulty) {
  int option = 0;
  // Option 0 stands for no recognised difficulty, so enum value 0 maps to option 1 and value 2 to
  // option 3. Comparing the name again rejects text that parses but is not spelled exactly like
  // the enum name.
  if (const auto value = engine::ParseEnum<LevelDifficultyType>(difficulty);
      value && engine::EnumName(*value) == difficulty) {
    option = int(*value) + 1;
  }
  LevelDifficultyDropdown->SetValueSilently(option);
}

std::string ServerLoadPanel::GetSelectedLevelDifficulty() const {
  return LevelDifficultyDropdown->SelectedText();
}

// Also works while a prompt is up: the waiting message replaces the question asked by
// SaveOrUpdate, and having no buttons it cannot be dismissed by a click.
void ServerLoadPanel::FreezeUI() {
  ++call;
  frozen = true;
  freeze.Renew();
  engine::Run(freeze, Timeout(this));
  Prompt().Show("Waiting..", 0);
}

// Say call 3 times out: its answer still counts while the timeout message shows or once that is
// closed. If call 4 has started, or the save question is up, it does not.
bool ServerLoadPanel::IsCurrent(int at) const {
  // After its timeout a call's answer is still shown, unless the prompt has gone on to ask something else.
  return at == call && (frozen || !Prompt().IsShown() || Prompt().Message() == TimeoutMessage);
}

// The stored record becomes the manager's level just as after a timely answer; only the prompt is
// left alone.
void ServerLoadPanel::Reported(const Level& stored, const std::string& done) {
  // A newer call waits behind the prompt: its answer or its timeout message must not be lost to this one.
  engine::Log::Info(fmt::format("{} {}. Panel id:{} (a late answer, while another call waits)",
                                stored.levelNo, done, stored.id));
  Manager().SetLevel(stored);
}

void ServerLoadPanel::UnfreezeUI() {
  frozen = false;
  freeze.Renew();
  Prompt().Close();
}

void ServerLoadPanel::FreezeTimeout() {
  Prompt().Close();
  frozen = false;
  // SetOk comes first because the waiting prompt set no label or action for the one button shown
  // here.
  Prompt().SetOk().Show(TimeoutMessage, 1);
}

void ServerLoadPanel::List() {
  FreezeUI();
  for (const engine::Ref<ServerLevelItem>& row : rows) row->node->Destroy();
  rows.clear();
  // The difficulty is passed empty, so the dropdown does not narrow the list, whereas Load does
  // pass it.
  requester.Read(LevelNo->Text(), LevelType->Text(), LevelGroup->Text(), LevelOwner->Text(), "", this,
                 [this, at = call](const std::vector<Level>& levels) {
                   for (const Level& level : levels) {
                     const engine::Ref<engine::Node> row =
                         engine::Instantiate(engine::Ref<engine::Node>(RowTemplate->node), ContentParent);
                     row->SetActive(true);
                     const engine::Ref<ServerLevelItem> item = row->Get<ServerLevelItem>();
                     item->Init(level, this);
                     rows.push_back(item);
                   }
                   if (IsCurrent(at)) UnfreezeUI();
                 });
}

// Recolours every row so that just the clicked one stands out. Nothing is loaded yet: the fields
// are filled, and Load reads them.
void ServerLoadPanel::OnClickItem(const engine::Ref<ServerLevelItem>& item) {
  for (const engine::Ref<ServerLevelItem>& row : rows) {
    row->Text->color = row == item ? engine::Color(0, 1, 1, 1) : engine::Color(0.196f, 0.196f, 0.196f, 1);
  }
  SetInputFields(item->Data);
}

void ServerLoadPanel::Load() {
  FreezeUI();
  // Copied now, since the field may hold another number by the time the answer comes.
  const std::string levelNo = LevelNo->Text();
  requester.Read(LevelNo->Text(), LevelType->Text(), LevelGroup->Text(), LevelOwner->Text(),
                 GetSelectedLevelDifficulty(), this,
                 [this, levelNo, at = call](const std::vector<Level>& levels) {
                   // If three records match the fields, only the first one returned is opened.
                   if (!levels.empty()) return Manager().New(levels.front(), true);
                   if (!IsCurrent(at)) return engine::Log::Info(levelNo + " not found.");
                   UnfreezeUI();
                   engine::Log::Info(levelNo + " not found.");
                   Prompt().SetOk().Show(levelNo + " not found.", 1);
                 });
}

void ServerLoadPanel::SaveOrUpdate(const Level& level) {
  // An id below 1 means there is no record to update, so the level is created without asking.
  if (level.id < 1) return Save();
  Prompt()
      .SetButtonTexts("Update", "Create New", "Cancel")
      .SetButtonActions([this] { UpdateSave(); }, [this] { Save(); }, [] { Prompt().Close(); })
      .Show(fmt::format("Panel Id: {} Level no:{} ne şekilde kaydedilsin?.", level.id, level.levelNo), 3);
}

void ServerLoadPanel::Save() {
  const LevelData data = Manager().GenerateLevel();
  FreezeUI();
  // Until an answer comes, a create tried again replaces what an unanswered one may have stored.
  if (createKey.empty()) createKey = engine::Uuid::New();
  try {
    requester.Create(
        LevelNo->Text(), std::string(engine::Trim(LevelType->Text())),
        std::string(engine::Trim(LevelGroup->Text())), LevelOwner->Text(), GetSelectedLevelDifficulty(), data,
        this,
        [this, at = call](const Level& stored) {
          // Cleared before the IsCurrent check, so that a late answer also ends this create; the
          // next Save then takes a new key and makes another record.
          createKey.clear();
          if (!IsCurrent(at)) return Reported(stored, "saved");
          UnfreezeUI();
          Prompt().SetOk().Show(fmt::format("{} saved. Panel id:{}", stored.levelNo, stored.id), 1);
          Manager().SetLevel(stored);
        },
        fmt::format("create-{}.{}", createKey, ++attempt));
  } catch (const std::exception& error) {
    // Nothing went out; the waiting prompt gives way to the timeout message.
    engine::Log::Warning(error.what());
  }
}

void ServerLoadPanel::UpdateSave() {
  FreezeUI();
  // Starting from the manager's level keeps its id and whatever this panel has no field for.
  Level level = Manager().GetLevel().value_or(Level());
  level.data = Manager().GenerateLevel();
  const auto number = engine::ParseNumber<int>(LevelNo->Text());
  if (!number) return engine::Log::Warning("The level number is not a whole number: " + LevelNo->Text());
  level.levelNo = *number;
  level.type = engine::Trim(LevelType->Text());
  level.group = engine::Trim(LevelGroup->Text());
  level.owner = LevelOwner->Text();
  level.difficulty = GetSelectedLevelDifficulty();
  // Unlike createKey this is never cleared. The record id in the request name keeps updates of
  // different records apart.
  if (writerKey.empty()) writerKey = engine::Uuid::New();
  requester.Update(
      level.id, level, this,
      [this, at = call](const Level& stored) {
        if (!IsCurrent(at)) return Reported(stored, "updated");
        UnfreezeUI();
        Prompt().SetOk().Show(fmt::format("{} updated. Panel id:{}", stored.levelNo, stored.id), 1);
        Manager().SetLevel(stored);
      },
      fmt::format("update-{}-{}.{}", writerKey, level.id, ++attempt));
}

// Leaves prepared alone, so the Save button still has its level afterwards.
void ServerLoadPanel::ClearInputs() {
  for (const auto& field : {LevelNo, LevelType, LevelGroup, LevelOwner}) field->SetTextSilently("");
  LevelDifficultyDropdown->SetValueSilently(0);
}

// The node is hidden in any case, but shortcuts and tools come back only if Open had switched them
// off.
void ServerLoadPanel::Close() {
  node->SetActive(false);
  if (isOpen) {
    ServiceLocator::Instance->ShortcutManager->SetEnabled(true);
    ServiceLocator::Instance->ToolManager->TurnOn();
  }
  isOpen = false;
}

}  // namespace Match3Editor
