#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/managers/BaseManager.h"
#include "engine/base/Enum.h"
#include "engine/content/Asset.h"

namespace quimbrell {

class DataManager;
class LocalizationManager;

// What a group of balloon lines is for: cutscenes name theirs, the rest are drawn by type.
ENGINE_ENUM(SpeechBubbleType, Match3LosesInRow = -2, Match3Lose = -1, Default = 0, Match3Win = 1,
            Match3EasyWin = 2, Match3LastMoveWin = 3, Match3Quit = 10, TipLevel = 20, UserClick = 1001);

// One line of a group: what its speaker says over the head, and for how long (0 or less: until hidden).
struct SpeechBubbleData {
  void Fields(engine::Archive& a);

  int Id = 0;
  int Order = 0;
  float Duration = 0;
  std::string SpeakerId;  // in the character catalogue
  int SpeechBubbleId = 0;
  std::string Text;  // translation key
  std::string SpeakerName;
};

struct SpeechBubble {
  void Fields(engine::Archive& a);

  int Id = 0;
  SpeechBubbleType Type = SpeechBubbleType::Default;
  std::string Name;
  std::vector<SpeechBubbleData> SpeechBubbleData;
  std::string SpeakerId;  // of a UserClick group, its first line's speaker
};

// The catalogue "SpeechBubbles", stored prepared: groups by Id, lines by Order, speakers filled in.
class SpeechBalloonCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  // The preparation, which the packer runs; the game reads the result.
  void PostProcess();

  std::vector<SpeechBubble> SpeechBubble;
};

// Holds the balloon lines for the whole run.
//
//   const SpeechBubble* group = speeches->FindRandomGroupByType(SpeechBubbleType::Match3Win);
class SpeechManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "SpeechBubbles";

  const SpeechBubble* FindGroup(const std::string& name) const;
  const SpeechBubble* FindRandomGroupByType(SpeechBubbleType type) const;
  const SpeechBubble* FindRandomGroup(const std::function<bool(const SpeechBubble&)>& predicate) const;
  // A balloon's text: the key translated, with the player's and the pets' names in it.
  std::string Localize(const std::string& key) const;

  std::shared_ptr<SpeechBalloonCollection> SpeechBalloonCollection;

 private:
  engine::Routine InitializeManager() override;
  engine::Routine PreloadAssets() override;

  engine::InjectOptional<DataManager> dataManager;
  engine::InjectOptional<LocalizationManager> localization;
};

}  // namespace quimbrell
