#include "host/ChannelCard.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace host {

ENGINE_COMPONENT(ChannelCard);

void ChannelCard::Fields(engine::Archive& a) {
  a("seconds", seconds);
  a("progress", progress);
  a("closeButton", closeButton);
}

void ChannelCard::OnAwake() {
  node->KeepAcrossScenes();
  if (closeButton) closeButton->onClick.Subscribe(this, &ChannelCard::Close);
  if (seconds > 0) Run(Play());
}

engine::Routine ChannelCard::Play() {
  for (float played = 0; played < seconds; played += engine::Time::UnscaledDelta()) {
    if (progress) progress->SetValue(played / seconds);
    co_await engine::NextFrame();
  }
  Close();
}

void ChannelCard::Close() {
  node->Destroy();
  closed.Fire();
}

}  // namespace host
