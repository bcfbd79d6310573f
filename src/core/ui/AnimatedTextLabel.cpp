/*
 * Bends laid-out text along an arc and plays an entrance for it letter by letter. Each layout
 * passes through OnLaidOut, which warps the letters and stores them in resting. Animate then
 * advances elapsed once a frame, and Pose rebuilds the visible letters from resting at that time.
 * An empty elapsed means that no entrance is shown and the letters stay at rest.
 */
#include "core/ui/AnimatedTextLabel.h"

#include "core/localization/LocalizedLabelUI.h"

namespace quimbrell {
namespace {

using engine::Letter;
using engine::Vec2;

// The middle of the character, on its base line.
Vec2 AnchorOf(const Letter& letter) {
  return {(letter.corners[Letter::BottomLeft].x + letter.corners[Letter::TopRight].x) / 2, letter.pen.y};
}

// Turns and scales the character about its anchor, and moves that anchor to `destination`.
void Transform(Letter& letter, Vec2 destination, float radians, float scale) {
  const Vec2 anchor = AnchorOf(letter);
  // glm takes the matrix by columns, so positive angles turn counterclockwise: 90 degrees carry
  // (1, 0) to (0, 1).
  const glm::mat2 turn(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians));
  for (Vec2& corner : letter.corners) corner = destination + turn * (corner - anchor) * scale;
}

}  // namespace

ENGINE_COMPONENT(AnimatedTextLabel);

engine::Curve AnimatedTextLabel::Between(Vec2 first, Vec2 last) {
  engine::Curve curve;
  curve.AddKey({.time = first.x, .value = first.y});
  curve.AddKey({.time = last.x, .value = last.y});
  return curve;
}

void AnimatedTextLabel::Fields(engine::Archive& a) {
  Label::Fields(a);
  a("raidus", raidus);
  a("characterSelectionMode", characterSelectionMode);
  a("xCurve", xCurve);
  a("yCurve", yCurve);
  a("rotationCurve", rotationCurve);
  a("scaleCurve", scaleCurve);
  a("alphaCurve", alphaCurve);
  a("delayCurve", delayCurve);
  a("characterAnimationDuration", characterAnimationDuration);
  a("animateWhenEnabled", animateWhenEnabled);
}

void AnimatedTextLabel::OnEnable() {
  Label::OnEnable();
  if (const auto localized = node->Get<LocalizedLabelUI>()) {
    localized->AddOnTextRefreshed(whileEnabled, [this](const std::string&) { OnTextRefreshed(); });
  }
  // Shows the text at rest even when animateWhenEnabled is off and the next call does nothing.
  ResetAnimation();
  OnTextRefreshed();
}

void AnimatedTextLabel::OnDisable() {
  Label::OnDisable();
  // Ends the subscription made in OnEnable, which would otherwise be added again each time the
  // label is enabled.
  whileEnabled.Renew();
}

void AnimatedTextLabel::OnTextRefreshed() {
  if (animateWhenEnabled) StartAnimation();
}

void AnimatedTextLabel::StartAnimation() {
  ResetAnimation();
  animation = Run(Animate());
}

void AnimatedTextLabel::ResetAnimation() {
  animation.Stop();
  // Cleared before the layout, or OnLaidOut would pose the letters at the old time.
  elapsed.reset();
  ForceLayout();
}

void AnimatedTextLabel::OnLaidOut() {
  const std::span<Letter> letters = Letters();
  WarpText(letters);
  // Copied after the warp and before the pose, so resting never holds a half-played letter.
  resting.assign(letters.begin(), letters.end());
  // A layout in the middle of an entrance, or after it, keeps the progress reached.
  if (elapsed) Pose(letters);
}

void AnimatedTextLabel::WarpText(std::span<Letter> letters) {
  auto visible = std::views::filter(letters, &Letter::IsVisible);
  // A single letter or text with nothing visible is left unbent; without a visible letter the
  // bounds below would keep their extreme starting values.
  if (letters.size() < 2 || visible.empty()) return;

  float boundsMinX = std::numeric_limits<float>::max();
  float boundsMaxX = std::numeric_limits<float>::lowest();
  for (const Letter& letter : visible) {
    boundsMinX = std::min(boundsMinX, letter.corners[Letter::BottomLeft].x);
    boundsMaxX = std::max(boundsMaxX, letter.corners[Letter::TopRight].x);
  }
  boundsCenterX = (boundsMinX + boundsMaxX) / 2;

  // The distance from the centre becomes a length along the arc.
  for (Letter& letter : visible) {
    const Vec2 anchor = AnchorOf(letter);
    // With a raidus of 1000, a letter 100 to the right of the centre gets an angle of -0.1, lands
    // at x 99.8 and sinks by about 5. A negative raidus lifts the ends instead. Zero is not
    // allowed, as it divides here.
    const float angle = (boundsCenterX - anchor.x) / raidus;
    Transform(letter, {-raidus * std::sin(angle), anchor.y + raidus * (std::cos(angle) - 1)}, angle, 1);
  }
}

engine::Routine AnimatedTextLabel::Animate() {
  // Unscaled time keeps the entrance running at the same pace when game time is slowed or paused.
  const double initialTime = engine::Time::Unscaled();
  for (float time = 0; time <= LongestDelay() + characterAnimationDuration;
       time = static_cast<float>(engine::Time::Unscaled() - initialTime)) {
    elapsed = time;
    Pose(Letters());
    co_await engine::NextFrame();
  }
  // The last frame may fall short of the end, so the final pose is set exactly. Elapsed stays set,
  // and later layouts show this end pose.
  elapsed = LongestDelay() + characterAnimationDuration;
  Pose(Letters());
}

float AnimatedTextLabel::DelayOf(std::size_t index) const {
  switch (characterSelectionMode) {
    case CharacterSelectionMode::LeftToRight:
      // The index counts invisible letters too, so they take up a place in the order.
      return delayCurve.Evaluate(static_cast<float>(index));
    case CharacterSelectionMode::RightToLeft:
      // Of 10 letters, number 9 is looked up at 0 and number 0 at 9.
      return delayCurve.Evaluate(static_cast<float>(resting.size() - 1 - index));
    case CharacterSelectionMode::FromCenter:
      return delayCurve.Evaluate(std::abs(AnchorOf(resting[index]).x - boundsCenterX));
    default:
      return 0;
  }
}

float AnimatedTextLabel::LongestDelay() const {
  float longest = 0;
  for (std::size_t i = 0; i < resting.size(); ++i) {
    if (resting[i].IsVisible()) longest = std::max(longest, DelayOf(i));
  }
  return longest;
}

void AnimatedTextLabel::Pose(std::span<Letter> letters) const {
  for (std::size_t i = 0; i < resting.size(); ++i) {
    if (!resting[i].IsVisible()) continue;
    // A letter waits at 0 until its delay is over. At 0.7 seconds with a delay of 0.2 and a
    // duration of 1, t is 0.5. It is not capped at 1, so early letters read their curves past the
    // end while others still play.
    const float t = std::max(*elapsed - DelayOf(i), 0.f) / characterAnimationDuration;
    // Starts again from the resting letter, since transforming the posed one would pile up turns
    // and shifts from frame to frame.
    Letter& letter = letters[i] = resting[i];
    Transform(letter, AnchorOf(letter) + Vec2(xCurve.Evaluate(t), yCurve.Evaluate(t)),
              glm::radians(rotationCurve.Evaluate(t)), scaleCurve.Evaluate(t));
    letter.alpha = engine::Clamp01(alphaCurve.Evaluate(t));
  }
}

}  // namespace quimbrell
