#pragma once

#include <string>

#include "host/Service.h"

namespace host {

// The distribution channel's application, which shows videos and takes payments.
// The operations carry the channel's own names, and its answers come in a later frame.
class ChannelBridge : public Service<ChannelBridge> {
 public:
  static std::unique_ptr<ChannelBridge> MakeDesktopForm();

  virtual void showRewardedVideo(const std::string& adId) = 0;
  virtual void RewardAD() = 0;
  virtual void More() = 0;
  virtual void Pay(double price) = 0;
  virtual void Setappuid(const std::string& appuid) = 0;
  virtual void onLoginSuccess(const std::string& userId) = 0;
  virtual void OnInsertScreen() = 0;
  virtual std::string getChannel() = 0;
  virtual void sendAgreed() = 0;
  virtual void requestPermission() = 0;

  engine::Event<const std::string&> answered;  // JSON with a result "Code"
  engine::Event<const std::string&> videoEnded;
};

}  // namespace host
