#pragma once

#include <vector>

#include "editor/content/Level.h"
#include "editor/content/LevelApiRequester.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Label;
}  // namespace engine

namespace Match3Editor {

class ServerLevelItem;

// Lists the stored levels by filter, loads one into the grid, creates a record or updates the current one.
// Every call freezes the screen behind a waiting prompt, for 5 seconds at most.
class ServerLoadPanel : public engine::Component {
 public:
  static constexpr double FreezeSeconds = 5;
  static constexpr char TimeoutMessage[] =
      "Serverdan beklenen cevap gelmedi. Son yaptiginiz islem basarisiz olmus olabilir.";

  void Fields(engine::Archive& a) override;

  void Init(const Level& level);
  void Init();
  void SaveOrUpdate(const Level& level);
  void List();
  void Load();
  void Save();
  void UpdateSave();
  void ClearInputs();
  void Close();
  void OnClickItem(const engine::Ref<ServerLevelItem>& item);
  void SetInputFields(const Level& level);
  void SetLevelDifficultyDropdown(const std::string& difficulty);
  std::string GetSelectedLevelDifficulty() const;
  void FreezeUI();
  void UnfreezeUI();
  void FreezeTimeout();

 private:
  void OnAwake() override;
  void Open();
  // Whether an answer belongs to the call that the prompt now waits for.
  bool IsCurrent(int at) const;
  void Reported(const Level& stored, const std::string& done);

  engine::Ref<engine::Node> ContentParent;
  engine::Ref<ServerLevelItem> RowTemplate;
  engine::Ref<engine::Button> ClearButton;
  engine::Ref<engine::Button> ListButton;
  engine::Ref<engine::Button> LoadButton;
  engine::Ref<engine::Button> SaveButton;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::InputField> LevelNo;
  engine::Ref<engine::InputField> LevelType;
  engine::Ref<engine::InputField> LevelGroup;
  engine::Ref<engine::InputField> LevelOwner;
  engine::Ref<engine::Dropdown> LevelDifficultyDropdown;
  engine::Ref<engine::Label> ErrorMessage;

  std::vector<engine::Ref<ServerLevelItem>> rows;
  std::optional<Level> prepared;  // what the Save button saves
  LevelApiRequester requester;
  engine::Lifetime freeze;
  // A save that the designer tries again replaces what an unanswered one may have stored, and a re-sent
  // older attempt never undoes a newer one. The updates' name and the attempts last for the whole run, since
  // an update that the transport still re-sends may outlive its panel: the level played and the editor back,
  // the designer updates the record again.
  std::string createKey;                // of the create that has had no answer yet
  static inline std::string writerKey;  // of this run's updates
  static inline int attempt = 0;
  int call = 0;  // the calls that froze the panel so far
  bool frozen = false;
  bool isOpen = false;
};

}  // namespace Match3Editor
