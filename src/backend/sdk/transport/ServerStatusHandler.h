#pragma once

#include <string>

#include "engine/signals/Event.h"

namespace NimbCore {

// Where the lower layers report how the backend is doing. ConnectionManager passes it on to the game.
struct ServerStatusHandler {
  static inline engine::Event<> onConnectionLoss;     // a call was given up without an answer
  static inline engine::Event<> onConnectionSuccess;  // any answer below 500
  static inline engine::Event<> onInitConnectionFail;
  static inline engine::Event<> onTokenExpire;
  static inline engine::Event<> onBannedUser;
  static inline engine::Event<> onUnknownPermissionError;
  static inline engine::Event<int, const std::string&> onServerResponseFail;  // a batch's status and message
};

}  // namespace NimbCore
