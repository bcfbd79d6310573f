#pragma once

#include "economy/ExchangeData.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Label;
class Template;
}  // namespace engine

namespace quimbrell {

class ExchangeManager;
class LifeManager;
class PopupManager;
class UnlimitedTypeManager;

// An inbox item that gives lives: accepting takes as many as fit, each into the exchange journal, and flies
// one icon a life to the HUD's counter, where it is granted. Lives still in flight when the item goes are
// granted then, so none is lost.
class InboxLifeItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  float TweenInterval = 0.2f;
  float TweenDuration = 1;

 protected:
  void OnStart() override;
  void OnDestroy() override;

  virtual int WaitingCount() const = 0;
  virtual void TakeLife(int index) {}
  virtual void AfterTaking(int taken) {}
  virtual void OnFlightStarted(int index) {}
  virtual void OnAccepted() {}  // at the end, when lives still wait
  virtual int Reason() const { return 0; }

  engine::Ref<engine::Label> CountLabel;
  engine::Ref<engine::Button> AcceptButton;

 private:
  void OnAcceptButtonClicked();
  engine::Routine FlyIn(int taken, int waitingBefore);
  void UnlockPopup();

  engine::Inject<ExchangeManager> exchangeManager;
  engine::Inject<LifeManager> lifeManager;
  engine::Inject<UnlimitedTypeManager> unlimited;
  engine::Inject<PopupManager> popupManager;
  std::shared_ptr<engine::Template> LifeIcon;
  std::vector<ExchangeData> _exchanges;
  engine::Ref<engine::CanvasGroup> _lockedPopup;  // the tasks popup, while the lives fly
};

}  // namespace quimbrell
