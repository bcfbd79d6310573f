#include "story/balloons/SpeechBalloon.h"

#include <cmath>
#include <limits>

#include "characters/character/Character.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/signals/SignalBus.h"
#include "engine/ui/Ui.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/cutscenes/CutsceneSkipButton.h"
#include "world/camera/IsometricCameraController.h"

namespace quimbrell {

ENGINE_COMPONENT(SpeechBalloon);

engine::Ref<Character> SpeechBalloon::SpeakingCharacter;

namespace {
constexpr float hiddenScale = 0.4f;
constexpr float growthPerSecond = 3;
constexpr float wideBalloon = 430;  // a text capped at the widest, with the balloon's frame
constexpr float frameWidth = 30;
constexpr float headRoom = 200;     // what a balloon above the head needs
constexpr float returnMargin = 75;  // spare room before it goes back above the head

constexpr char longPlaceholder[] =
    "A long line to see how the balloon wraps its text and which way it turns near the edges of the screen.";

float Sign(float value) { return value < 0 ? -1.f : 1.f; }
}  // namespace

void SpeechBalloon::Fields(engine::Archive& a) {
  a("Button", Button);
  a("CanvasGroup", CanvasGroup);
  a("Text", Text);
  a("LayoutElementOfText", LayoutElementOfText);
  a("Tail", Tail);
  a("BottomLeftSafeZoneOffset", BottomLeftSafeZoneOffset);
  a("TopRightSafeZoneOffset", TopRightSafeZoneOffset);
  a("KeepOnScreen", KeepOnScreen);
  a("DebugText", DebugText);
  a("DebugDuration", DebugDuration);
  a("LogEnable", LogEnable);
}

void SpeechBalloon::OnCreate() {
  transform = node->GetOrAdd<engine::RectTransform>().Get();
  node->localScale = engine::Vec3(hiddenScale, hiddenScale, hiddenScale);
}

SpeechBalloon& SpeechBalloon::Init(engine::Ref<Character> character) {
  _character = character;
  if (Button) Button->onClick.Subscribe(this, &SpeechBalloon::OnClick);
  node->SetActive(false);
  node->localScale = engine::Vec3(hiddenScale, hiddenScale, hiddenScale);
  return *this;
}

void SpeechBalloon::OnStart() {
  if (signalBus) signalBus->Subscribe<CutsceneSignal>(this, &SpeechBalloon::OnCutscene);
  RefreshSafeZone();
  if (_character) transform->SetAnchoredPosition(Project(AnchorPoint()));
}

void SpeechBalloon::OnDestroy() {
  if (signalBus) signalBus->Unsubscribe<CutsceneSignal>(this);
  if (SpeakingCharacter == _character) SpeakingCharacter = nullptr;
}

bool SpeechBalloon::IsCutsceneRunning() const {
  return cutsceneManager && cutsceneManager->IsAnyCutsceneRunning();
}

void SpeechBalloon::OnCutscene(const CutsceneSignal&) { RefreshSafeZone(); }

engine::RectTransform* SpeechBalloon::ParentRect() const {
  const engine::Ref<engine::Node> parent = node->Parent();
  return parent ? parent->Get<engine::RectTransform>().Get() : nullptr;
}

void SpeechBalloon::RefreshSafeZone() {
  const engine::RectTransform* parent = ParentRect();
  const engine::Vec2 size = parent ? parent->Size() : engine::Vec2(0);
  _safeZoneFor = size;
  _keepClear.reset();
  if (IsCutsceneRunning()) {
    // Up to the top of the screen, above the strip that the parent leaves for the skip button: only the
    // button itself, where it shows, is kept clear.
    _safeZone = {{0, 0}, {size.x, std::max(size.y, ScreenTop())}};
    if (const engine::Ref<CutsceneSkipButton> skip = cutsceneManager->cutsceneSkipButton;
        skip && skip->node->IsActive()) {
      const engine::Rect button = skip->node->Get<engine::RectTransform>()->ScreenRect();
      _keepClear = engine::Rect{FromScreen(button.min), FromScreen(button.max)};
    }
  } else {
    _safeZone = {BottomLeftSafeZoneOffset, size - TopRightSafeZoneOffset};
  }
}

engine::Vec2 SpeechBalloon::FromScreen(engine::Vec2 screen) const {
  const engine::RectTransform* parent = ParentRect();
  if (!parent) return screen;
  const engine::Rect onScreen = parent->ScreenRect();
  const engine::Vec2 pixels = glm::max(onScreen.Size(), engine::Vec2(1));
  return (screen - onScreen.min) * (parent->Size() / pixels);
}

float SpeechBalloon::ScreenTop() const { return FromScreen(engine::Screen::Size()).y; }

// Whether a balloon standing over that point, that wide either way and that tall, would cover the skip
// button.
bool SpeechBalloon::CoversSkipButton(engine::Vec2 at, float width, float height) const {
  if (!_keepClear) return false;
  const engine::Rect& button = *_keepClear;
  return at.x - width < button.max.x && button.min.x < at.x + width && at.y < button.max.y &&
         button.min.y < at.y + height;
}

engine::Vec2 SpeechBalloon::Project(engine::Vec3 world) const {
  const engine::Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera || !ParentRect()) return transform->AnchoredPosition();
  return FromScreen(camera->WorldToScreen(world));
}

engine::Vec3 SpeechBalloon::AnchorPoint() const {
  const engine::Ref<engine::Node> point = _topMode ? _character->HeadEndPoint : _character->NeckPoint;
  return point ? point->Position() : _character->node->Position();
}

engine::Vec2 SpeechBalloon::AnchoredPosition() const { return transform->AnchoredPosition(); }

engine::Vec3 SpeechBalloon::Scale() const { return node->localScale; }

void SpeechBalloon::Show(const std::string& text, float duration, std::function<void()> callback) {
  const bool mayShow = IsCutsceneRunning() || !SpeakingCharacter || SpeakingCharacter == _character;
  if (!mayShow || !_character) {
    if (callback) callback();
    return;
  }
  Hide();
  _growing = true;
  _duration = duration > 0 ? duration : std::numeric_limits<float>::max();
  _callback = std::move(callback);
  if (Text) Text->SetText(text);
  // The screen may have changed its size since the last line, and a cutscene begun or ended.
  RefreshSafeZone();
  DecideInitialMode();
  node->SetActive(true);
  engine::RectTransform::LayoutNow();
  PivotOnTail();
  SpeakingCharacter = _character;
  _showing = true;
  if (sounds) sounds->PlaySound("11");
  Log("shows '" + text + "'");
}

// A text that wraps is shared evenly between its lines, so that the last one is not left with a word or a
// character of its own: the narrowest width that takes no more lines than the widest allowed.
float SpeechBalloon::WrapWidth(float naturalWidth) const {
  if (naturalWidth <= MaxTextWidth) return naturalWidth;
  const float height = Text->NaturalHeight(MaxTextWidth);
  float low = naturalWidth / std::ceil(naturalWidth / MaxTextWidth), high = MaxTextWidth;
  while (high - low > 2) {
    const float middle = (low + high) / 2;
    (Text->NaturalHeight(middle) > height ? low : high) = middle;
  }
  return std::ceil(high);
}

void SpeechBalloon::DecideInitialMode() {
  const engine::Vec3 middle =
      _character->HeadEndPoint && _character->NeckPoint
          ? (_character->HeadEndPoint->Position() + _character->NeckPoint->Position()) * 0.5f
          : _character->node->Position();
  const engine::Vec2 at = Project(middle);
  transform->SetAnchoredPosition(at);
  float width = 0;
  if (Text) {
    SetTextWidthCap(0);
    width = Text->NaturalWidth();
    if (width > MaxTextWidth) SetTextWidthCap(WrapWidth(width));
  }
  const float balloon = width > MaxTextWidth ? wideBalloon : width + frameWidth;
  if (at.x + balloon > _safeZone.max.x) {
    SetRightMode(false);
  } else if (at.x - balloon < _safeZone.min.x) {
    SetRightMode(true);
  }
  if (at.y + headRoom > _safeZone.max.y || CoversSkipButton(at, balloon, headRoom)) {
    SetTopMode(false);
  } else if (at.y + headRoom + returnMargin <= _safeZone.max.y) {
    SetTopMode(true);
  }
  transform->SetAnchoredPosition(Project(AnchorPoint()));
}

// The balloon's width follows its text, so the fraction of it at which the tail's tip stands is found anew
// for each line. The tail's node stands at its pivot, in the balloon's space from the balloon's own pivot.
// Only the width is shifted: the height below the frame keeps the tip clear of the head, or of the neck below
// it.
void SpeechBalloon::PivotOnTail() {
  if (!Tail) return;
  const float width = std::max(transform->Size().x, 1.f);
  const engine::Vec2 pivot = transform->Pivot();
  transform->SetPivot({pivot.x + Tail->node->localPosition.x / width, pivot.y});
  engine::RectTransform::LayoutNow();
}

void SpeechBalloon::SetTextWidthCap(float width) {
  if (!LayoutElementOfText && Text) LayoutElementOfText = Text->node->Get<engine::RectTransform>();
  if (LayoutElementOfText) LayoutElementOfText->SetMaxSize({width, 0});
}

void SpeechBalloon::DebugSetShortText() {
  if (Text) Text->SetText("...");
  SetTextWidthCap(0);
}

void SpeechBalloon::DebugSetLongText() {
  if (Text) Text->SetText(longPlaceholder);
  SetTextWidthCap(MaxTextWidth);
}

void SpeechBalloon::SetTopMode(bool top) {
  _topMode = top;
  ApplyScaleSigns();
}

void SpeechBalloon::SetRightMode(bool right) {
  _rightMode = right;
  ApplyScaleSigns();
}

void SpeechBalloon::ApplyScaleSigns() {
  engine::Vec3& scale = node->localScale;
  scale = {std::abs(scale.x) * (_rightMode ? 1 : -1), std::abs(scale.y) * (_topMode ? 1 : -1), 1};
  if (Text) {
    engine::Vec3& own = Text->node->localScale;
    own = {std::abs(own.x) * (_rightMode ? 1 : -1), std::abs(own.y) * (_topMode ? 1 : -1), 1};
  }
}

void SpeechBalloon::OnUpdate() {
  if (!_showing || !_character) return;
  // A window that changes its size takes the zone's edges with it.
  if (const engine::RectTransform* parent = ParentRect(); parent && parent->Size() != _safeZoneFor)
    RefreshSafeZone();
  const float delta = engine::Time::Delta();
  engine::Vec3& scale = node->localScale;
  if (_growing) {
    scale += engine::Vec3(Sign(scale.x), Sign(scale.y), 1) * delta * growthPerSecond;
    if (std::abs(scale.x) > 1) {
      _growing = false;
      scale = {Sign(scale.x), Sign(scale.y), 1};
    }
  }
  engine::Vec2 position = transform->AnchoredPosition();
  position += (Project(AnchorPoint()) - position) * 0.5f;
  const engine::Vec2 size = transform->Size();
  if (position.x + size.x > _safeZone.max.x) {
    SetRightMode(false);
  } else if (position.x - size.x < _safeZone.min.x) {
    SetRightMode(true);
  }
  const bool coversSkipButton = CoversSkipButton(position, size.x, size.y + returnMargin);
  if (position.y + size.y > _safeZone.max.y || (_topMode && coversSkipButton)) {
    SetTopMode(false);
  } else if (position.y + size.y + returnMargin <= _safeZone.max.y && !coversSkipButton) {
    SetTopMode(true);
  }
  _keepingOnScreen = false;
  if (KeepOnScreen) {
    if (position.x > _safeZone.max.x) {
      position.x = _safeZone.max.x;
      _keepingOnScreen = true;
    } else if (position.x < _safeZone.min.x) {
      position.x = _safeZone.min.x;
      _keepingOnScreen = true;
    }
    // Pinned no higher than its parent's top: the strip above is for a balloon over a head, not for a head.
    const float top = std::min(_safeZone.max.y, _safeZoneFor.y);
    if (position.y > top) {
      position.y = top;
      _keepingOnScreen = true;
    } else if (position.y < _safeZone.min.y) {
      position.y = _safeZone.min.y;
      _keepingOnScreen = true;
    }
  }
  transform->SetAnchoredPosition(position);
  _duration -= delta;
  if (_duration < 0) Hide();
}

void SpeechBalloon::Hide() {
  if (!_showing) return;
  _showing = false;
  _growing = false;
  node->SetActive(false);
  node->localScale = {hiddenScale * Sign(node->localScale.x), hiddenScale * Sign(node->localScale.y), 1};
  SpeakingCharacter = nullptr;
  Log("hides");
  if (auto callback = std::exchange(_callback, nullptr)) callback();
}

void SpeechBalloon::OnClick() {
  if (!_keepingOnScreen || IsCutsceneRunning()) return Hide();
  // Pinned to the edge while its character is out of view: the tap brings the character into view.
  if (!cameraController || !_character) return;
  const engine::Ref<IsometricCameraController> camera = cameraController.GetRef();
  camera->MoveTo(_character->node->Position(), 0.2f).OnComplete(camera.Get(), [camera] {
    if (camera) camera->SetUserInteraction(true);
  });
}

void SpeechBalloon::SetImageAlpha(float alpha) {
  if (CanvasGroup) CanvasGroup->alpha = alpha;
}

void SpeechBalloon::Log(const std::string& message) const {
  if (!LogEnable) return;
  engine::Log::Info(
      fmt::format("{0} speech balloon {1}.", _character ? _character->node->name : "?", message));
}

}  // namespace quimbrell
