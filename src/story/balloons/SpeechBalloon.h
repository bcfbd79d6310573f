#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
class SignalBus;
}  // namespace engine

namespace quimbrell {

class Character;
class CutsceneManager;
class IsometricCameraController;
class SoundManager;
struct CutsceneSignal;

// The balloon over a story character's head. It grows in, follows its character, flips sideways and
// downwards to stay inside the safe zone, and hides after its time or when tapped. Outside cutscenes only
// one character speaks at a time: a second one's Show runs its callback at once and shows nothing.
//
//   character->SpeechBalloon->Show("Hello!", 3, [this] { Next(); });
class SpeechBalloon : public engine::Component {
 public:
  static constexpr float MaxTextWidth = 400;
  // The width that the text of that natural width wraps at: at most MaxTextWidth.
  float WrapWidth(float naturalWidth) const;

  void Fields(engine::Archive& a) override;

  SpeechBalloon& Init(engine::Ref<Character> character);
  // A duration of 0 or less keeps it until Hide. The callback runs once, when this showing ends.
  void Show(const std::string& text, float duration, std::function<void()> callback = {});
  void Hide();
  void OnClick();
  void SetImageAlpha(float alpha);

  // For a developer looking at balloons; nothing in play calls them.
  void DebugShow() { Show(DebugText, DebugDuration); }
  void DebugToggleTopMode() { SetTopMode(!_topMode); }
  void DebugToggleRightMode() { SetRightMode(!_rightMode); }
  void DebugSetShortText();
  void DebugSetLongText();

  bool IsShowing() const { return _showing; }
  bool IsTopMode() const { return _topMode; }
  bool IsRightMode() const { return _rightMode; }
  bool IsKeepingOnScreen() const { return _keepingOnScreen; }
  engine::Vec3 Scale() const;
  // The left, bottom, right and top bounds, in the units of the balloon's parent rectangle.
  engine::Rect SafeZone() const { return _safeZone; }
  engine::Vec2 AnchoredPosition() const;
  // The character whose balloon was shown last, while it shows.
  static engine::Ref<Character> SpeakingCharacter;

  engine::Ref<engine::Button> Button;
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  engine::Ref<engine::Label> Text;
  engine::Ref<engine::RectTransform> LayoutElementOfText;  // caps the text's width; the text's own by default
  // The tail, whose pivot is at its tip. The balloon hangs from that tip: it stands over the anchor in every
  // mode, and the balloon grows out of it. Without one the balloon's own corner stands there.
  engine::Ref<engine::RectTransform> Tail;
  engine::Vec2 BottomLeftSafeZoneOffset{0};
  engine::Vec2 TopRightSafeZoneOffset{0};
  bool KeepOnScreen = false;
  std::string DebugText = "...";
  float DebugDuration = 5;
  bool LogEnable = false;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;

  void RefreshSafeZone();
  void OnCutscene(const CutsceneSignal& signal);
  void DecideInitialMode();
  void SetTopMode(bool top);
  void SetRightMode(bool right);
  void ApplyScaleSigns();
  // The screen projection of a point of the character, in the parent's units from its bottom left.
  engine::Vec2 Project(engine::Vec3 world) const;
  engine::Vec2 FromScreen(engine::Vec2 screen) const;
  float ScreenTop() const;  // in the parent's units
  bool CoversSkipButton(engine::Vec2 at, float width, float height) const;
  engine::Vec3 AnchorPoint() const;
  engine::RectTransform* ParentRect() const;
  bool IsCutsceneRunning() const;
  void SetTextWidthCap(float width);  // 0 lifts it
  void PivotOnTail();
  void Log(const std::string& message) const;

  engine::InjectOptional<SoundManager> sounds;
  engine::InjectOptional<engine::SignalBus> signalBus;
  engine::InjectOptional<CutsceneManager> cutsceneManager;
  engine::InjectOptional<IsometricCameraController> cameraController;

  engine::RectTransform* transform = nullptr;
  engine::Ref<Character> _character;
  engine::Rect _safeZone;
  engine::Vec2 _safeZoneFor{0};            // the size of the parent that it was found for
  std::optional<engine::Rect> _keepClear;  // the skip button, in a cutscene that shows it
  bool _topMode = true;
  bool _rightMode = true;
  bool _growing = false;
  bool _showing = false;
  float _duration = 0;
  std::function<void()> _callback;
  bool _keepingOnScreen = false;
};

}  // namespace quimbrell
