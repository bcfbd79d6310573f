#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/content/Asset.h"
#include "story/dialogs/DialogElements.h"

namespace engine {
class SpriteAtlas;
}

namespace quimbrell {

class SpeakerImage;

ENGINE_ENUM(EmotionType, Bubble, Mark, Character, Area);

struct EmotionData {
  void Fields(engine::Archive& a);

  std::string Name;
  EmotionType Type = EmotionType::Bubble;
};

// The marks that a speaker may show: "Dialog/Emotions/SpeakerEmotionCollection".
class SpeakerEmotionCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  const EmotionData* Find(const std::string& name) const;

  std::shared_ptr<engine::SpriteAtlas> EmotionAtlas;  // a sprite for each emotion, named as it
  std::vector<EmotionData> Emotions;
};

// A thought bubble or mark beside a speaking portrait.
class SpeakerEmotion : public BaseDialogElement {
 public:
  // The shader of the emotion's picture.
  static constexpr char UiShaderName[] = "UI/DefaultETC1WithAlphaThreshold";

  void Fields(engine::Archive& a) override;

  // Null for a name that the collection lacks: that speaker shows no mark.
  static engine::Ref<SpeakerEmotion> Create(const std::string& emotionName, SpeakerImage& owner);

  void Enter(std::function<void()> callback) override;
  // Closes, then destroys the mark.
  void Exit(std::function<void()> callback) override;
  void Activate() override;
  void Deactivate() override;

  EmotionType emotionParent = EmotionType::Bubble;

 private:
  engine::Ref<AnimationControl> animator;
  engine::Ref<engine::Image> Item;
};

}  // namespace quimbrell
