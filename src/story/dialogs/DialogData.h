#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/base/Enum.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// The slot of the dialog window that a speaker stands in. Below 16 is the left half, above 29 the right.
ENGINE_ENUM(Side, Down = 5, Left = 10, Leftin = 15, CenterLeft = 20, Center = 25, CenterRight = 30,
            Rightin = 35, Right = 40, Up = 45);

inline bool IsLeftHalf(Side side) { return static_cast<int>(side) < 16; }
inline bool IsRightHalf(Side side) { return static_cast<int>(side) > 29; }

struct Speaker {
  void Fields(engine::Archive& a);

  std::string speakerName;          // translation key of the name banner
  std::string spriteName;           // portrait spriteName + "_image"; before the first "_" the template name
  std::string speakerId;            // id in the character catalogue
  std::string emotionTemplateName;  // empty for none
  Side side = Side::Left;
};

// One line of a dialog, said by the speaker at its own side.
struct Speech {
  void Fields(engine::Archive& a);
  void BuildSpeakers();

  // The speakerId of the speaker at the speech's own side; empty when there is none.
  std::string GetActiveSpeaker() const;
  // The second "_"-separated part of the text key as a number, else 0.
  int TextId() const;

  int order = 0;
  std::string text;  // translation key
  Side side = Side::Left;
  bool IsPhoneActive = false;
  std::vector<Speaker> speakersList;
  std::string BackgroundName;
  std::map<Side, Speaker> speakers;  // built from speakersList: a later one takes its side
};

struct Dialog {
  void Fields(engine::Archive& a);

  std::string id;
  std::vector<Speech> speechs;
};

// The catalogue "Dialogues".
class DialogCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override { BuildCache(); }
  void BuildCache();

  // The id is trimmed; an id the catalogue lacks throws.
  const Dialog& GetDialogById(const std::string& id) const;
  const Dialog* FindDialog(const std::string& id) const;

  std::vector<Dialog> Dialogs;

 private:
  std::unordered_map<std::string, std::size_t> cache;  // a later dialog of one trimmed id wins
};

// Holds the catalogue "Dialogues" for the whole run.
class DialogDataManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Dialogues";

  const std::shared_ptr<DialogCollection>& GetCollection() const { return Dialogs; }
  void SetCollection(std::shared_ptr<DialogCollection> value) { Dialogs = std::move(value); }

  std::shared_ptr<DialogCollection> Dialogs;

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
};

}  // namespace quimbrell
