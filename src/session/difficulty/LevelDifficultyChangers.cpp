/*
 * Applies one of three authored values to a node, picked by the active difficulty. The shared
 * start registers Check with the level manager; each subclass then reads its active choice there
 * and sets it on an object, image or label.
 */
#include "session/difficulty/LevelDifficultyChangers.h"

#include "engine/ui/Ui.h"
#include "match3/model/level/LevelManager.h"
#include "session/difficulty/LevelDifficultyUtils.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelDifficultyObjectEnabler);
ENGINE_COMPONENT(LevelDifficultyImageChanger);
ENGINE_COMPONENT(LevelDifficultyTextColorChanger);
ENGINE_COMPONENT(LevelDifficultyOutlineColorChanger);
ENGINE_COMPONENT(LevelDifficultyLabelOutlineChanger);

// The enum's value is the array index, so its order must stay normal, hard, super hard, from 0 to
// 2; nothing checks the range.
std::size_t LevelDifficultyChanger::ActiveIndex() {
  return static_cast<std::size_t>(LevelDifficultyUtils::GetActiveLevelDifficulty());
}

void LevelDifficultyChanger::OnStart() {
  Run(levelManager->WaitForActivation([this] { Check(); }));
}

void LevelDifficultyObjectEnabler::Check() {
  const engine::Ref<engine::Node> shown = objects.Active();
  // Compares nodes rather than positions, so one node authored for both hard and super hard is not
  // switched off by its second entry. If the active entry is empty, the others are all hidden.
  for (const auto& object : objects.values) {
    if (object) object->SetActive(object == shown);
  }
}

void LevelDifficultyImageChanger::Fields(engine::Archive& a) {
  a("image", image);
  sprites.Fields(a, "Sprite");
}

void LevelDifficultyImageChanger::Check() { image->SetSprite(sprites.Active()); }

void LevelDifficultyTextColorChanger::Check() { node->Get<engine::Label>()->color = colors.Active(); }

void LevelDifficultyOutlineColorChanger::Check() {
  node->Get<engine::Label>()->outlineColor = colors.Active();
}

void LabelMaterial::Fields(engine::Archive& a) {
  a("outline", outline);
  a("outlineColor", outlineColor);
}

void LevelDifficultyLabelOutlineChanger::Check() {
  const auto label = node->Get<engine::Label>();
  label->outline = materials.Active().outline;
  label->outlineColor = materials.Active().outlineColor;
}

}  // namespace quimbrell
