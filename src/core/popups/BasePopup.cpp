/*
 * Runs a popup's opening and closing animations and guards its end. The flag behind IsClosing, set
 * by OnClose, makes a repeated Close harmless, silences late taps and tells a proper closing from
 * a direct destruction.
 */
#include "core/popups/BasePopup.h"

#include "core/popups/PopupManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Application.h"
#include "engine/animation/Animator.h"
#include "engine/injection/Context.h"
#include "engine/ui/Button.h"

namespace quimbrell {

// What Play needs for one direction; the method name serves only its warning.
struct BasePopup::Animation {
  const char* sound;
  const char* state;
  const char* method;
};

void BasePopup::Close() {
  if (!IsClosing()) popupManager->Hide(this);
}

void BasePopup::PlayShowAnimation(engine::Action<> callback) {
  Play({"1", "Popup_Enter", "PlayShowAnimation"}, enterWait, std::move(callback));
}

void BasePopup::PlayHideAnimation(engine::Action<> callback) {
  Play({"2", "Popup_Exit", "PlayHideAnimation"}, exitWait, std::move(callback));
}

void BasePopup::Play(const Animation& animation, engine::Lifetime& wait, engine::Action<> callback) {
  // The sound is optional and plays even when the animation cannot.
  if (soundManager && soundManager->IsReady()) soundManager->PlaySound(animation.sound);

  const engine::Ref<engine::Animator> animator = node->Get<engine::Animator>();
  if (!animator) {
    engine::Log::Warning(
        fmt::format("{} doest have animator. Override {} if you dont want default popup animation.",
                    node->name, animation.method));
  }
  // A state that cannot play would never be left.
  if (!animator || !animator->IsActiveAndEnabled() || !animator->HasState(animation.state)) {
    // Calls back at once, so that showing or hiding still completes without an animation.
    return engine::CallOnce(callback);
  }

  // Drops the subscription of an earlier run in the same direction, whose callback then no longer
  // comes.
  wait.Renew();
  animator->Play(animation.state);
  animator->stateExited.Subscribe(wait, [state = animation.state, callback](const std::string& left) mutable {
    if (left == state) engine::CallOnce(callback);
  });
  // A step of no time, taken after subscribing so that an exit raised within it is still heard.
  animator->Update(0);
}

void BasePopup::OnEscapePressed() { Close(); }

void BasePopup::OnPopupDestroyed() {
  // After a proper closing OnClose has already run, and nothing is left to do.
  if (_safeDestroyed) return;
  // A game that quits or starts over takes its scenes down with whatever is open, and that is no mistake.
  if (!engine::Application::IsQuitting() && !engine::ProjectContext::IsEnding())
    engine::Log::Error(node->name + " was destroyed directly instead of being closed.");
  OnClose();
  if (popupManager) popupManager->RestoreState();
}

void BasePopup::OnTap(engine::Ref<engine::Button> button, engine::Action<> handler) {
  button->onClick.Subscribe(this, [this, handler = std::move(handler)] {
    // Checked at the tap, not at the wiring, so a second tap during the exit animation does
    // nothing.
    if (!IsClosing()) handler();
  });
}

}  // namespace quimbrell
