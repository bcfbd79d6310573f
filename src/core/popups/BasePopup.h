#pragma once

#include "core/popups/PopupData.h"
#include "engine/scene/Node.h"

namespace engine {
class Button;
}

namespace quimbrell {

class PopupManager;
class SoundManager;

// The component on the root of a popup's template. It sets itself up from its request in OnStart:
//
//   void GiftPopup::OnStart() {
//     amount->SetReplacementList({"Amount", Request().Coins});
//     OnTap(CloseButton, &GiftPopup::Close);
//   }
class BasePopup : public engine::Component {
 public:
  using DataType = PopupData;

  bool IsClosing() const { return _safeDestroyed; }
  // Hides this popup, unless it is closing already.
  void Close();

  // These play the states "Popup_Enter" and "Popup_Exit" of the root's animator, and call back when the
  // state is left. An override of PlayHideAnimation must call back, since that completes the closing.
  virtual void PlayShowAnimation(engine::Action<> callback);
  virtual void PlayHideAnimation(engine::Action<> callback);

  virtual void OnEscapePressed();  // hides it
  virtual void OnOutsideClick() {}
  // Runs once, as the popup begins to close or when it is destroyed while open. Overrides call this one.
  virtual void OnClose() { _safeDestroyed = true; }

  PopupRequest Data;

 protected:
  virtual void OnPopupDestroyed();

  // Wires a button, whose taps are ignored once the popup is closing.
  void OnTap(engine::Ref<engine::Button> button, engine::Action<> handler);
  template <class Popup>
  void OnTap(engine::Ref<engine::Button> button, void (Popup::*method)()) {
    OnTap(button, std::bind_front(method, static_cast<Popup*>(this)));
  }

  // Both throw when the request holds no such thing.
  template <class D>
  D& DataAs() const {
    D* data = Data.As<D>();
    if (!data) throw engine::Error("{} needs a {}", node->name, engine::TypeName<D>());
    return *data;
  }
  template <class T>
  T Parameter(std::size_t index) const {
    return std::any_cast<T>(Data->Parameters.at(index));
  }

  engine::Inject<PopupManager> popupManager;
  engine::Inject<SoundManager> soundManager;

 private:
  struct Animation;

  void OnDestroy() final { OnPopupDestroyed(); }
  void Play(const Animation& animation, engine::Lifetime& wait, engine::Action<> callback);

  engine::Lifetime enterWait;  // each owns the callback that waits for its state to be left
  engine::Lifetime exitWait;
  bool _safeDestroyed = false;
};

// The base of a popup that has a request class of its own.
template <class D, class Base = BasePopup>
class PopupOf : public Base {
 public:
  using DataType = D;

 protected:
  D& Request() const { return this->template DataAs<D>(); }
};

}  // namespace quimbrell
