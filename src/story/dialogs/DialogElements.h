#pragma once

#include <functional>
#include <string>

#include "engine/animation/Tween.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "story/dialogs/DialogData.h"

namespace engine {
class Animator;
class Image;
class Label;
}  // namespace engine

namespace quimbrell {

class LocalizedLabelUI;

// Plays one state of its node's animator and calls back once that state's clip raises its end event
// ("OnAnimationCompleteWithName" or "SafeCallback"). A new Play first finishes the pending one.
class AnimationControl : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

  void Play(const std::string& state, std::function<void()> callback = {});
  // The state playing now calls back with this action in place of the one it was given.
  void ReplaceCallback(std::function<void()> callback) { _callback = std::move(callback); }
  void OnAnimationCompleteWithName(const std::string& name);
  void SafeCallback();
  bool IsIn(std::string_view state) const;

 private:
  engine::Ref<engine::Animator> animator;
  std::string _activeAnimation;
  std::function<void()> _callback;
};

// A part of the dialog window that belongs to one slot.
class BaseDialogElement : public engine::Component {
 public:
  // Where the dialog's templates, pictures and emotion marks lie among the built-in content.
  static constexpr char DialogFolderName[] = "Dialog/";
  static constexpr char SpritesFolderName[] = "Dialog/Sprites/";
  static constexpr char EmotionsFolderName[] = "Dialog/Emotions/";

  void Fields(engine::Archive& a) override;

  virtual void Enter(std::function<void()> callback) = 0;
  virtual void Exit(std::function<void()> callback) = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;

  Side side = Side::Left;
};

// The speaker's name over the text box.
class NameBanner : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetText(const std::string& key);
  void Show();
  void Hide();

 private:
  engine::Ref<LocalizedLabelUI> text;
};

// Touched to go on.
class NextElement : public engine::Component, public engine::PressHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& event) override;
  void SetCallBack(std::function<void()> action);
  void ClearCallBack() { callbacks.clear(); }

 private:
  std::vector<std::function<void()>> callbacks;
};

// Shows a dialog sprite named in the template.
class DialogImage : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;

  std::string SpriteName;
  engine::Ref<engine::Image> Image;
};

// The dialog's id over the window, for whoever writes dialogs; only where cheats are allowed.
class DialogDebugTitle : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetText(const std::string& value);

  static inline bool Active = false;

 private:
  void OnStart() override;
  void Apply();

  engine::Ref<engine::Label> Text;
};

// A strip that slides in from above or below.
class BlockerArea : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Enter(std::function<void()> callback);
  void Exit(std::function<void()> callback);

 private:
  float Offset() const { return IsLeftHalf(side) ? -300.f : 300.f; }

  Side side = Side::Down;
  engine::Ref<engine::Image> image;
  bool isEntered = false;
  float positionY = 0;
};

// A picture behind the speakers that slides in from its side.
class SpeakerBackground : public BaseDialogElement {
 public:
  void Fields(engine::Archive& a) override;
  void Fill(const std::string& spriteName);
  void Hide();
  void Enter(std::function<void()> callback) override;
  void Exit(std::function<void()> callback) override;
  void Activate() override;
  void Deactivate() override;

 private:
  float Offset() const { return IsLeftHalf(side) ? -300.f : 300.f; }
  void Load(const std::string& spriteName);

  engine::Ref<engine::Image> image;
  bool isActive = false;
  bool isEntered = false;
  bool isFilled = false;
  std::string activeSpriteName;
  float positionX = 0;
};

}  // namespace quimbrell
