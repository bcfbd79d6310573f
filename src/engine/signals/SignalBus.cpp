/*
 * Finds the channel of a signal on this bus or the nearest parent that declares it, and fires its
 * event there.
 */
#include "engine/signals/SignalBus.h"

#include "engine/base/Log.h"

namespace engine {

SignalBus::Channel& SignalBus::Find(TypeId signal) {
  if (const auto found = channels.find(signal); found != channels.end()) return found->second;
  if (!parent) throw Error("The signal {} is not declared by any installer", signal->name);
  return parent->Find(signal);
}

bool SignalBus::IsDeclared(TypeId signal) const {
  return channels.contains(signal) || (parent && parent->IsDeclared(signal));
}

void SignalBus::Send(TypeId type, const void* signal) {
  const Channel& channel = Find(type);
  // Only living owners count, so a required signal also throws once all its subscribers have
  // ended.
  if (channel.demand == SubscriberRequired && !channel.event.HasSubscribers()) {
    throw Error("The signal {} was fired without a subscriber", type->name);
  }
  channel.event.Fire(signal);
}

}  // namespace engine
