/*
 * Runs a card that outlives scene changes and ends by its timer, its button or the Escape key,
 * each of them through Close, which destroys the node and fires closed.
 */
#include "host/ChannelCard.h"

#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/input/Input.h"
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
  engine::Loop::On(engine::Phase::Input).Subscribe(this, &ChannelCard::TakeBackKey);
  if (closeButton) closeButton->onClick.Subscribe(this, &ChannelCard::Close);
  if (seconds > 0) Run(Play());
}

engine::Routine ChannelCard::Play() {
  // Unscaled time keeps the card running whatever the game's time scale. Halfway through 10
  // seconds the slider stands at 0.5.
  for (float played = 0; played < seconds; played += engine::Time::UnscaledDelta()) {
    if (progress) progress->SetValue(played / seconds);
    co_await engine::NextFrame();
  }
  Close();
}

// Before the game sees it, or it would close the very popup that waits for the reward.
void ChannelCard::TakeBackKey() {
  if (!engine::Input::WasPressed(engine::Key::Escape)) return;
  engine::Input::Consume(engine::Key::Escape);
  // A card without a button still swallows the key, but stays open.
  if (closeButton) Close();
}

void ChannelCard::Close() {
  node->Destroy();
  closed.Fire();
}

}  // namespace host
