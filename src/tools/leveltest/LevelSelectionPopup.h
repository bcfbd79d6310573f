/*
 * Declares the level list popup and the row it is filled with. The popup owns the paging and keeps
 * a pool of rows, and each row holds the level it currently shows so that a tap can play it.
 * Engine references are filled through Fields.
 */
#pragma once

#include "core/popups/BasePopup.h"
#include "engine/content/Template.h"
#include "match3/model/level/LevelInfo.h"

namespace engine {
class InputField;
class Label;
}  // namespace engine

namespace Match3 {

class LevelManager;

// One level of the list: a tap plays it.
class LevelSelectionItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  // Called again whenever the row is given another level, so it has to reset whatever the last one
  // left.
  void Init(const LevelInfo& levelInfo, engine::Ref<quimbrell::PopupManager> popupManager);

  engine::Ref<engine::Label> numberText, groupText, difficultyText;
  engine::Ref<engine::Node> maxLevelMark, normalRoot, missingRoot;
  engine::Ref<engine::Button> button;

 private:
  void OnClick();

  // A copy, because the tap comes long after Init has returned.
  LevelInfo info;
  engine::Ref<quimbrell::PopupManager> popups;
};

// The levels of one type, thirty a page, for the debug panel: a tap on one, or its number, plays it.
class LevelSelectionPopup : public quimbrell::BasePopup {
 public:
  // Also the number of rows that Build makes; paging and pool size have to stay equal.
  static constexpr int itemPerPage = 30;

  void Fields(engine::Archive& a) override;
  // There is no animation, so the callback runs at once and showing does not wait.
  void PlayShowAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }
  void PlayHideAnimation(engine::Action<> callback) override {
    if (callback) callback();
  }

  // The amount is in pages, and the result is held between 0 and maxPage.
  void NextPageClicked(int amount);
  void PreviousPageClicked(int amount);
  void TypeButtonClicked();
  void LevelNoButtonClicked();
  void CloseButtonClicked() { Close(); }
  int CurrentPage() const { return currentPage; }
  int MaxPage() const { return maxPage; }
  int ShownItemCount() const;

  std::shared_ptr<engine::Template> itemTemplate;
  engine::Ref<engine::Node> itemParent;
  engine::Ref<engine::Label> typeText;
  engine::Ref<engine::InputField> levelNoInput;
  engine::Ref<engine::Button> nextPageButton, previousPageButton, typeButton, levelNoButton, closeButton;

 private:
  void OnStart() override;
  void Build();
  void ShowPage(int page);

  engine::Inject<LevelManager> levelManager;
  std::vector<engine::Ref<LevelSelectionItem>> items;
  // Counted from 0, as is maxPage, which is therefore one less than the number of pages.
  int currentPage = 0;
  int maxPage = 0;
};

}  // namespace Match3
