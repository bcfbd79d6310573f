/*
 * Connects a panel of buttons and dropdowns to the match-3 managers. OnStart looks up each button
 * by its node name, fills the look dropdowns, subscribes the handlers and hides the panel; after
 * that the code runs on calls from outside. The handlers either pass the request on to a manager
 * or write its answer into the shared locksText label. The look handlers first store the chosen
 * index, which the sprite getters read, and then have the views drawn again, so that order
 * matters.
 */
#include "tools/DebugManager.h"

#include "core/popups/PopupManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "match3/model/IEnumerableExtensions.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/board/SquareModel.h"
#include "match3/model/drops/DropManager.h"
#include "match3/model/drops/DropModel.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/squares/SquareView.h"
#include "match3/view/tutorials/Match3TutorialManager.h"
#include "tools/leveltest/ActionSelectionPopup.h"
#include "tools/leveltest/LevelSelectionPopup.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3 {
namespace {

// The highest level number that the navigation looks for.
constexpr int lastLevelNo = 500;

}  // namespace

ENGINE_COMPONENT(DebugManager);

// The strings are the keys that the archive uses for the fields. Chosen looks, action mode and
// overlay flags are not listed, so the archive does not carry them.
void DebugManager::Fields(engine::Archive& a) {
  a("dropViewSets", dropViewSets);
  a("boardSets", boardSets);
  a("DebugUI", DebugUI);
  a("forcedFinishTestButton", forcedFinishTestButton);
  a("testModeOverlay", testModeOverlay);
  a("testModeOverlayText", testModeOverlayText);
  a("levelName", levelName);
  a("dropSetDropdown", dropSetDropdown);
  a("boardSetDropdown", boardSetDropdown);
  a("backgroundDropdown", backgroundDropdown);
  a("locksText", locksText);
}

// The panel's buttons are named as the operations that they run.
void DebugManager::OnStart() {
  // Without a panel there is nothing to wire, and the set-up ends here.
  if (!DebugUI) return;
  // Each entry pairs a node name with a handler, so renaming a node in the scene means changing
  // its string here too. CloseDebugUI is the one name that differs from its method: ShowDebugUI is
  // a toggle, so it also closes the open panel.
  const std::pair<std::string_view, void (DebugManager::*)()> buttons[] = {
      {"ToggleSquareDebug", &DebugManager::ToggleSquareDebug},
      {"TogglePlaneTargetDebug", &DebugManager::TogglePlaneTargetDebug},
      {"PrintLocks", &DebugManager::PrintLocks},
      {"PrintAnimations", &DebugManager::PrintAnimations},
      {"PrintProbabilities", &DebugManager::PrintProbabilities},
      {"StartTutorials", &DebugManager::StartTutorials},
      {"RandomPowerUps", &DebugManager::RandomPowerUps},
      {"NextLevel", &DebugManager::NextLevel},
      {"PreviousLevel", &DebugManager::PreviousLevel},
      {"OpenLevelSelectionPopup", &DebugManager::OpenLevelSelectionPopup},
      {"ChangeActionMode", &DebugManager::ChangeActionMode},
      {"UnlockBoosters", &DebugManager::UnlockBoosters},
      {"LoadTestLevel", &DebugManager::LoadTestLevel},
      {"CloseDebugUI", &DebugManager::ShowDebugUI},
  };
  // A name that is not found is skipped, so a panel may carry just some of the buttons.
  for (const auto& [name, operation] : buttons) {
    if (const auto button = DebugUI->FindDeep(name))
      button->Get<engine::Button>()->onClick.Subscribe(this, operation);
  }
  // An option's place in the list is also its index in dropViewSets: three sets give Drops 0,
  // Drops 1 and Drops 2. The handler can therefore use the dropdown's value as an index, as long
  // as the order stays the same.
  if (dropSetDropdown) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < dropViewSets.size(); ++i) options.push_back(fmt::format("Drops {}", i));
    dropSetDropdown->SetOptions(options);
    // The event's argument is ignored because the handler reads the dropdown's value itself.
    dropSetDropdown->onValueChanged.Subscribe(this, [this](int) { ChangeSelectedDropSet(); });
  }
  // As with the drop sets, the position of an option doubles as the index in boardSets.
  if (boardSetDropdown) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < boardSets.size(); ++i) options.push_back(fmt::format("Board {}", i));
    boardSetDropdown->SetOptions(options);
    boardSetDropdown->onValueChanged.Subscribe(this, [this](int) { ChangeSelectedBoardSet(); });
  }
  // Only the handler is attached; the options of this dropdown are not filled here.
  if (backgroundDropdown)
    backgroundDropdown->onValueChanged.Subscribe(this, [this](int) { ChangeSelectedBackground(); });
  // The panel starts hidden, and the next ShowDebugUI call opens it.
  DebugUI->SetActive(false);
  if (testModeOverlay) testModeOverlay->SetActive(false);
}

// Each call replaces the earlier text and leaves the overlay showing. Without an overlay the call
// does nothing.
void DebugManager::ShowTestOverlay(const std::string& text) {
  if (!testModeOverlay) return;
  testModeOverlay->SetActive(true);
  testModeOverlayText->SetText(text);
}

// Flips the panel's own active flag, then refreshes the level number and the finish button. The
// refresh runs on closing as well as on opening, so what the panel shows dates from the last
// toggle or level jump.
void DebugManager::ShowDebugUI() {
  DebugUI->SetActive(!DebugUI->IsActiveSelf());
  levelName->SetText(std::to_string(levelManager->currentLevelNo));
  forcedFinishTestButton->SetActive(engine::Inject<LevelTestManager>()->isTestActive);
}

// Each view receives one boolean, true if either overlay is on. It does not say which of the two,
// so the flags must be set before this runs.
void DebugManager::EnableSquareViews() {
  BoardManager::Instance->ForEachSquareView(
      [this](SquareView& view) { view.EnableDebugView(enableSquareDebug || enablePlaneTargetDebug); });
}

// The two overlays exclude each other. If the plane overlay is on, one press here switches over to
// the square overlay, and a second press leaves both off.
void DebugManager::ToggleSquareDebug() {
  enableSquareDebug = !enableSquareDebug;
  enablePlaneTargetDebug = false;
  EnableSquareViews();
}

void DebugManager::TogglePlaneTargetDebug() {
  enablePlaneTargetDebug = !enablePlaneTargetDebug;
  enableSquareDebug = false;
  EnableSquareViews();
}

// This and the two printers below share locksText, so each replaces what the last one wrote.
void DebugManager::PrintLocks() { locksText->SetText(BoardManager::Instance->PrintLocks()); }

void DebugManager::PrintAnimations() { locksText->SetText(AnimationTracker::Instance->PrintAnimations()); }

// Writes one line for each drop type, pairing type and probability by index; at() throws if the
// probabilities are fewer than the types. A last line holds E in easy mode or H in hard mode, and
// is left out in neither. With no drop set, only that mode line can appear.
void DebugManager::PrintProbabilities() {
  std::string text;
  if (const DropSetModel* drops = levelManager->currentDropSetModel) {
    for (std::size_t i = 0; i < drops->dropTypes.size(); ++i)
      text += fmt::format("{} {}\n", engine::EnumName(drops->dropTypes[i]),
                          engine::FormatNumber(drops->dropProbabilities.at(i)));
  }
  if (levelManager->IsEasyMode()) {
    text += "E\n";
  } else if (levelManager->IsHardMode()) {
    text += "H\n";
  }
  locksText->SetText(text);
}

void DebugManager::StartTutorials() { Match3TutorialManager::Instance->StartTutorials(); }

// Up to three of the board's plain pieces become power-ups, drawn 4 bombs to 4 horizontal fireworks to 2
// vertical ones to 2 rainbows to a plane.
void DebugManager::RandomPowerUps() {
  // The weights come from repetition: 4 of 13 entries are bombs, about 31 percent, and 1 of 13 is
  // a plane, about 8 percent. The bound 13 in the draw below is the number of entries, so it has
  // to change along with this table.
  static constexpr DropType drawn[] = {DropType::Bomb,
                                       DropType::Bomb,
                                       DropType::Bomb,
                                       DropType::Bomb,
                                       DropType::FireworkHorizontal,
                                       DropType::FireworkHorizontal,
                                       DropType::FireworkHorizontal,
                                       DropType::FireworkHorizontal,
                                       DropType::FireworkVertical,
                                       DropType::FireworkVertical,
                                       DropType::Rainbow,
                                       DropType::Rainbow,
                                       DropType::Plane};
  // With no level loaded there is no board to change.
  if (!levelManager->currentLevel) return;
  std::vector<SquareModel*> squares;
  for (SquareModel* square : BoardManager::Instance->GetAllSquares()) {
    // A square needs the Base type and a container to qualify, since its container is taken away
    // below.
    if (square->type != SquareType::Base || !square->container) continue;
    const DropModel* drop = square->container->drop;
    // A container without a drop qualifies too; only existing power-ups are spared.
    if (!drop || !drop->isPowerUp) squares.push_back(square);
  }
  IEnumerableExtensions::Shuffle(squares);
  // Cutting a shuffled list picks distinct squares at random. The minimum keeps resize from
  // growing a shorter list with null pointers: 2 candidates stay 2, and 20 become 3.
  squares.resize(std::min<std::size_t>(squares.size(), 3));
  for (SquareModel* square : squares) {
    ContainerManager& containers = *ContainerManager::Instance;
    // The old container is taken off the square and destroyed before CreateDrop uses the same
    // position.
    containers.DestroyContainerOf(containers.RemoveContainerAt(square));
    DropManager::Instance->CreateDrop(square->pos, drawn[engine::Random::Range(0, 13)], true);
  }
}

// The label is set here as well as in ShowDebugUI, so it follows a level jump while the panel
// stays open.
void DebugManager::LoadLevel(int levelNo) {
  levelManager->LoadLevel(levelNo, selectedLevelType);
  levelName->SetText(std::to_string(levelNo));
}

// Looks upward for the next number that has data of the selected type: from 7, if 8 has none and 9
// has, level 9 is loaded. The minimum stops the start from passing the level count, so at level
// 300 of 300 the search starts at 300 again.
void DebugManager::NextLevel() {
  int levelNo = std::min(levelManager->currentLevelNo + 1, levelManager->GetLevelCount(LevelType::Master));
  while (levelNo < lastLevelNo && !levelManager->GetLevelData(levelNo, selectedLevelType)) ++levelNo;
  LoadLevel(levelNo);
}

// The same search downward: from 5, if 4 has no data, level 3 is loaded. The maximum makes level 1
// start at itself rather than at 0.
void DebugManager::PreviousLevel() {
  int levelNo = std::max(levelManager->currentLevelNo - 1, 1);
  while (levelNo > 0 && !levelManager->GetLevelData(levelNo, selectedLevelType)) --levelNo;
  LoadLevel(levelNo);
}

// The panel stands over the popups, so it makes way for them.
void DebugManager::OpenLevelSelectionPopup() {
  DebugUI->SetActive(false);
  popupManager->Show<LevelSelectionPopup>();
}

// As for the list, and so that the squares under the panel can be tapped with the mode chosen.
void DebugManager::ChangeActionMode() {
  DebugUI->SetActive(false);
  popupManager->Show<ActionSelectionPopup>();
}

// Unlock takes a kind and a plain number, hence the cast. Only the boosters listed here are
// unlocked, so a new one must be added by hand.
void DebugManager::UnlockBoosters() {
  for (const BoosterType booster : {BoosterType::Hammer, BoosterType::Rainbow, BoosterType::RainbowHammer,
                                    BoosterType::BombAndFirework, BoosterType::DoublePlanes})
    unlockManager->Unlock(quimbrell::UnlockType::Booster, static_cast<int>(booster));
}

void DebugManager::LoadTestLevel() { levelManager->LoadTestLevel(); }

// Both indexes are checked because dropViewSets may be empty while selectedDropSet is 0, and a set
// may hold fewer sprites than there are colours.
std::shared_ptr<engine::Sprite> DebugManager::GetSelectedDropSprite(int colorIndex) const {
  if (selectedDropSet < 0 || selectedDropSet >= std::ssize(dropViewSets)) return nullptr;
  const auto& sprites = dropViewSets[selectedDropSet].sprites;
  return colorIndex >= 0 && colorIndex < std::ssize(sprites) ? sprites[colorIndex] : nullptr;
}

// The clamp keeps the index within the list: with 3 sets a value of 5 becomes 2. The inner maximum
// covers an empty list, where size minus one is -1 and would give the clamp an upper limit below
// its lower one.
void DebugManager::ChangeSelectedDropSet() {
  selectedDropSet =
      std::clamp(dropSetDropdown->Value(), 0, std::max(0, static_cast<int>(dropViewSets.size()) - 1));
  HintManager::Instance->Clear();
  // The new index is already stored, so views that ask for their sprite during the refresh get the
  // new look.
  for (const auto& view : engine::Scenes::FindAll<DropView>()) view->RefreshView();
}

void DebugManager::ChangeSelectedBoardSet() {
  selectedBoardSet =
      std::clamp(boardSetDropdown->Value(), 0, std::max(0, static_cast<int>(boardSets.size()) - 1));
  HintManager::Instance->Clear();
  BoardManager::Instance->RefreshBoardViews();
  // Applies the overlay flags again once the board views are refreshed, so that they agree with
  // the switches.
  EnableSquareViews();
}

// Unlike the two sets above, the value is passed on as it is; this class has no list of
// backgrounds to clamp it to.
void DebugManager::ChangeSelectedBackground() {
  selectedBackground = backgroundDropdown->Value();
  BoardManager::Instance->ShowBackground(selectedBackground);
}

}  // namespace Match3
