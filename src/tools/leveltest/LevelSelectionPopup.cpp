/*
 * Lists the levels of the selected type in pages and starts the one that is tapped or typed in.
 * The type lives in DebugManager, so it outlasts the popup, and PlayLevel writes it as well. Build
 * makes a fixed set of rows for a type and ShowPage refills those same rows whenever the page
 * changes. Both ways of choosing a level end in PlayLevel, after which the popup goes away.
 */
#include "tools/leveltest/LevelSelectionPopup.h"

#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelManager.h"
#include "tools/DebugManager.h"

namespace Match3 {
namespace {

// The order in which the type button goes round.
LevelType NextType(LevelType type) {
  switch (type) {
    case LevelType::Master:
      return LevelType::Tip;
    case LevelType::Tip:
      return LevelType::QA;
    case LevelType::QA:
      return LevelType::Test;
    case LevelType::Test:
      return LevelType::Master;
  }
  // Reached only by a value outside the listed types.
  return LevelType::Master;
}

void PlayLevel(int levelNo, LevelType type) {
  // Stored before the load, so the list opens on this type the next time.
  DebugManager::Instance->selectedLevelType = type;
  engine::Inject<LevelManager>()->LoadLevel(levelNo, type);
  // A level of several board areas shows them in turn before play, as it does when entered.
  if (BoardManager::Instance && BoardManager::Instance->IsMultipleBoard())
    BoardManager::Instance->StartMultipleBoardAnimation([] {});
  if (DebugManager::Instance->levelName) DebugManager::Instance->levelName->SetText(std::to_string(levelNo));
}

}  // namespace

ENGINE_COMPONENT(LevelSelectionItem);
ENGINE_COMPONENT(LevelSelectionPopup);

void LevelSelectionItem::Fields(engine::Archive& a) {
  a("numberText", numberText);
  a("groupText", groupText);
  a("difficultyText", difficultyText);
  a("maxLevelMark", maxLevelMark);
  a("normalRoot", normalRoot);
  a("missingRoot", missingRoot);
  a("button", button);
}

void LevelSelectionItem::Init(const LevelInfo& levelInfo, engine::Ref<quimbrell::PopupManager> popupManager) {
  info = levelInfo;
  popups = popupManager;
  normalRoot->SetActive(true);
  missingRoot->SetActive(false);
  numberText->SetText(std::to_string(info.levelNo));
  groupText->SetText(info.group);
  groupText->node->SetActive(false);
  difficultyText->SetText(engine::EnumName(info.difficultyType));
  difficultyText->node->SetActive(info.difficultyType != LevelDifficultyType::NormalLevel);
  // Rows are reused from page to page and come through here each time. Without the clear, a tap
  // would run OnClick once for every page the row had shown.
  button->onClick.Clear();
  button->onClick.Subscribe(this, &LevelSelectionItem::OnClick);
  // The default of 0 matches no row, as the list counts levels from 1.
  const int maxLevel =
      engine::Inject<quimbrell::GameConfigurationManager>()->GetIntConfiguration("MaxLevel", 0);
  maxLevelMark->SetActive(maxLevel == info.levelNo);
}

void LevelSelectionItem::OnClick() {
  PlayLevel(info.levelNo, info.type);
  // The row has no direct link to its popup, so it closes it by type through the manager handed to
  // Init.
  if (popups) popups->Hide<LevelSelectionPopup>();
}

void LevelSelectionPopup::Fields(engine::Archive& a) {
  BasePopup::Fields(a);
  a("itemTemplate", itemTemplate);
  a("itemParent", itemParent);
  a("typeText", typeText);
  a("levelNoInput", levelNoInput);
  a("nextPageButton", nextPageButton);
  a("previousPageButton", previousPageButton);
  a("typeButton", typeButton);
  a("levelNoButton", levelNoButton);
  a("closeButton", closeButton);
}

void LevelSelectionPopup::OnStart() {
  nextPageButton->onClick.Subscribe(this, [this] { NextPageClicked(1); });
  previousPageButton->onClick.Subscribe(this, [this] { PreviousPageClicked(1); });
  typeButton->onClick.Subscribe(this, &LevelSelectionPopup::TypeButtonClicked);
  levelNoButton->onClick.Subscribe(this, &LevelSelectionPopup::LevelNoButtonClicked);
  closeButton->onClick.Subscribe(this, &LevelSelectionPopup::CloseButtonClicked);
  Build();
}

void LevelSelectionPopup::Build() {
  const LevelType type = DebugManager::Instance->selectedLevelType;
  typeText->SetText(engine::EnumName(type));
  const int count = levelManager->GetLevelCount(type);
  // Rounds up to whole pages and gives the index of the last one: 61 levels make (61 + 29) / 30 -
  // 1 = 2, so pages 0 to 2. With no levels the sum is -1, which max lifts to 0.
  maxPage = std::max(0, (count + itemPerPage - 1) / itemPerPage - 1);
  for (const auto& child : itemParent->Children()) child->DestroyNow();
  // The refs are dropped together with the rows they pointed to, before new ones are made.
  items.clear();
  for (int i = 0; i < itemPerPage; ++i)
    items.push_back(engine::Instantiate<LevelSelectionItem>(itemTemplate, itemParent));
  currentPage = 0;
  ShowPage(0);
}

void LevelSelectionPopup::ShowPage(int page) {
  const LevelType type = DebugManager::Instance->selectedLevelType;
  const int count = levelManager->GetLevelCount(type);
  // Level numbers start at 1 and pages at 0. Page 1 of 45 levels runs from 31 to 45, the 60 being
  // cut to the count. With no levels both ends become 1, and the count test in the loop keeps
  // level 1 from being asked for.
  const int first = std::clamp(page * itemPerPage + 1, 1, std::max(count, 1));
  const int last = std::clamp(first + itemPerPage - 1, 1, std::max(count, 1));
  std::size_t next = 0;
  for (int number = first; number <= last && count > 0; ++number) {
    const LevelInfo* info = levelManager->GetLevelInfo(number, type);
    // A number without info uses up no row, so the shown rows stay packed at the top.
    if (!info || next >= items.size()) continue;
    items[next]->node->SetActive(true);
    items[next++]->Init(*info, popupManager.GetRef());
  }
  // Rows left over on a short page are hidden and not destroyed, since the next page may need
  // them.
  for (; next < items.size(); ++next) items[next]->node->SetActive(false);
}

int LevelSelectionPopup::ShownItemCount() const {
  // Looks at the row's own flag, which ShowPage sets, so a hidden parent does not change the
  // count.
  return static_cast<int>(
      std::ranges::count_if(items, [](const auto& item) { return item->node->IsActiveSelf(); }));
}

void LevelSelectionPopup::NextPageClicked(int amount) {
  // Stops at the last page instead of going round.
  currentPage = std::clamp(currentPage + amount, 0, maxPage);
  ShowPage(currentPage);
}

void LevelSelectionPopup::PreviousPageClicked(int amount) {
  currentPage = std::clamp(currentPage - amount, 0, maxPage);
  ShowPage(currentPage);
}

void LevelSelectionPopup::TypeButtonClicked() {
  DebugManager::Instance->selectedLevelType = NextType(DebugManager::Instance->selectedLevelType);
  // The new type has its own level count, so the pages are worked out afresh and the list returns
  // to page 0.
  Build();
}

void LevelSelectionPopup::LevelNoButtonClicked() {
  // Text that is no number becomes 0 and is refused along with other values below 1; the popup
  // then stays open.
  const int levelNo = engine::ParseNumber<int>(levelNoInput->Text()).value_or(0);
  if (levelNo < 1) return;
  PlayLevel(levelNo, DebugManager::Instance->selectedLevelType);
  Close();
}

}  // namespace Match3
