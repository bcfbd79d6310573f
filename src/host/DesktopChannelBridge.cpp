/*
 * Answers channel requests with local cards and events. A video request opens a card whose closing
 * fires videoEnded, and a payment reads its result code from an asset and fires answered.
 */
#include "host/DesktopChannelBridge.h"

#include "engine/Engine.h"
#include "host/ChannelCard.h"

namespace host {
namespace {

struct ChannelBridgeSettings : engine::Asset {
  void Fields(engine::Archive& a) override { a("payResult", payResult, engine::Required); }

  int payResult = 0;
};

engine::Routine AnswerNextFrame(ChannelBridge* bridge, int code) {
  // Waiting a frame lets Pay return before its answer arrives, as callers of the bridge expect.
  co_await engine::NextFrame();
  bridge->answered.Fire(engine::PrintJson({{"Code", code}}));
}

}  // namespace

ENGINE_ASSET(ChannelBridgeSettings);

std::unique_ptr<ChannelBridge> ChannelBridge::MakeDesktopForm() {
  return std::make_unique<DesktopChannelBridge>();
}

void DesktopChannelBridge::showRewardedVideo(const std::string&) {
  // One video at a time: a request made while a card is open is dropped, so one closing gives one
  // videoEnded.
  if (video) return;
  video = engine::Instantiate<ChannelCard>("RewardedVideoCard");
  video->closed.Subscribe(lifetime, [this] {
    video = nullptr;
    videoEnded.Fire("");
  });
}

void DesktopChannelBridge::More() {
  if (!moreGames) moreGames = engine::Instantiate<ChannelCard>("MoreGamesCard");
}

void DesktopChannelBridge::Pay(double) {
  const auto settings = engine::Assets::Load<ChannelBridgeSettings>("ChannelBridge");
  if (settings) engine::Run(lifetime, AnswerNextFrame(this, settings->payResult));
}

}  // namespace host
