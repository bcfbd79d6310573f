#pragma once

#include "engine/base/Ref.h"
#include "host/ChannelBridge.h"

namespace host {

class ChannelCard;

// Stands in for the channel. Videos and the page of more games are plainly labelled cards, and a payment
// costs nothing and ends as the "ChannelBridge" setting says.
class DesktopChannelBridge : public ChannelBridge {
 public:
  void showRewardedVideo(const std::string& adId) override;
  void RewardAD() override { showRewardedVideo(""); }
  void More() override;
  void Pay(double price) override;
  std::string getChannel() override { return "Desktop"; }

  void Setappuid(const std::string&) override {}
  void onLoginSuccess(const std::string&) override {}
  void OnInsertScreen() override {}
  void sendAgreed() override {}
  void requestPermission() override {}

 private:
  engine::Ref<ChannelCard> video;
  engine::Ref<ChannelCard> moreGames;
};

}  // namespace host
