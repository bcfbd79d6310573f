#pragma once

#include "backend/sdk/client/BackendService.h"

namespace NimbCore {

// A service that remembers when its part of the backend has broken down.
class WatchedService : public BackendService {
 public:
  using BackendService::BackendService;

  // Cleared by a server error, but not by a missing connection. Only a caller sets it again.
  bool IsServiceOk = true;

 protected:
  template <class Result>
  Reply<Result> Watched(const Reply<Result>& reply) {
    return OnError(reply, [this, self = engine::Owner(lifetime), reply](const ApiException& error) {
      if (self.IsAlive() && error.ErrorCode > 499 && error.ErrorCode != 599) IsServiceOk = false;
      Refuse(reply, error);
    });
  }

 private:
  engine::Lifetime lifetime;
};

}  // namespace NimbCore
