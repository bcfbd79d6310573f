#pragma once

#include "engine/base/Lifetime.h"

namespace quimbrell {

// A listener that attaches itself to managers through their AddDelegate. Each manager looks for its own
// listener interface on it.
class ISubscriber {
 public:
  virtual ~ISubscriber() = default;
  virtual void Subscribe() = 0;
  virtual void CancelSubscription() = 0;

  // Whom its subscriptions end with. One that is no engine::Object must override this.
  virtual engine::Owner SubscriptionOwner() const { return dynamic_cast<const engine::Object*>(this); }
};

}  // namespace quimbrell
