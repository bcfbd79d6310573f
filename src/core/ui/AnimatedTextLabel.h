#pragma once

#include "engine/animation/Curve.h"
#include "engine/ui/Label.h"

namespace quimbrell {

ENGINE_ENUM(CharacterSelectionMode, LeftToRight, RightToLeft, FromCenter, All);

// A label bent along an arc, whose characters can make an entrance one after another, in real time.
class AnimatedTextLabel : public engine::Label {
 public:
  void Fields(engine::Archive& a) override;

  void StartAnimation();
  // Shows the bent text at rest.
  void ResetAnimation();
  bool IsPlayingAnimation() const { return animation.IsRunning(); }

 private:
  // A curve that eases from one key to the other.
  static engine::Curve Between(engine::Vec2 first, engine::Vec2 last);

  void OnEnable() override;
  void OnDisable() override;
  void OnLaidOut() override;
  void OnTextRefreshed();

  void WarpText(std::span<engine::Letter> letters);
  engine::Routine Animate();
  float DelayOf(std::size_t index) const;
  float LongestDelay() const;
  void Pose(std::span<engine::Letter> letters) const;

  float raidus = 1000;
  CharacterSelectionMode characterSelectionMode = CharacterSelectionMode::LeftToRight;
  // Over one character's progress, from 0 to 1.
  engine::Curve xCurve = Between({0, 0}, {1, 0});
  engine::Curve yCurve = Between({0, 0}, {1, 0});
  engine::Curve rotationCurve = Between({0, 0}, {1, 0});
  engine::Curve scaleCurve = Between({0, 1}, {1, 1});
  engine::Curve alphaCurve = Between({0, 0}, {1, 1});
  // Seconds, over the character's number in the mode's order or its distance from the centre.
  engine::Curve delayCurve = Between({0, 0}, {500, 0.2f});
  float characterAnimationDuration = 1;
  bool animateWhenEnabled = false;  // and whenever its localized text changes

  engine::Lifetime whileEnabled;
  engine::RoutineHandle animation;
  std::optional<float> elapsed;         // of the entrance that is shown
  std::vector<engine::Letter> resting;  // the bent letters
  float boundsCenterX = 0;
};

}  // namespace quimbrell
